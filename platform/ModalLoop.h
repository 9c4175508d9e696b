// The modal loops of the program's dialogs and message boxes, and the
// program's end (PostQuitMessage), which ends every one of them.
//
// Dialogs run their own loop rather than wxDialog's, so that any running
// dialog can be ended, the innermost or not, and so that hiding a modal
// dialog (to the notification area) does not end it.
#pragma once

#include <wx/dialog.h>
#include <wx/evtloop.h>
#include <wx/modalhook.h>
#include <wx/utils.h>

#include "platform/WinTypes.h"

// The program is to end with exitCode, as PostQuitMessage on Windows: every
// running modal loop ends (DoModal returns IDABORT_BY_QUIT), and dialogs and
// message boxes asked for from then on are not shown.
void PostQuitMessage(int exitCode);
bool IsQuitPosted();
int GetQuitExitCode();
// Forgets a posted quit (for tests that run many dialogs in one process).
void ClearQuitMessage();

// Bookkeeping of the running loops; used by OwnLoopDialog.
void RegisterModalLoop(wxDialog* dialog);
void UnregisterModalLoop(wxDialog* dialog);

// A dialog class Base (wxDialog or a class derived from it) that runs its own
// modal loop. wxTEST_DIALOG hooks still see ShowModal.
template <class Base>
class OwnLoopDialog : public Base {
public:
    using Base::Base;

    int ShowModal() override {
        WX_HOOK_MODAL_DIALOG();
        if (IsQuitPosted()) return IDABORT_BY_QUIT;
        this->Bind(wxEVT_SHOW, &OwnLoopDialog::KeepHiddenWhenHidden, this);
        Show(true);
        {
            wxWindowDisabler otherWindows(this);
            wxGUIEventLoop loop;
            m_loop = &loop;
            RegisterModalLoop(this);
            loop.Run();
            UnregisterModalLoop(this);
            m_loop = nullptr;
        }
        Show(false);
        this->Unbind(wxEVT_SHOW, &OwnLoopDialog::KeepHiddenWhenHidden, this);
        return this->GetReturnCode();
    }

    void EndModal(int result) override {
        this->SetReturnCode(result);
        // The loop ends when control comes back to it, also when another
        // loop runs inside it now.
        if (m_loop) m_loop->ScheduleExit(result);
    }

    bool IsModal() const override { return m_loop != nullptr; }

    bool Show(bool show = true) override {
        m_shownByProgram = show;
        // wxDialog ends a modal dialog that is hidden; here it stays modal.
        if (!show && IsModal()) return this->wxTopLevelWindow::Show(false);
        return Base::Show(show);
    }

private:
    // The display's report that the window was mapped can arrive after the
    // window was hidden again (hidden right after start-up), and wxWidgets
    // then counts it as shown; it is hidden once more, so that a later Show
    // really shows it.
    void KeepHiddenWhenHidden(wxShowEvent& event) {
        event.Skip();
        if (event.IsShown() && !m_shownByProgram) {
            this->CallAfter([this] {
                if (!m_shownByProgram && this->IsShown()) this->wxTopLevelWindow::Show(false);
            });
        }
    }

    wxGUIEventLoop* m_loop = nullptr;
    bool m_shownByProgram = false;
};
