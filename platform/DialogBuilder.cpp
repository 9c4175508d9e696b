#include "platform/DialogBuilder.h"

#include <gtk/gtk.h>
#include <wx/button.h>
#include <wx/dcmemory.h>
#include <wx/listbox.h>
#include <wx/math.h>
#include <wx/radiobut.h>
#include <wx/statbmp.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/translation.h>

#include <algorithm>
#include <span>

#include "platform/DialogTemplate.h"
#include "platform/ModalLoop.h"
#include "platform/ResourceLookup.h"
#include "platform/Text.h"
#include "platform/gtk/Accessible.h"
#include "platform/gtk/FrameExtents.h"
#include "platform/gtk/MinimisableWindow.h"
#include "platform/gtk/RadioGroups.h"
#include "platform/gtk/ScrollBars.h"
#include "system/StartTrace.h"

namespace {

class TemplateDialog : public OwnLoopDialog<wxDialog> {
public:
    TemplateDialog(wxWindow* parent, const wxString& caption, long style) {
        Create(parent, wxID_ANY, caption, wxDefaultPosition, wxDefaultSize, style);
    }
};

// The templates' 8-point "MS Shell Dlg" has dialog base units of 6 x 13
// pixels. The desktop's sans-serif face at the largest size from 8 points
// down whose average letter is no wider than 6 pixels keeps the templates'
// proportions, so that the 200-pixel card panels and the button row fit as
// they were drawn.
wxFont ChooseDialogFont() {
    wxMemoryDC dc;
    wxFont font;
    for (double points = 8.0; points >= 6.0; points -= 0.5) {
        font = wxFont(wxFontInfo(points).Family(wxFONTFAMILY_SWISS));
        dc.SetFont(font);
        const wxSize letters =
            dc.GetTextExtent("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
        const int averageWidth = (letters.x / 26 + 1) / 2;  // as wxWidgets rounds it
        if (averageWidth <= 6) break;
    }
    return font;
}

const wxFont& DialogFont() {
    static const wxFont font = ChooseDialogFont();
    return font;
}

long WxDialogStyle(UINT style) {
    long wxStyle = 0;
    if ((style & WS_CAPTION) == WS_CAPTION) wxStyle |= wxCAPTION;
    if (style & WS_SYSMENU) wxStyle |= wxSYSTEM_MENU | wxCLOSE_BOX;
    if (style & WS_MINIMIZEBOX) wxStyle |= wxMINIMIZE_BOX;
    return wxStyle;
}

bool EndsRadioGroup(std::span<const DialogControl> controls, size_t index) {
    if (controls[index].kind != ControlKind::RadioButton) return false;
    if (index + 1 == controls.size()) return true;
    const DialogControl& next = controls[index + 1];
    return next.kind != ControlKind::RadioButton || (next.style & WS_GROUP);
}

// GTK pads an entry's text by 8 pixels on either side; the templates were
// drawn for edits with a margin of two, and a date such as 03/03/2026 would
// not show whole in the card editor's 46-unit field.
void UseEditMargins(wxTextCtrl* edit) {
    static GtkCssProvider* const margins = [] {
        GtkCssProvider* provider = gtk_css_provider_new();
        gtk_css_provider_load_from_data(
            provider, "entry { padding-left: 2px; padding-right: 2px; }", -1, nullptr);
        return provider;
    }();
    gtk_style_context_add_provider(gtk_widget_get_style_context(edit->GetHandle()),
                                   GTK_STYLE_PROVIDER(margins),
                                   GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
}

// A list box as narrow as the templates make it cuts long entries off at
// its right edge: the entry under the pointer shows whole as the list's tip.
void ShowEntryAsToolTip(wxListBox* list) {
    list->Bind(wxEVT_MOTION, [list](wxMouseEvent& event) {
        event.Skip();
        const int entry = list->HitTest(event.GetPosition());
        const wxString text = entry == wxNOT_FOUND ? wxString() : list->GetString(entry);
        if (text.empty()) {
            list->UnsetToolTip();
        } else if (!list->GetToolTip() || list->GetToolTipText() != text) {
            list->SetToolTip(text);
        }
    });
    list->Bind(wxEVT_LEAVE_WINDOW, [list](wxMouseEvent& event) {
        event.Skip();
        list->UnsetToolTip();
    });
}

// Dialog units to pixels as wxWidgets converts them, from the dialog's average
// letter measured once: wxWidgets measures it again at every conversion for a
// dialog with a font of its own.
class DialogUnits {
public:
    explicit DialogUnits(const wxWindow* dialog)
        : m_base(dialog->ConvertDialogToPixels(wxSize(4, 8))) {}

    wxPoint ToPixels(const wxPoint& units) const {
        return {Scale(units.x, m_base.x, 4), Scale(units.y, m_base.y, 8)};
    }
    wxSize ToPixels(const wxSize& units) const {
        return {Scale(units.x, m_base.x, 4), Scale(units.y, m_base.y, 8)};
    }

private:
    static int Scale(int value, int base, int per) {
        return value == wxDefaultCoord ? wxDefaultCoord : wxMulDivInt32(value, base, per);
    }

    wxSize m_base;
};

wxWindow* CreateTemplateControl(wxDialog* dialog, const DialogUnits& units,
                                const DialogControl& control) {
    const wxPoint position = units.ToPixels(wxPoint(control.x, control.y));
    const wxSize size = units.ToPixels(wxSize(control.cx, control.cy));
    const wxString text = control.text ? wxGetTranslation(ToWx(control.text)) : wxString();
    const int id = control.id == IDC_STATIC ? wxID_ANY : control.id;
    switch (control.kind) {
        case ControlKind::PushButton:
            return new wxButton(dialog, id, text, position, size);
        case ControlKind::DefPushButton: {
            auto* button = new wxButton(dialog, id, text, position, size);
            button->SetDefault();
            return button;
        }
        case ControlKind::GroupBox:
            return new PlainStaticBox(dialog, id, text, position, size);
        case ControlKind::RadioButton: {
            auto* radio = new wxRadioButton(dialog, id, text, position, size,
                                            (control.style & WS_GROUP) ? wxRB_GROUP : 0);
            // Every button of a group takes part in keyboard navigation: GTK
            // stops Tab at the checked one (at the first with none checked),
            // and the arrow keys move through the group, as on Windows.
            // GTK draws its round indicator larger than 10 dialog units and
            // its text wider than the 8-point original; the button grows
            // (about its middle) rather than be squeezed.
            const wxSize best = radio->GetBestSize();
            if (best.y > size.y || best.x > size.x) {
                const int height = std::max(best.y, size.y);
                radio->SetSize(position.x, position.y - (height - size.y) / 2,
                               std::max(best.x, size.x), height);
            }
            return radio;
        }
        case ControlKind::Label: {
            const long align =
                (control.style & SS_TYPEMASK) == SS_RIGHT ? wxALIGN_RIGHT : wxALIGN_LEFT;
            return new PlainStaticText(dialog, id, text, position, size,
                                       align | wxST_NO_AUTORESIZE);
        }
        case ControlKind::Icon: {
            const wxIcon icon = LoadIconResource(control.iconId).GetIcon(wxSize(32, 32));
            wxBitmap bitmap;
            if (icon.IsOk()) bitmap.CopyFromIcon(icon);
            return new wxStaticBitmap(dialog, id, bitmap, position);
        }
        case ControlKind::Edit: {
            auto* edit = new wxTextCtrl(dialog, id, wxEmptyString, position, size,
                                        (control.style & ES_CENTER) ? wxTE_CENTRE : wxTE_LEFT);
            UseEditMargins(edit);
            return edit;
        }
        case ControlKind::ListBox: {
            auto* list = new wxListBox(
                dialog, id, position, size, 0, nullptr,
                wxLB_SINGLE | wxLB_HSCROLL | ((control.style & WS_VSCROLL) ? wxLB_ALWAYS_SB : 0));
            UseClassicScrollBars(list);
            ShowEntryAsToolTip(list);
            return list;
        }
    }
    return nullptr;
}
}  // namespace

wxDialog* BuildDialogFromTemplate(UINT templateId, wxWindow* owner) {
    const DialogTemplate* dialogTemplate = FindDialogTemplate(templateId);
    const wxString caption =
        dialogTemplate ? wxGetTranslation(ToWx(dialogTemplate->caption)) : wxString();
    const long style =
        dialogTemplate ? WxDialogStyle(dialogTemplate->style) : wxDEFAULT_DIALOG_STYLE;
    auto* dialog = new TemplateDialog(owner, caption, style);
    if (!dialogTemplate) return dialog;
    if (!owner && (style & wxMINIMIZE_BOX)) MarkAsNormalWindow(dialog);

    AskForFrameExtents(dialog);
    dialog->SetFont(DialogFont());
    const DialogUnits units(dialog);
    const std::span<const DialogControl> controls = dialogTemplate->controls;
    for (size_t index = 0; index < controls.size(); ++index) {
        CreateTemplateControl(dialog, units, controls[index]);
        if (EndsRadioGroup(controls, index)) AddRadioGroupEnd(dialog);
    }
    MarkStartStep("dialog: controls made");
    AwaitFrameExtents(dialog);
    MarkStartStep("dialog: frame known");
    // The client size goes in as the window's size plus its frame: wxGTK
    // turns a client size set before the first show into a minimum, and the
    // main dialog must still be able to shrink to its panel grid.
    const wxSize client = units.ToPixels(wxSize(dialogTemplate->cx, dialogTemplate->cy));
    dialog->SetSize(client + dialog->GetSize() - dialog->GetClientSize());
    for (wxWindow* control : dialog->GetChildren()) TieToSurroundings(control);
    if (dialogTemplate->style & DS_CENTER) {
        dialog->CentreOnParent();
    } else {
        dialog->Move(dialogTemplate->x, dialogTemplate->y);
    }
    return dialog;
}
