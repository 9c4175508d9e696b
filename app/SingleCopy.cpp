/*
 * Claims the settings file's guard at start and turns the outcome into going on or ending. Once
 * the guard is claimed, it listens for later starts, whose messages reach the window through
 * BringTheWindowUp, and has the lock files checked every second.
 */
#include "app/SingleCopy.h"

#include "app/CDuedatekeeperDlg.h"
#include "app/CopyGuard.h"
#include "desktop/SingleInstance.h"
#include "platform/ModalLoop.h"
#include "platform/WinApp.h"
#include "settings/IniFile.h"
#include "system/StartTrace.h"

namespace {

std::string g_problem;

// False once the copy is ending: its window will not stay up.
bool BringTheWindowUp(const std::string& startupId) {
    auto* main = dynamic_cast<CDuedatekeeperDlg*>(AfxGetMainWnd());
    if (IsQuitPosted() || !main || !main->IsWindow()) return false;
    MarkStartStep("running copy: told of a later start");
    main->BringBack(startupId);
    MarkStartStep("running copy: window brought back");
    return true;
}

}  // namespace

bool BecomeTheOnlyCopyOfTheSettings() {
    const CopyGuardClaim claim = ClaimCopyGuardOrTellHolder(theIniFile.Path());
    switch (claim.outcome) {
        case CopyGuardOutcome::Told:
            return false;
        case CopyGuardOutcome::HeldElsewhere:
            g_problem = claim.problem;
            // True does not mean the guard is held here: the caller must look at
            // CopyGuardProblem() before going on.
            return true;
        case CopyGuardOutcome::Unavailable:
            g_problem = claim.problem;
            return true;
        case CopyGuardOutcome::Claimed:
            // A later start that connects before this listener exists gets no answer and retries
            // until its wait ends.
            ListenForLaterStarts(GuardListenerName(), &BringTheWindowUp);
            KeepNameEverySecond(&KeepCopyGuard);
            return true;
    }
    return true;
}

const std::string& CopyGuardProblem() {
    return g_problem;
}
