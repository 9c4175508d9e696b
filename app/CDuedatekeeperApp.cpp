#include "app/CDuedatekeeperApp.h"

#include <unistd.h>

#include "app/CDuedatekeeperDlg.h"
#include "app/CopyGuard.h"
#include "app/SingleCopy.h"
#include "desktop/SingleInstance.h"
#include "platform/BusyWait.h"
#include "platform/MessageBox.h"
#include "platform/ResourceLookup.h"
#include "res/ResourceIds.h"
#include "settings/FinalSave.h"
#include "settings/IniFile.h"
#include "settings/IniStore.h"
#include "settings/SettingsProblemText.h"
#include "system/ErrorLine.h"
#include "system/Placeholders.h"
#include "system/StartTrace.h"

namespace {

// The last save of the run; a failure is told on standard error, since no
// window is left to say it in.
bool SaveAtTheEndAndSaySo() {
    const IniWriteResult saved = SaveSettingsAtTheEnd(theIniFile);
    if (!saved) PrintErrorLine(saved.error);
    return saved.ok;
}

// The display is gone (the desktop session ended): write now what the end
// of the process would have written; the process ends right after this.
void WriteSettingsBeforeTheEnd() {
    StopListeningForLaterStarts();
    if (SaveAtTheEndAndSaySo()) return;
    ReleaseCopyGuard();
    _exit(1);
}

// The guard could not be taken: running unguarded could lose a card to a
// second copy, so the program says why and ends.
bool RefusedUnguarded() {
    if (CopyGuardProblem().empty()) return false;
    const std::string text =
        FillPlaceholders(LoadStringResource(IDS_NO_COPY_GUARD),
                         {SettingsPathForUser(theIniFile.Path()), CopyGuardProblem()});
    ShowMessageBox(nullptr, text, nullptr, MB_OK | MB_ICONERROR);
    return true;
}

}  // namespace

// The program's name as the user knows it; the program file itself follows
// the lower-case custom of the platform.
CDuedatekeeperApp::CDuedatekeeperApp() : CWinApp("Duedatekeeper") {}

bool CDuedatekeeperApp::InitInstance() {
    CWinApp::InitInstance();
    if (RefusedUnguarded()) {
        m_failed = true;
        return false;
    }
    SetDisplayLostHandler(&WriteSettingsBeforeTheEnd);
    // A save that waits for another program's lock keeps the window drawn,
    // and stops waiting when the session ends meanwhile.
    SetIniLockWaitHook(&RepaintWhileWaiting);
    MarkStartStep("app: init instance");
    CDuedatekeeperDlg dialog;
    MarkStartStep("dialog: constructed");
    m_pMainWnd = &dialog;
    dialog.DoModal();
    m_pMainWnd = nullptr;
    // A start from now on waits for this copy's end, and then runs.
    StopListeningForLaterStarts();
    // Ended by a signal or the session, the dialog saved nothing itself.
    m_failed = !SaveAtTheEndAndSaySo();
    return false;
}

int CDuedatekeeperApp::ExitInstance() {
    const int code = CWinApp::ExitInstance();
    return m_failed && code == 0 ? 1 : code;
}
