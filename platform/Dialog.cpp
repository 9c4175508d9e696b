/*
 * Makes the dialog's window anew for each DoModal: it is built from the template, its events are
 * bound, OnInitDialog fills it, the focus is settled, the loop runs and the window is destroyed.
 * Enter, Escape and a close that can be refused go through SendCommand as button events, so they
 * reach the same handlers as a press on the button. EndDialog either stops the running loop or,
 * before it starts, leaves its result in m_endResult, which makes DoModal return without showing
 * the window.
 */
#include "platform/Dialog.h"

#include <gtk/gtk.h>
#include <wx/button.h>
#include <wx/menu.h>
#include <wx/textctrl.h>
#include <wx/weakref.h>

#include <memory>

#include "platform/DialogBuilder.h"
#include "platform/DialogTemplate.h"
#include "platform/HtmlHelp.h"
#include "platform/ModalLoop.h"
#include "platform/ResourceLookup.h"
#include "platform/Text.h"
#include "platform/WinApp.h"
#include "platform/gtk/FirstMap.h"
#include "platform/gtk/FocusReturn.h"
#include "platform/gtk/KeysFirst.h"
#include "system/StartTrace.h"

namespace {

// Takes the first match among the direct children, in their order in the window; when none
// qualifies the focus stays where it was.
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
    // An ID that the template lacks leaves control as it was and reports nothing.
    if (!dx || !dx->m_dialog) return;
    if (wxWindow* window = dx->m_dialog->GetDlgItemWx(id)) control.Attach(window, false);
}

// The parent is kept as a plain pointer and read again in each DoModal, so it must outlive those
// calls.
CDialog::CDialog(UINT templateId, CWnd* parent) : m_templateId(templateId), m_parent(parent) {}

CDialog::~CDialog() = default;

wxDialog* CDialog::GetDialogWx() const {
    return dynamic_cast<wxDialog*>(GetWx());
}

wxWindow* CDialog::GetDlgItemWx(int id) const {
    wxWindow* dialog = GetWx();
    // IDC_STATIC is shared by controls that need no ID of their own, so it can name no single one.
    // Only direct children are searched, and the first with the ID wins.
    if (!dialog || id == IDC_STATIC) return nullptr;
    for (wxWindow* child : dialog->GetChildren()) {
        if (child->GetId() == id) return child;
    }
    return nullptr;
}

wxWindow* CDialog::OwnerWindow() const {
    if (m_parent && m_parent->IsWindow()) return m_parent->GetWx();
    // Also reached when the parent is given but has no window at the moment. A dialog that is
    // itself the main window gets no owner.
    if (CWnd* mainWindow = AfxGetMainWnd(); mainWindow && mainWindow != this) {
        return mainWindow->GetWx();
    }
    return nullptr;
}

void CDialog::CreateWindowFromTemplate() {
    Attach(BuildDialogFromTemplate(m_templateId, OwnerWindow()), true);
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
                // With the focus on an enabled button of ID 7 this sends 7; in an edit it sends
                // IDOK.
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
        // A close that can be refused becomes a command, whose handler may keep the dialog open.
        // One that cannot ends the dialog directly, without asking OnCancel.
        if (event.CanVeto()) {
            event.Veto();
            SendCommand(IDCANCEL);
        } else {
            EndDialog(IDCANCEL);
        }
    });
    // OnOK and OnCancel are only fallbacks: where the message map has an entry for the command,
    // they are not bound here.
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
        // The event also comes when the window is restored, which is no minimize command.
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
            // A separator is held back until a command follows it, so none leads, trails or
            // doubles: separator, A, separator, separator, B, separator becomes A, separator, B.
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
    // Without a template or a help context the value is 0, and the help opens at its table of
    // contents.
    const UINT context = dialogTemplate ? dialogTemplate->helpContext : 0;
    const std::string& helpFile = DialogHelpFile();
    if (helpFile.empty()) return;
    HtmlHelpA(nullptr, helpFile.c_str(), context ? HH_HELP_CONTEXT : HH_DISPLAY_TOC, context);
}

std::optional<int> CDialog::FocusedButtonId() const {
    wxWindow* focused = wxWindow::FindFocus();
    // Radio buttons and check boxes are not wxButton, so Enter on them counts as command 1.
    auto* button = dynamic_cast<wxButton*>(focused);
    if (!button || wxGetTopLevelParent(button) != GetWx() || !button->IsEnabled()) {
        return std::nullopt;
    }
    return button->GetId();
}

void CDialog::SendCommand(int id) {
    wxWindow* dialog = GetWx();
    if (!dialog) return;
    // The handlers run before this returns, and no button of that ID has to exist: Escape works in
    // a dialog without a Cancel button.
    wxCommandEvent command(wxEVT_BUTTON, id);
    command.SetEventObject(dialog);
    dialog->ProcessWindowEvent(command);
}

void CDialog::CallAfterFirstShown(std::function<void()> then) {
    if (wxDialog* dialog = GetDialogWx()) CallAfterFirstMap(dialog, std::move(then));
}

INT_PTR CDialog::DoModal() {
    if (IsQuitPosted()) return IDABORT_BY_QUIT;
    // Declared before the window is made, so that its destructor runs after DestroyWindow.
    const FocusReturn focusReturn(OwnerWindow());
    // A result left from an earlier run would otherwise end this one before it is shown.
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
        // Later activations are left alone, so the focus stays where the user has since moved it.
        if (!event.GetActive() || !*firstActivation) return;
        *firstActivation = false;
        // Queued until the activation has been handled. The weak reference turns null if the
        // control is destroyed meanwhile, and the dialog itself then gets the focus.
        GetWx()->CallAfter([this, chosen] { GiveFocus(GetWx(), chosen.get()); });
    });

    int result;
    // Tested first, so a quit posted during OnInitDialog outweighs a result given to EndDialog
    // there.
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
        // Not yet modal while OnInitDialog runs: EndDialog(2) there only stores 2, which DoModal
        // then returns.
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
    // This is where DoDataExchange gets called, so an override must call the base version before
    // it uses its bound controls.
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
