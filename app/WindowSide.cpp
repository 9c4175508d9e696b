#include "app/WindowSide.h"

#include <cstdio>
#include <cstdlib>

#include "app/CDuedatekeeperApp.h"
#include "app/CopyGuard.h"
#include "app/SingleCopy.h"
#include "app/Usage.h"
#include "platform/WinApp.h"
#include "rules/DisplayChoice.h"
#include "system/ErrorLine.h"
#include "system/StartTrace.h"

// The one application object, made when the program is loaded.
CDuedatekeeperApp theApp;

int RunWindowSide(int argc, char** argv) {
    SetErrorLineProgram(PROGRAM_COMMAND);
    MarkStartStep("window side: main");
    const DisplayEnvironment environment = CurrentDisplayEnvironment();
    if (!HasDisplay(environment)) {
        PrintErrorLine(NO_DISPLAY_MESSAGE);
        return 1;
    }
    // Chosen before GTK starts: it reads the variable once, when it opens
    // the display.
    if (const auto backend = ChosenGdkBackend(environment)) {
        setenv("GDK_BACKEND", backend->c_str(), 1);
    }
    if (!BecomeTheOnlyCopyOfTheSettings()) return 0;
    MarkStartStep("window side: guard and listener");
    const int code = AfxWinMain(argc, argv);
    ReleaseCopyGuard();
    return code;
}
