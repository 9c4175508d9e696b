#include "system/DetachedProcess.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>

std::string FindProgramOnPath(const std::string& name) {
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

// The program starts in a new session through an intermediate child that ends
// at once, so it is nobody's zombie and not in our process group (Ctrl+C in the
// terminal that started us leaves it running). Between
// fork and exec only async-signal-safe calls are made; everything is prepared
// before. Returns true once exec has succeeded.
bool StartDetachedProcess(const std::vector<std::string>& arguments) {
    if (arguments.empty()) return false;
    std::string program = FindProgramOnPath(arguments.front());
    if (program.empty()) return false;
    std::vector<char*> argv;
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);

    int nullDevice = open("/dev/null", O_RDWR | O_CLOEXEC);
    int report[2];  // the child writes errno here when exec fails
    if (nullDevice < 0 || pipe2(report, O_CLOEXEC) != 0) {
        if (nullDevice >= 0) close(nullDevice);
        return false;
    }

    pid_t intermediate = fork();
    if (intermediate == 0) {
        setsid();
        pid_t child = fork();
        if (child == 0) {
            // Our blocked and ignored signals must not reach the program.
            sigset_t none;
            sigemptyset(&none);
            sigprocmask(SIG_SETMASK, &none, nullptr);
            struct sigaction standard {};
            standard.sa_handler = SIG_DFL;
            for (int signal = 1; signal < NSIG; ++signal) sigaction(signal, &standard, nullptr);
            dup2(nullDevice, STDIN_FILENO);
            dup2(nullDevice, STDOUT_FILENO);
            dup2(nullDevice, STDERR_FILENO);
            // Nothing else we hold open (display connection, settings lock)
            // goes to the program.
            close_range(3, ~0U, CLOSE_RANGE_CLOEXEC);
            execv(program.c_str(), argv.data());
            int error = errno;
            ssize_t written = write(report[1], &error, sizeof error);
            (void)written;
            _exit(127);
        }
        _exit(child < 0 ? 1 : 0);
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
