#include "platform/Controls.h"

#include <wx/button.h>
#include <wx/generic/statbmpg.h>
#include <wx/listbox.h>
#include <wx/radiobut.h>
#include <wx/scrolwin.h>
#include <wx/settings.h>
#include <wx/statbmp.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textentry.h>

#include <algorithm>

#include "platform/Text.h"
#include "platform/gtk/Accessible.h"
#include "platform/gtk/FrameCaption.h"
#include "platform/gtk/OneLineLabel.h"
#include "platform/gtk/RadioGroups.h"
#include "platform/gtk/ScrollBars.h"

namespace {

wxPoint Origin(const CRect& rect) {
    return {rect.left, rect.top};
}
wxSize Size(const CRect& rect) {
    return {rect.Width(), rect.Height()};
}

// Finishes a control made at run time: hidden without WS_VISIBLE, left out of
// keyboard navigation without WS_TABSTOP.
void FinishCreatedControl(wxWindow* control, UINT style) {
    if (!(style & WS_TABSTOP)) control->DisableFocusFromKeyboard();
    if (!(style & WS_VISIBLE)) control->Hide();
    TieToSurroundings(control);
}

// A picture drawn by wxWidgets. Each paint hands the window's colours to its
// drawing context, which for a window without colours of its own means a
// lookup in GTK's style per paint; a picture draws nothing in them, so the
// lookup is made once for every picture.
class StaticPicture : public wxGenericStaticBitmap {
public:
    StaticPicture(wxWindow* parent, wxWindowID id, const wxPoint& position, const wxSize& size)
        : wxGenericStaticBitmap(parent, id, wxNullBitmap, position, size) {}

    wxVisualAttributes GetDefaultAttributes() const override {
        static const wxVisualAttributes attributes = wxGenericStaticBitmap::GetDefaultAttributes();
        return attributes;
    }
};

}  // namespace

bool CButton::Create(const std::string& text, UINT style, const CRect& rect, CWnd* parent,
                     UINT id) {
    if (!parent || !parent->IsWindow()) return false;
    wxWindow* parentWindow = parent->GetWx();
    const int controlId = static_cast<int>(id);
    wxWindow* control;
    switch (style & BS_TYPEMASK) {
        case BS_GROUPBOX: {
            auto* box =
                new PlainStaticBox(parentWindow, controlId, ToWx(text), Origin(rect), Size(rect));
            EllipsizeCaptionAtEnd(box);
            control = box;
            break;
        }
        case BS_AUTORADIOBUTTON:
            control = new wxRadioButton(parentWindow, controlId, ToWx(text), Origin(rect),
                                        Size(rect), (style & WS_GROUP) ? wxRB_GROUP : 0);
            break;
        default:
            control = new wxButton(parentWindow, controlId, ToWx(text), Origin(rect), Size(rect));
            break;
    }
    FinishCreatedControl(control, style);
    Attach(control, true);
    return true;
}

void CButton::SetCheck(int check) {
    auto* radio = dynamic_cast<wxRadioButton*>(GetWx());
    if (!radio) return;
    if (check == BST_CHECKED) {
        radio->SetValue(true);
    } else if (radio->GetValue()) {
        UncheckRadioGroup(radio);
    }
}

int CButton::GetCheck() const {
    auto* radio = dynamic_cast<wxRadioButton*>(GetWx());
    return radio && radio->GetValue() ? BST_CHECKED : BST_UNCHECKED;
}

CScrollArea::~CScrollArea() {
    m_onScrolled = nullptr;
    DestroyWindow();
}

bool CScrollArea::Create(const CRect& rect, CWnd* parent, int areaHeight) {
    if (!parent || !parent->IsWindow()) return false;
    auto* area =
        new wxScrolledWindow(parent->GetWx(), wxID_ANY, wxPoint(rect.left, rect.top),
                             wxSize(rect.Width(), rect.Height()), wxVSCROLL | wxALWAYS_SHOW_SB);
    UseClassicScrollBars(area);
    area->SetVirtualSize(rect.Width() - GetVerticalScrollBarWidth(), areaHeight);
    area->SetScrollRate(0, 16);
    // wxScrolledWindow scrolls a control that gets the focus (by Tab, say)
    // into view by itself.
    OnScrollPositionChange(area, [this] {
        if (m_onScrolled) m_onScrolled();
    });
    Attach(area, true);
    return true;
}

void CScrollArea::SetScrollHandler(std::function<void()> onScrolled) {
    m_onScrolled = std::move(onScrolled);
}

int CScrollArea::GetScrollTop() const {
    auto* area = dynamic_cast<wxScrolledWindow*>(GetWx());
    if (!area) return 0;
    // From the scroll bar itself: when the area scrolls a focused control
    // into view, the handler runs before wxWidgets notes the new position.
    int unitX = 0;
    int unitY = 0;
    area->GetScrollPixelsPerUnit(&unitX, &unitY);
    return area->GetScrollPos(wxVERTICAL) * unitY;
}

int GetVerticalScrollBarWidth() {
    return std::max(0, wxSystemSettings::GetMetric(wxSYS_VSCROLL_X));
}

bool CStatic::Create(const std::string& text, UINT style, const CRect& rect, CWnd* parent,
                     UINT id) {
    if (!parent || !parent->IsWindow()) return false;
    wxWindow* parentWindow = parent->GetWx();
    const int controlId = static_cast<int>(id);
    wxWindow* control;
    if ((style & SS_TYPEMASK) == SS_BITMAP) {
        control =
            // Drawn by wxWidgets itself: GTK's image widget would take a
            // bitmap drawn for a HiDPI screen at its pixel size.
            new StaticPicture(parentWindow, controlId, Origin(rect), Size(rect));
        // Read by its window text, which names what the picture says.
        SetAccessibleImageRole(control);
    } else {
        const long align = (style & SS_TYPEMASK) == SS_RIGHT ? wxALIGN_RIGHT : wxALIGN_LEFT;
        auto* label = new PlainStaticText(parentWindow, controlId, ToWx(text), Origin(rect),
                                          Size(rect), align | wxST_NO_AUTORESIZE);
        if ((style & SS_TYPEMASK) == SS_SIMPLE) KeepOnOneLine(label);
        control = label;
    }
    FinishCreatedControl(control, style);
    Attach(control, true);
    return true;
}

void CStatic::SetBitmap(const CBitmap* bitmap) {
    auto* image = dynamic_cast<wxStaticBitmapBase*>(GetWx());
    if (!image) return;
    if (bitmap && bitmap->IsOk()) {
        // wxBitmap shares its pixels by reference count: the control keeps
        // what it shows even if the CBitmap goes away first.
        image->SetBitmap(bitmap->GetWx());
        // Sized in the window's units: a bitmap drawn for a HiDPI screen has
        // more pixels than it covers.
        image->SetSize(bitmap->GetWx().GetLogicalSize());
    } else {
        image->SetBitmap(wxNullBitmap);
    }
}

wxBitmap CStatic::GetShownBitmap() const {
    auto* image = dynamic_cast<wxStaticBitmapBase*>(GetWx());
    return image ? image->GetBitmap() : wxBitmap();
}

namespace {

wxListBox* AsListBox(wxWindow* window) {
    return dynamic_cast<wxListBox*>(window);
}

}  // namespace

int CListBox::AddString(const std::string& text) {
    wxListBox* list = AsListBox(GetWx());
    return list ? list->Append(ToWx(text)) : LB_ERR;
}

int CListBox::InsertString(int index, const std::string& text) {
    wxListBox* list = AsListBox(GetWx());
    if (!list) return LB_ERR;
    const int count = static_cast<int>(list->GetCount());
    if (index < 0 || index > count) index = count;  // -1 appends
    return list->Insert(ToWx(text), static_cast<unsigned>(index));
}

int CListBox::DeleteString(int index) {
    wxListBox* list = AsListBox(GetWx());
    if (!list || index < 0 || index >= static_cast<int>(list->GetCount())) return LB_ERR;
    list->Delete(static_cast<unsigned>(index));
    return static_cast<int>(list->GetCount());
}

int CListBox::GetCount() const {
    wxListBox* list = AsListBox(GetWx());
    return list ? static_cast<int>(list->GetCount()) : 0;
}

int CListBox::GetCurSel() const {
    wxListBox* list = AsListBox(GetWx());
    if (!list) return LB_ERR;
    const int selection = list->GetSelection();
    return selection == wxNOT_FOUND ? LB_ERR : selection;
}

int CListBox::SetCurSel(int index) {
    wxListBox* list = AsListBox(GetWx());
    if (!list) return LB_ERR;
    if (index < 0 || index >= static_cast<int>(list->GetCount())) {
        list->SetSelection(wxNOT_FOUND);
        return LB_ERR;
    }
    list->SetSelection(index);
    return index;
}

std::string CListBox::GetText(int index) const {
    wxListBox* list = AsListBox(GetWx());
    if (!list || index < 0 || index >= static_cast<int>(list->GetCount())) return {};
    return FromWx(list->GetString(static_cast<unsigned>(index)));
}

void CEdit::SetLimitText(UINT maxCharacters) {
    if (auto* edit = dynamic_cast<wxTextEntry*>(GetWx())) edit->SetMaxLength(maxCharacters);
}
