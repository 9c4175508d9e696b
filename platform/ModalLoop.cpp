#include "platform/ModalLoop.h"

#include <wx/toplevel.h>
#include <wx/weakref.h>

#include <algorithm>
#include <set>
#include <vector>

#include "platform/gtk/PresentWindow.h"

namespace {

std::vector<wxDialog*>& RunningLoops() {
    static std::vector<wxDialog*> loops;
    return loops;
}

// A window manager may activate a window that a running modal dialog
// disables: xfwm4 now and then activates the main window under the list
// editor when the card editor over both closes, and a user may click on a
// disabled window. As on Windows, the activation goes on to the innermost
// modal dialog, so the keys reach a window that takes them.
void PassActivationToInnermostDialog(wxActivateEvent& event) {
    event.Skip();
    auto* window = dynamic_cast<wxWindow*>(event.GetEventObject());
    if (!event.GetActive() || !window || window->IsEnabled() || RunningLoops().empty()) return;
    wxDialog* innermost = RunningLoops().back();
    if (innermost == window) return;
    wxWeakRef<wxDialog> weak(innermost);
    window->CallAfter([weak] {
        wxDialog* dialog = weak.get();
        if (dialog && dialog->IsShown() && !dialog->IsIconized() && dialog->IsEnabled() &&
            !RunningLoops().empty() && RunningLoops().back() == dialog && !dialog->IsActive()) {
            PresentNow(dialog);
        }
    });
}

// Each top-level window gets the handler once, for as long as it lives.
void PassActivationWhileDisabled(wxWindow* window) {
    static std::set<wxWindow*> handled;
    if (!handled.insert(window).second) return;
    window->Bind(wxEVT_ACTIVATE, PassActivationToInnermostDialog);
    window->Bind(wxEVT_DESTROY, [window](wxWindowDestroyEvent& event) {
        event.Skip();
        if (event.GetEventObject() == window) handled.erase(window);
    });
}

bool g_quitPosted = false;
int g_quitExitCode = 0;

}  // namespace

void RegisterModalLoop(wxDialog* dialog) {
    RunningLoops().push_back(dialog);
    for (wxWindow* window : wxTopLevelWindows) {
        if (window != dialog) PassActivationWhileDisabled(window);
    }
}

void UnregisterModalLoop(wxDialog* dialog) {
    auto& loops = RunningLoops();
    loops.erase(std::remove(loops.begin(), loops.end(), dialog), loops.end());
}

void PostQuitMessage(int exitCode) {
    if (!g_quitPosted) g_quitExitCode = exitCode;
    g_quitPosted = true;
    // Innermost first; each outer loop ends once control comes back to it.
    const std::vector<wxDialog*> loops = RunningLoops();
    for (auto dialog = loops.rbegin(); dialog != loops.rend(); ++dialog) {
        (*dialog)->EndModal(IDABORT_BY_QUIT);
    }
}

bool IsQuitPosted() {
    return g_quitPosted;
}

int GetQuitExitCode() {
    return g_quitExitCode;
}

void ClearQuitMessage() {
    g_quitPosted = false;
    g_quitExitCode = 0;
}
