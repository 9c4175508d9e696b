#include "platform/ModalLoop.h"

#include <algorithm>
#include <vector>

namespace {

std::vector<wxDialog*>& RunningLoops() {
    static std::vector<wxDialog*> loops;
    return loops;
}

bool g_quitPosted = false;
int g_quitExitCode = 0;

}  // namespace

void RegisterModalLoop(wxDialog* dialog) {
    RunningLoops().push_back(dialog);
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
