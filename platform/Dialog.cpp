#include "platform/Dialog.h"

#include <gtk/gtk.h>
#include <wx/button.h>
#include <wx/dcmemory.h>
#include <wx/listbox.h>
#include <wx/menu.h>
#include <wx/radiobut.h>
#include <wx/statbmp.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/weakref.h>

#include <algorithm>
#include <memory>

#include "platform/DialogTemplate.h"
#include "platform/HtmlHelp.h"
#include "platform/ModalLoop.h"
#include "platform/ResourceLookup.h"
#include "platform/Text.h"
#include "platform/WinApp.h"
#include "platform/gtk/Accessible.h"
#include "platform/gtk/FirstMap.h"
#include "platform/gtk/FocusReturn.h"
#include "platform/gtk/FrameExtents.h"
#include "platform/gtk/KeysFirst.h"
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

wxWindow* CreateTemplateControl(wxDialog* dialog, const DialogControl& control) {
    const wxPoint position = dialog->ConvertDialogToPixels(wxPoint(control.x, control.y));
    const wxSize size = dialog->ConvertDialogToPixels(wxSize(control.cx, control.cy));
    const wxString text = control.text ? ToWx(control.text) : wxString();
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

void FocusFirstControl(wxWindow* dialog) {
    for (wxWindow* child : dialog->GetChildren()) {
        if (child->IsShown() && child->IsEnabled() && child->CanAcceptFocusFromKeyboard()) {
            child->SetFocus();
            return;
        }
    }
}

// The control of dialog that has, or is to get, the keyboard focus; null
// when none has.
wxWindow* FocusedControlOf(wxWindow* dialog) {
    wxWindow* focused = wxWindow::FindFocus();
    if (!focused || focused == dialog || wxGetTopLevelParent(focused) != dialog) return nullptr;
    return focused;
}

// Focuses control, its text selected so that typing replaces it, as a
// dialog opens on a field; with no control (or one that cannot take the
// focus any more) the dialog itself.
void GiveFocus(wxWindow* dialog, wxWindow* control) {
    if (!control || !control->IsShown() || !control->IsEnabled()) {
        FocusWindowItself(dialog);
        return;
    }
    control->SetFocus();
    gtk_widget_grab_focus(control->GetHandle());
    if (auto* edit = dynamic_cast<wxTextCtrl*>(control)) edit->SelectAll();
}

}  // namespace

void DDX_Control(CDataExchange* dx, int id, CWnd& control) {
    if (!dx || !dx->m_dialog) return;
    if (wxWindow* window = dx->m_dialog->GetDlgItemWx(id)) control.Attach(window, false);
}

CDialog::CDialog(UINT templateId, CWnd* parent) : m_templateId(templateId), m_parent(parent) {}

CDialog::~CDialog() = default;

wxDialog* CDialog::GetDialogWx() const {
    return dynamic_cast<wxDialog*>(GetWx());
}

wxWindow* CDialog::GetDlgItemWx(int id) const {
    wxWindow* dialog = GetWx();
    if (!dialog || id == IDC_STATIC) return nullptr;
    for (wxWindow* child : dialog->GetChildren()) {
        if (child->GetId() == id) return child;
    }
    return nullptr;
}

wxWindow* CDialog::OwnerWindow() const {
    if (m_parent && m_parent->IsWindow()) return m_parent->GetWx();
    if (CWnd* mainWindow = AfxGetMainWnd(); mainWindow && mainWindow != this) {
        return mainWindow->GetWx();
    }
    return nullptr;
}

void CDialog::CreateWindowFromTemplate() {
    const DialogTemplate* dialogTemplate = FindDialogTemplate(m_templateId);
    wxWindow* owner = OwnerWindow();
    const wxString caption = dialogTemplate ? ToWx(dialogTemplate->caption) : wxString();
    const long style =
        dialogTemplate ? WxDialogStyle(dialogTemplate->style) : wxDEFAULT_DIALOG_STYLE;
    auto* dialog = new TemplateDialog(owner, caption, style);
    Attach(dialog, true);
    if (!dialogTemplate) return;
    if (!owner && (style & wxMINIMIZE_BOX)) MarkAsNormalWindow(dialog);

    dialog->SetFont(DialogFont());
    LearnFrameExtents(dialog);
    // The client size goes in as the window's size plus its frame: wxGTK
    // turns a client size set before the first show into a minimum, and the
    // main dialog must still be able to shrink to its panel grid.
    const wxSize client =
        dialog->ConvertDialogToPixels(wxSize(dialogTemplate->cx, dialogTemplate->cy));
    dialog->SetSize(client + dialog->GetSize() - dialog->GetClientSize());
    const std::span<const DialogControl> controls = dialogTemplate->controls;
    for (size_t index = 0; index < controls.size(); ++index) {
        CreateTemplateControl(dialog, controls[index]);
        if (EndsRadioGroup(controls, index)) AddRadioGroupEnd(dialog);
    }
    for (wxWindow* control : dialog->GetChildren()) TieToSurroundings(control);
    if (dialogTemplate->style & DS_CENTER) {
        dialog->CentreOnParent();
    } else {
        dialog->Move(dialogTemplate->x, dialogTemplate->y);
    }
}

void CDialog::BindDialogEvents() {
    wxDialog* dialog = GetDialogWx();
    OnKeysBeforeControls(dialog, [this](int keyCode) { return PreTranslateKey(keyCode); });
    dialog->Bind(wxEVT_CHAR_HOOK, [this](wxKeyEvent& event) {
        // Enter presses the focused push button, as on every desktop;
        // anywhere else (an edit, a list, no focus) it is command 1.
        switch (event.GetKeyCode()) {
            case WXK_RETURN:
            case WXK_NUMPAD_ENTER:
                SendCommand(FocusedButtonId().value_or(IDOK));
                return;
            case WXK_ESCAPE:
                SendCommand(IDCANCEL);
                return;
            case WXK_F1:
                ShowHelpTopic();
                return;
            default:
                event.Skip();
        }
    });
    dialog->Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent& event) {
        if (event.CanVeto()) {
            event.Veto();
            SendCommand(IDCANCEL);
        } else {
            EndDialog(IDCANCEL);
        }
    });
    if (!HasCommandEntry(IDOK))
        dialog->Bind(
            wxEVT_BUTTON, [this](wxCommandEvent&) { OnOK(); }, IDOK);
    if (!HasCommandEntry(IDCANCEL)) {
        dialog->Bind(
            wxEVT_BUTTON, [this](wxCommandEvent&) { OnCancel(); }, IDCANCEL);
    }
    dialog->Bind(wxEVT_CONTEXT_MENU, [this](wxContextMenuEvent&) { ShowSystemMenu(); });
    dialog->Bind(wxEVT_ICONIZE, [this](wxIconizeEvent& event) {
        event.Skip();
        if (event.IsIconized()) OnSysCommand(SC_MINIMIZE);
    });
    BindMessageMap();
}

void CDialog::ShowSystemMenu() {
    const CMenu* systemMenu = GetSystemMenu(false);
    if (!systemMenu->HasCommands()) return;
    wxMenu menu;
    bool pendingSeparator = false;
    for (const CMenu::Item& item : systemMenu->GetItems()) {
        if (item.flags & MF_SEPARATOR) {
            pendingSeparator = menu.GetMenuItemCount() > 0;
            continue;
        }
        if (pendingSeparator) menu.AppendSeparator();
        pendingSeparator = false;
        menu.Append(static_cast<int>(item.id), ToWx(item.text));
    }
    const int chosen = GetWx()->GetPopupMenuSelectionFromUser(menu);
    if (chosen != wxID_NONE) OnSysCommand(static_cast<UINT>(chosen));
}

void CDialog::ShowHelpTopic() {
    const DialogTemplate* dialogTemplate = FindDialogTemplate(m_templateId);
    const UINT context = dialogTemplate ? dialogTemplate->helpContext : 0;
    const std::string& helpFile = DialogHelpFile();
    if (helpFile.empty()) return;
    HtmlHelpA(nullptr, helpFile.c_str(), context ? HH_HELP_CONTEXT : HH_DISPLAY_TOC, context);
}

std::optional<int> CDialog::FocusedButtonId() const {
    wxWindow* focused = wxWindow::FindFocus();
    auto* button = dynamic_cast<wxButton*>(focused);
    if (!button || wxGetTopLevelParent(button) != GetWx() || !button->IsEnabled()) {
        return std::nullopt;
    }
    return button->GetId();
}

void CDialog::SendCommand(int id) {
    wxWindow* dialog = GetWx();
    if (!dialog) return;
    wxCommandEvent command(wxEVT_BUTTON, id);
    command.SetEventObject(dialog);
    dialog->ProcessWindowEvent(command);
}

void CDialog::CallAfterFirstShown(std::function<void()> then) {
    if (wxDialog* dialog = GetDialogWx()) CallAfterFirstMap(dialog, std::move(then));
}

INT_PTR CDialog::DoModal() {
    if (IsQuitPosted()) return IDABORT_BY_QUIT;
    const FocusReturn focusReturn(OwnerWindow());
    m_endResult.reset();
    CreateWindowFromTemplate();
    BindDialogEvents();
    MarkStartStep("dialog: window made");
    if (StartTraceWanted()) CallAfterFirstShown([] { MarkStartStep("dialog: first map"); });
    if (OnInitDialog()) FocusFirstControl(GetWx());
    MarkStartStep("dialog: initialised");
    // The control the dialog put the focus on, or none: then the window
    // itself holds it (Enter is command 1), so that neither GTK nor
    // wxWidgets hands the first button the focus when the window shows.
    wxWeakRef<wxWindow> chosen = FocusedControlOf(GetWx());
    GiveFocus(GetWx(), chosen.get());
    // GTK loses track of the focus when the window manager first activates
    // the window: it is given again then.
    auto firstActivation = std::make_shared<bool>(true);
    GetWx()->Bind(wxEVT_ACTIVATE, [this, firstActivation, chosen](wxActivateEvent& event) {
        event.Skip();
        if (!event.GetActive() || !*firstActivation) return;
        *firstActivation = false;
        GetWx()->CallAfter([this, chosen] { GiveFocus(GetWx(), chosen.get()); });
    });

    int result;
    if (IsQuitPosted()) {
        result = IDABORT_BY_QUIT;
    } else if (m_endResult) {
        result = *m_endResult;
    } else {
        MarkStartStep("dialog: show");
        result = GetDialogWx()->ShowModal();
    }
    DestroyWindow();
    return result;
}

void CDialog::EndDialog(int result) {
    if (wxDialog* dialog = GetDialogWx()) {
        dialog->SetReturnCode(result);
        if (dialog->IsModal()) {
            dialog->EndModal(result);
            return;
        }
    }
    m_endResult = result;
}

bool CDialog::PreTranslateKey(int) {
    return false;
}

bool CDialog::OnInitDialog() {
    CDataExchange exchange(this);
    DoDataExchange(&exchange);
    return true;
}

void CDialog::DoDataExchange(CDataExchange* /*dx*/) {}

void CDialog::OnOK() {
    EndDialog(IDOK);
}

void CDialog::OnCancel() {
    EndDialog(IDCANCEL);
}
