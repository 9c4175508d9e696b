// Dialogs made from a template and run modally.
//
// DoModal makes the window from the template (dialog units turned into pixels
// by the dialog's font), binds the message map, calls OnInitDialog, shows the
// dialog and runs its loop on the calling thread until EndDialog; then it
// destroys the window and returns the result. Enter (also on the keypad) is
// command 1, Escape and the close box are command 2; commands 1 and 2 without
// a message-map entry end the dialog through OnOK and OnCancel with IDOK (1)
// and IDCANCEL (2). F1 opens the help at the template's help topic.
#pragma once

#include <wx/dialog.h>

#include <functional>
#include <optional>

#include "platform/Wnd.h"

class CDialog;

// What DoDataExchange is given.
class CDataExchange {
public:
    explicit CDataExchange(CDialog* dialog) : m_dialog(dialog) {}
    CDialog* m_dialog;
    bool m_bSaveAndValidate = false;
};

// Binds control to the template control with that ID (the dialog keeps
// owning the window).
void DDX_Control(CDataExchange* dx, int id, CWnd& control);

class CDialog : public CWnd {
public:
    // parent null: owned by the application's main window, if there is one
    // other than this dialog.
    explicit CDialog(UINT templateId, CWnd* parent = nullptr);
    ~CDialog() override;

    // 1 or 2 as the dialog ended (or what EndDialog was given);
    // IDABORT_BY_QUIT when the program is ending (PostQuitMessage), in which
    // case a dialog not yet shown is never shown.
    virtual INT_PTR DoModal();
    // Ends the dialog with result once control returns to its loop; called
    // before the dialog runs (from OnInitDialog), it ends at once.
    void EndDialog(int result);

    // Binds the controls (DoDataExchange). Return true to put the keyboard
    // focus on the first control that takes it, false to leave it where the
    // program put it.
    virtual bool OnInitDialog();
    virtual void DoDataExchange(CDataExchange* dx);
    virtual void OnOK();
    virtual void OnCancel();
    // Enter, Home, End, Page Up or Page Down (a wx key code) pressed anywhere
    // in the dialog, before the focused control and the dialog's own keys
    // see it; true when the dialog handled it.
    virtual bool PreTranslateKey(int keyCode);

    // The running dialog window (null outside DoModal).
    wxDialog* GetDialogWx() const;
    // The template control with that ID (null outside DoModal or if none).
    wxWindow* GetDlgItemWx(int id) const;
    // Sends command id as its button would (Enter is 1, Escape 2).
    void SendCommand(int id);
    // Runs then once the running dialog is first on the screen, for work its
    // first picture does not need; never, when it is not shown (or has not
    // been made yet).
    void CallAfterFirstShown(std::function<void()> then);

private:
    // The window this dialog opens over: its parent, else the main window.
    wxWindow* OwnerWindow() const;
    void CreateWindowFromTemplate();
    void BindDialogEvents();
    void ShowSystemMenu();
    // F1: the help at this dialog's topic, as its Help button opens it.
    void ShowHelpTopic();
    // The ID of the enabled push button of this dialog that has the focus.
    std::optional<int> FocusedButtonId() const;

    UINT m_templateId;
    CWnd* m_parent;
    std::optional<int> m_endResult;
};

// The extended dialog base of the program's dialogs; the same as CDialog.
class CDialogEx : public CDialog {
public:
    using CDialog::CDialog;
};
