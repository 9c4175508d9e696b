// What a screen reader is told about the controls, through the ATK objects
// GTK keeps for its widgets (read over AT-SPI by Orca and the like).
//
// Windows names a control after its text and reads the group box a control
// stands in; GTK knows nothing of a group box that is only drawn around its
// siblings, nor of a label that only stands beside an edit. These ties are
// made here from where the controls stand.
#pragma once

#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/string.h>

class wxWindow;

// A static text and a group box that label nothing by themselves.
// wxWidgets would make each the label of the next control that takes the
// keyboard, which is often not the one it stands beside: a card's group box
// would rename the next card's Mark Paid, a text the dialog opened over the
// window. TieToSurroundings makes the ties from where the controls stand.
class PlainStaticText : public wxStaticText {
public:
    // Made in two steps, so that the overrides below already hold while
    // wxStaticText makes the label.
    PlainStaticText(wxWindow* parent, wxWindowID id, const wxString& label, const wxPoint& position,
                    const wxSize& size, long style) {
        Create(parent, id, label, position, size, style);
    }

    // A label given its first font (the parent's, as it is made) had the
    // theme's, never underlined nor struck through: wxStaticText would look
    // that font up in GTK's style, a costly lookup per label, only to see so.
    bool SetFont(const wxFont& font) override {
        if (m_font.IsOk() || font.GetUnderlined() || font.GetStrikethrough()) {
            return wxStaticText::SetFont(font);
        }
        if (!wxControl::SetFont(font)) return false;
        AutoResizeIfNecessary();
        return true;
    }

protected:
    bool GTKWidgetNeedsMnemonic() const override { return false; }
};

class PlainStaticBox : public wxStaticBox {
public:
    using wxStaticBox::wxStaticBox;

protected:
    bool GTKWidgetNeedsMnemonic() const override { return false; }
};

// The name a screen reader reads for window (a picture's words).
void SetAccessibleName(wxWindow* window, const wxString& name);
// Reads window as a picture rather than as a bare panel.
void SetAccessibleImageRole(wxWindow* window);
// Reads the top-level window as an alert whose description is text, the way
// GTK's own message dialogs are read: a screen reader says the text when the
// window opens.
void SetAccessibleAlert(wxWindow* window, const wxString& text);
// Reads window as a group named name with description as its description
// (both may change later: a reader is told of the change).
void SetAccessibleGroup(wxWindow* window, const wxString& name, const wxString& description);
// The description a screen reader reads for window; a change is announced
// to a reader whose focus is there.
void SetAccessibleDescription(wxWindow* window, const wxString& description);

// Ties control to the controls of its parent it stands among: a field (an
// edit or a list) is labelled by the static text beside it in its row, or,
// without one, by the group box around it; any other control is described
// by the group box around it ("Mark Paid" in the panel of a card is read
// with the card's name). Controls made later are not looked at.
void TieToSurroundings(wxWindow* control);
