// The application object: the program's whole life is the main dialog, run
// modally from InitInstance.
#pragma once

#include "platform/WinApp.h"

class CDuedatekeeperApp : public CWinApp {
public:
    CDuedatekeeperApp();

    // Runs the main dialog; false, so the program ends when it has ended.
    bool InitInstance() override;
    // 1 when changes could not be saved at the end or the program refused to
    // start unguarded, else the quit code.
    int ExitInstance() override;

private:
    bool m_failed = false;
};
