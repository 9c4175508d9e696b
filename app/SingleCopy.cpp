#include "app/SingleCopy.h"

#include "app/CDuedatekeeperDlg.h"
#include "app/CopyGuard.h"
#include "desktop/SingleInstance.h"
#include "platform/WinApp.h"
#include "platform/Wnd.h"
#include "settings/IniFile.h"

namespace {

std::string g_problem;

void BringTheWindowUp() {
    CWnd* main = AfxGetMainWnd();
    if (!main || !main->IsWindow()) return;
    main->SendMessage(WM_TRAYNOTIFY, TRAY_ICON_ID, WM_LBUTTONDOWN);
    // Without a tray icon the window may be minimised rather than hidden.
    if (main->IsIconic()) main->ShowWindow(SW_RESTORE);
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
