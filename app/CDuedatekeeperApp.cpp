#include "app/CDuedatekeeperApp.h"

#include <unistd.h>

#include <cstdio>

#include "app/CDuedatekeeperDlg.h"
#include "app/ErrorLine.h"
#include "platform/BusyWait.h"
#include "settings/IniFile.h"
#include "settings/IniStore.h"
#include "settings/SettingsProblemText.h"

namespace {

// Writes what is still unsaved, unless Cancel discarded it. With no window
// left to ask the user, a failure goes to the standard error; false then.
// Either way there is no second try at the end of the process.
bool SaveSettingsAtTheEnd() {
    // Nothing is left to draw, and the one try gets the whole wait.
    SetIniLockWaitHook(nullptr);
    if (theIniFile.m_discard || theIniFile.Flush()) return true;
    PrintErrorLine(UnsavedAtEndText(theIniFile.Path(), theIniFile.LastWriteError()));
    theIniFile.m_discard = true;
    return false;
}

// The display is gone (the desktop session ended): write now what the end
// of the process would have written; the process ends right after this.
void WriteSettingsBeforeTheEnd() {
    if (!SaveSettingsAtTheEnd()) _exit(1);
}

}  // namespace

// The program's name as the user knows it; the program file itself follows
// the lower-case custom of the platform.
CDuedatekeeperApp::CDuedatekeeperApp() : CWinApp("Duedatekeeper") {}

bool CDuedatekeeperApp::InitInstance() {
    CWinApp::InitInstance();
    SetDisplayLostHandler(&WriteSettingsBeforeTheEnd);
    // A save that waits for another program's lock keeps the window drawn,
    // and stops waiting when the session ends meanwhile.
    SetIniLockWaitHook(&RepaintWhileWaiting);
    CDuedatekeeperDlg dialog;
    m_pMainWnd = &dialog;
    dialog.DoModal();
    m_pMainWnd = nullptr;
    // Ended by a signal or the session, the dialog saved nothing itself.
    m_settingsLost = !SaveSettingsAtTheEnd();
    return false;
}

int CDuedatekeeperApp::ExitInstance() {
    const int code = CWinApp::ExitInstance();
    return m_settingsLost && code == 0 ? 1 : code;
}
