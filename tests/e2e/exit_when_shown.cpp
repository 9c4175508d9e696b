// The program's own window side, which presses Exit by itself once the main
// window has been on the screen for a second, for compositors where no tool
// can type into a window (native Wayland; XWayland without an input device).
// Before pressing, it prints one line: "backend=x11|wayland position=X,Y
// client=WxH" (the display GTK runs on, and the window's position and client
// size as the program reads them).
//   exit_when_shown [ARGS...]    the program's arguments
#include <wx/dialog.h>
#include <wx/modalhook.h>
#include <wx/timer.h>
#include <wx/utils.h>

#include <chrono>
#include <cstdio>
#include <memory>

#include "app/WindowSide.h"
#include "platform/Dialog.h"
#include "platform/WinApp.h"

namespace {

class PressExitWhenShown : public wxModalDialogHook {
protected:
    // The timer is made here: it needs the window system, which has started
    // by the time a dialog runs.
    int Enter(wxDialog* dialog) override {
        // Only the main window; a message box would be a surprise here.
        if (!m_dialog && AfxGetMainWnd()) {
            m_dialog = dialog;
            m_timer = std::make_unique<wxTimer>();
            m_timer->Bind(wxEVT_TIMER, [this](wxTimerEvent&) { Poll(); });
            m_timer->Start(100);
        }
        return wxID_NONE;
    }
    void Exit(wxDialog* dialog) override {
        if (dialog == m_dialog) m_timer.reset();
    }

private:
    void Poll() {
        const auto now = std::chrono::steady_clock::now();
        if (!m_dialog->IsShownOnScreen()) return;
        if (m_shownAt == std::chrono::steady_clock::time_point{}) m_shownAt = now;
        if (now - m_shownAt < std::chrono::seconds(1)) return;
        m_timer->Stop();
        const wxPoint position = m_dialog->GetPosition();
        const wxSize size = m_dialog->GetClientSize();
        std::printf("backend=%s position=%d,%d client=%dx%d\n",
                    wxGetDisplayInfo().type == wxDisplayWayland ? "wayland" : "x11", position.x,
                    position.y, size.x, size.y);
        std::fflush(stdout);
        if (auto* main = dynamic_cast<CDialog*>(AfxGetMainWnd())) main->SendCommand(IDOK);
    }

    wxDialog* m_dialog = nullptr;
    std::unique_ptr<wxTimer> m_timer;
    std::chrono::steady_clock::time_point m_shownAt;
};

}  // namespace

int main(int argc, char** argv) {
    PressExitWhenShown hook;
    hook.Register();
    const int result = RunWindowSide(argc, argv);
    hook.Unregister();
    return result;
}
