#include "platform/WinApp.h"

#include <unistd.h>
#include <wx/app.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/log.h>
#include <wx/stdpaths.h>

#include <csignal>

#include "platform/ResourceLookup.h"
#include "platform/Text.h"
#include "platform/TrayIcon.h"
#include "platform/UserLanguage.h"
#include "system/ErrorLine.h"
#include "system/StartTrace.h"

#ifdef DK_HAVE_X11
#include <X11/Xlib.h>
#endif

namespace {

CWinApp* g_app = nullptr;
std::vector<std::string> g_arguments;
void (*g_displayLostHandler)() = nullptr;
std::vector<void (*)()> g_atWindowSystemEnd;

// The window system's log messages, one line each on standard error in the
// program's one format.
class ErrorLineLog : public wxLog {
protected:
    void DoLogTextAtLevel(wxLogLevel, const wxString& message) override {
        PrintErrorLine(FromWx(message));
    }
};

class PlatformApp : public wxApp {
public:
    bool OnInit() override {
        // The program reads its own command line; nothing here parses it.
        // Dialogs come and go while the program runs; none of them ends it.
        SetExitOnFrameDelete(false);
        // A log message must never open a box of its own.
        delete wxLog::SetActiveTarget(new ErrorLineLog);
        if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG)) wxImage::AddHandler(new wxPNGHandler);
        UseUserLanguage(LoadDesktopIdResource());
        return true;
    }

    // An internal check of the window system that fails is reported on the
    // standard error, never in a box that would stop the program.
    void OnAssertFailure(const wxChar* file, int line, const wxChar* function,
                         const wxChar* condition, const wxChar* message) override {
        PrintErrorLine(FromWx(wxString::Format("check failed: %s:%d: %s: %s %s", file, line,
                                               function, condition, message ? message : wxT(""))));
    }
};

void OnEndOfSessionSignal(int /*signal*/) {
    PostQuitMessage(0);
}

#ifdef DK_HAVE_X11
// Xlib calls this when the connection to the display breaks, as it does when
// the desktop session ends; the process may not go on after it returns.
int OnDisplayLost(Display* /*display*/) {
    if (g_displayLostHandler) g_displayLostHandler();
    _exit(0);
}
#endif

}  // namespace

void RouteEndOfSessionToQuit() {
    for (int signal : {SIGTERM, SIGHUP, SIGINT}) {
        wxTheApp->SetSignalHandler(signal, &OnEndOfSessionSignal);
    }
#ifdef DK_HAVE_X11
    XSetIOErrorHandler(&OnDisplayLost);
#endif
}

namespace {

std::string ExecutablePath() {
    return FromWx(wxStandardPaths::Get().GetExecutablePath());
}

}  // namespace

CWinApp::CWinApp(const char* appName) : m_appName(appName ? appName : "") {
    g_app = this;
}

CWinApp::~CWinApp() {
    if (g_app == this) g_app = nullptr;
}

bool CWinApp::InitInstance() {
    return false;
}

int CWinApp::ExitInstance() {
    return GetQuitExitCode();
}

CWinApp* AfxGetApp() {
    return g_app;
}

CWnd* AfxGetMainWnd() {
    return g_app ? g_app->m_pMainWnd : nullptr;
}

std::string AfxGetAppName() {
    if (g_app) {
        if (g_app->m_appName.empty()) {
            g_app->m_appName = FromWx(wxFileName(ToWx(ExecutablePath())).GetName());
        }
        return g_app->m_appName;
    }
    return wxTheApp ? FromWx(wxTheApp->GetAppName()) : std::string();
}

int AfxWinMain(int argc, char** argv) {
    UiRuntime runtime(argc, argv);
    if (!runtime.IsOk()) return 1;
    SetCommandLineArguments(std::vector<std::string>(argv + 1, argv + argc));
    RouteEndOfSessionToQuit();

    CWinApp* app = AfxGetApp();
    if (!app) return 1;
    // A dialog program does all its work inside InitInstance; there is no
    // message loop of its own after it.
    app->InitInstance();
    return app->ExitInstance();
}

void SetDisplayLostHandler(void (*handler)()) {
    g_displayLostHandler = handler;
}

void CallAtWindowSystemEnd(void (*function)()) {
    g_atWindowSystemEnd.push_back(function);
}

std::string GetCommandLineText() {
    return JoinCommandLine(ExecutablePath(), g_arguments);
}

void SetCommandLineArguments(std::vector<std::string> arguments) {
    g_arguments = std::move(arguments);
}

UiRuntime::UiRuntime(int& argc, char** argv) {
    wxApp::SetInstance(new PlatformApp);
    if (!wxEntryStart(argc, argv)) return;
    MarkStartStep("wx: entry started");
    if (!wxTheApp->CallOnInit()) {
        wxEntryCleanup();
        return;
    }
    m_ok = true;
    MarkStartStep("wx: app initialised");
}

UiRuntime::~UiRuntime() {
    if (!m_ok) return;
    RemoveTrayIconsOf(nullptr);
    while (!g_atWindowSystemEnd.empty()) {
        auto function = g_atWindowSystemEnd.back();
        g_atWindowSystemEnd.pop_back();
        function();
    }
    wxTheApp->OnExit();
    wxEntryCleanup();
}
