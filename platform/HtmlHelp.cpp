#include "platform/HtmlHelp.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <wx/app.h>
#include <wx/window.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>

#include "platform/MessageBox.h"
#include "platform/Wnd.h"

namespace {

struct ContextPage {
    uintptr_t context;
    const char* page;
};

// The context numbers of the help project and their pages, generated from the
// [ALIAS] and [MAP] sections of res/help/Duedatekeeper.hhp. chmcmd records the
// absolute path the page had at build time as the target of a context number,
// so `xchm -c N` finds the topic only while the help sources stay where they
// were built. Opening the page inside the help file by its own name works
// wherever the file has been installed.
constexpr ContextPage kContextPages[] = {
#include "HelpContextPages.inc"
};

const char* PageOfContext(uintptr_t context) {
    for (const ContextPage& entry : kContextPages) {
        if (entry.context == context) return entry.page;
    }
    return nullptr;
}

// xchm reads a "file:" URL with percent escapes, which keeps a blank, '#' or '%'
// in the folder name from being taken for part of the URL.
std::string FileUrl(const std::string& path) {
    static const char kHex[] = "0123456789ABCDEF";
    std::string url = "file://";
    for (unsigned char c : path) {
        bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                     c == '/' || c == '-' || c == '.' || c == '_' || c == '~';
        if (plain) {
            url += static_cast<char>(c);
        } else {
            url += '%';
            url += kHex[c >> 4];
            url += kHex[c & 0xF];
        }
    }
    return url;
}

std::string AbsolutePath(const std::string& path) {
    if (path.empty() || path.front() == '/') return path;
    std::string directory;
    if (char* cwd = getcwd(nullptr, 0)) {
        directory = cwd;
        free(cwd);
    }
    if (directory.empty()) return path;
    return directory + "/" + path;
}

// The executable a program name stands for, searched along PATH like a shell does.
std::string FindProgram(const std::string& name) {
    if (name.find('/') != std::string::npos) return name;
    const char* path = getenv("PATH");
    std::string directories = path ? path : "/usr/local/bin:/usr/bin:/bin";
    size_t start = 0;
    while (start <= directories.size()) {
        size_t end = directories.find(':', start);
        if (end == std::string::npos) end = directories.size();
        std::string directory = directories.substr(start, end - start);
        std::string candidate = (directory.empty() ? "." : directory) + "/" + name;
        if (access(candidate.c_str(), X_OK) == 0) return candidate;
        start = end + 1;
    }
    return {};
}

// Starts the program in a new session through an intermediate child that ends at
// once, so the viewer is nobody's zombie and is not in the program's process group
// (Ctrl+C in the terminal that started the program leaves the help open). Between
// fork and exec only async-signal-safe calls are made; everything is prepared
// before. Returns true once exec has succeeded.
bool StartDetached(const std::vector<std::string>& arguments) {
    std::string program = FindProgram(arguments.front());
    if (program.empty()) return false;
    std::vector<char*> argv;
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);

    int nullDevice = open("/dev/null", O_RDWR | O_CLOEXEC);
    int report[2];  // the viewer writes errno here when exec fails
    if (nullDevice < 0 || pipe2(report, O_CLOEXEC) != 0) {
        if (nullDevice >= 0) close(nullDevice);
        return false;
    }

    pid_t intermediate = fork();
    if (intermediate == 0) {
        setsid();
        pid_t viewer = fork();
        if (viewer == 0) {
            // The program's blocked and ignored signals must not reach the viewer.
            sigset_t none;
            sigemptyset(&none);
            sigprocmask(SIG_SETMASK, &none, nullptr);
            struct sigaction standard {};
            standard.sa_handler = SIG_DFL;
            for (int signal = 1; signal < NSIG; ++signal) sigaction(signal, &standard, nullptr);
            dup2(nullDevice, STDIN_FILENO);
            dup2(nullDevice, STDOUT_FILENO);
            dup2(nullDevice, STDERR_FILENO);
            // Nothing else the program holds open (display connection, settings
            // lock) goes to the viewer.
            close_range(3, ~0U, CLOSE_RANGE_CLOEXEC);
            execv(program.c_str(), argv.data());
            int error = errno;
            ssize_t written = write(report[1], &error, sizeof error);
            (void)written;
            _exit(127);
        }
        _exit(viewer < 0 ? 1 : 0);
    }
    close(report[1]);
    close(nullDevice);

    bool started = false;
    if (intermediate > 0) {
        int status = 0;
        pid_t reaped;
        do {
            reaped = waitpid(intermediate, &status, 0);
        } while (reaped < 0 && errno == EINTR);
        // With SIGCHLD ignored the child is reaped by the system and waitpid
        // reports ECHILD; the report pipe still tells whether exec succeeded.
        bool forked = reaped < 0 || (WIFEXITED(status) && WEXITSTATUS(status) == 0);
        int error = 0;
        ssize_t got;
        do {
            got = read(report[0], &error, sizeof error);
        } while (got < 0 && errno == EINTR);
        started = forked && got == 0;
    }
    close(report[0]);
    return started;
}

// The box goes over the window the Help button was pressed in (the main window
// or the Options dialog), which has the focus; else over the main window.
void TellViewerMissing() {
    if (wxTheApp == nullptr) return;  // a helper without windows
    wxWindow* focused = wxWindow::FindFocus();
    wxWindow* active = focused ? wxGetTopLevelParent(focused) : nullptr;
    CWnd owner;
    if (active) owner.Attach(active, false);
    ShowMessageBox(active ? &owner : nullptr, HELP_VIEWER_MISSING_TEXT, nullptr,
                   MB_OK | MB_ICONWARNING);
    if (active) owner.Detach();
}

}  // namespace

std::vector<std::string> HelpViewerArguments(const std::string& path, unsigned command,
                                             uintptr_t data) {
    if (command == HH_DISPLAY_TOC) return {"xchm", path};
    if (command == HH_HELP_CONTEXT) {
        if (const char* page = PageOfContext(data)) {
            return {"xchm", FileUrl(path) + "#xchm:/" + page};
        }
        // A number the help project does not name: leave it to the viewer.
        return {"xchm", "-c", std::to_string(data), path};
    }
    return {};
}

bool HtmlHelpA(void* /*owner*/, const char* path, unsigned command, uintptr_t data) {
    if (path == nullptr || *path == '\0') return false;
    std::vector<std::string> arguments = HelpViewerArguments(AbsolutePath(path), command, data);
    if (arguments.empty()) return false;
    if (FindProgram(arguments.front()).empty()) {
        TellViewerMissing();
        return false;
    }
    return StartDetached(arguments);
}
