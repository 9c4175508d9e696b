// The application object and the process around it: starting and ending the
// window system, the command line, and the ways a desktop session ends a
// program.
#pragma once

#include <wx/iconbndl.h>

#include <string>
#include <vector>

#include "platform/ModalLoop.h"
#include "platform/WinTypes.h"
#include "system/CommandLineText.h"

class CWnd;

class CWinApp {
public:
    // appName null: the program file's name without its extension.
    explicit CWinApp(const char* appName = nullptr);
    virtual ~CWinApp();
    CWinApp(const CWinApp&) = delete;
    CWinApp& operator=(const CWinApp&) = delete;

    // Runs the program; false ends it when this returns (a dialog program
    // returns false after its main dialog has ended).
    virtual bool InitInstance();
    // The process's exit code: the one given to PostQuitMessage, else 0.
    virtual int ExitInstance();

    CWnd* m_pMainWnd = nullptr;
    std::string m_appName;
};

// The application object, or null when there is none (tests).
CWinApp* AfxGetApp();
// Its main window, or null.
CWnd* AfxGetMainWnd();
// Its name; without an application object, the window system's name for the
// program.
std::string AfxGetAppName();

// What main() calls: starts the window system (false with no display),
// routes the end of the session to the program, runs the application object's
// InitInstance and ExitInstance, ends the window system and returns the exit
// code. SIGTERM, SIGHUP and SIGINT post the quit message with exit code 0 (on
// the user-interface thread); a lost display runs the display-lost handler
// and ends the process at once with exit code 0.
int AfxWinMain(int argc, char** argv);

// SIGTERM, SIGHUP and SIGINT post the quit message (exit code 0) on the
// user-interface thread from now on; a lost display runs the display-lost
// handler and ends the process with exit code 0. AfxWinMain calls it.
void RouteEndOfSessionToQuit();

// What the program must still do when the display is lost (logout on X11):
// nothing can be shown any more and the process ends right after it.
void SetDisplayLostHandler(void (*handler)());

// Runs function once the program is done with the window system, before it
// ends (for process-wide drawing objects); the last registered runs first.
void CallAtWindowSystemEnd(void (*function)());

// GetCommandLineA: the executable's absolute path, in double quotes when it
// holds a blank, followed by the arguments, each after a single blank.
std::string GetCommandLineText();
// The arguments GetCommandLineText reports (AfxWinMain sets them from argv;
// tests set their own).
void SetCommandLineArguments(std::vector<std::string> arguments);

// The window system started and ended around a scope, as AfxWinMain does it:
// used by AfxWinMain and by the GUI tests.
class UiRuntime {
public:
    UiRuntime(int& argc, char** argv);
    ~UiRuntime();
    UiRuntime(const UiRuntime&) = delete;
    UiRuntime& operator=(const UiRuntime&) = delete;

    bool IsOk() const { return m_ok; }

private:
    bool m_ok = false;
};
