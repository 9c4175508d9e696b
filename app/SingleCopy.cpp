#include "app/SingleCopy.h"

#include "app/CDuedatekeeperDlg.h"
#include "app/CopyGuard.h"
#include "desktop/SingleInstance.h"
#include "platform/WinApp.h"
#include "settings/IniFile.h"

namespace {

std::string g_problem;

void BringTheWindowUp(const std::string& startupId) {
    auto* main = dynamic_cast<CDuedatekeeperDlg*>(AfxGetMainWnd());
    if (main && main->IsWindow()) main->BringBack(startupId);
}

}  // namespace

bool BecomeTheOnlyCopyOfTheSettings() {
    const CopyGuardClaim claim = ClaimCopyGuard(theIniFile.Path());
    switch (claim.outcome) {
        case CopyGuardOutcome::HeldElsewhere:
            TellGuardHolder();
            return false;
        case CopyGuardOutcome::Unavailable:
            g_problem = claim.problem;
            return true;
        case CopyGuardOutcome::Claimed:
            ListenForLaterStarts(GuardListenerName(), &BringTheWindowUp);
            return true;
    }
    return true;
}

const std::string& CopyGuardProblem() {
    return g_problem;
}
