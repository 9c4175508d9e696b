#include "app/CDuedatekeeperApp.h"

#include "app/CDuedatekeeperDlg.h"
#include "settings/IniFile.h"

namespace {

// The display is gone (the desktop session ended): write now what the end
// of the process would have written, unless Cancel discarded it.
void WriteSettingsBeforeTheEnd() {
    if (!theIniFile.m_discard) theIniFile.Flush();
}

}  // namespace

// The program's name as the user knows it; the program file itself follows
// the lower-case custom of the platform.
CDuedatekeeperApp::CDuedatekeeperApp() : CWinApp("Duedatekeeper") {}

bool CDuedatekeeperApp::InitInstance() {
    CWinApp::InitInstance();
    SetDisplayLostHandler(&WriteSettingsBeforeTheEnd);
    CDuedatekeeperDlg dialog;
    m_pMainWnd = &dialog;
    dialog.DoModal();
    m_pMainWnd = nullptr;
    return false;
}
