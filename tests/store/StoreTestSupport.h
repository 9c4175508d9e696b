// Small helpers for the tests that run the settings store in other processes.
#pragma once

#include <fcntl.h>
#include <grp.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/common/TempFolder.h"

// Root passes every permission check, so tests of refused access run the
// program as this user when they run as root.
constexpr uid_t kUnprivilegedId = 65534;

struct RunOptions {
    bool unprivileged = false;         // drop root to kUnprivilegedId before the program starts
    std::string output = "/dev/null";  // where stdout and stderr go
};

// Starts argv (never through a shell); returns the process id, or -1.
inline pid_t StartProgram(const std::vector<std::string>& argv, const RunOptions& options = {}) {
    std::vector<char*> args;
    for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);
    pid_t pid = fork();
    if (pid != 0) return pid;
    int out = open(options.output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (out >= 0) {
        dup2(out, 1);
        dup2(out, 2);
    }
    if (options.unprivileged && geteuid() == 0) {
        if (setgroups(0, nullptr) != 0 || setgid(kUnprivilegedId) != 0 ||
            setuid(kUnprivilegedId) != 0) {
            _exit(125);
        }
    }
    execv(args[0], args.data());
    _exit(127);
}

// The exit code, or 128 + the signal that ended the process.
inline int WaitProgram(pid_t pid) {
    int status = 0;
    while (waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) return -1;
    }
    if (WIFEXITED(status)) return WEXITSTATUS(status);
    if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
    return -1;
}

inline int RunProgram(const std::vector<std::string>& argv, const RunOptions& options = {}) {
    pid_t pid = StartProgram(argv, options);
    return pid < 0 ? -1 : WaitProgram(pid);
}

// Like RunProgram, but a program still running after the given time is
// killed: -2 then, so that a hang fails the test instead of stopping it.
inline int RunProgramWithin(const std::vector<std::string>& argv, const RunOptions& options,
                            int seconds) {
    pid_t pid = StartProgram(argv, options);
    if (pid < 0) return -1;
    for (int waited = 0; waited < seconds * 100; ++waited) {
        int status = 0;
        pid_t done = waitpid(pid, &status, WNOHANG);
        if (done == pid) {
            if (WIFEXITED(status)) return WEXITSTATUS(status);
            if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
            return -1;
        }
        usleep(10000);
    }
    kill(pid, SIGKILL);
    WaitProgram(pid);
    return -2;
}

// A copy of a program in a world-readable folder of the test's own, so that
// kUnprivilegedId can run it wherever the build lies (a clone in a 0700
// folder, say). Usable() says whether the switch of user works here; Why()
// says what went wrong when it does not.
class UnprivilegedCopy {
public:
    explicit UnprivilegedCopy(const std::string& program) {
        std::error_code error;
        std::filesystem::permissions(m_folder.Path(), std::filesystem::perms(0755), error);
        m_path = m_folder.File(std::filesystem::path(program).filename().string());
        std::filesystem::copy_file(program, m_path, error);
        if (error) {
            m_why = "cannot copy " + program + ": " + error.message();
            return;
        }
        std::filesystem::permissions(m_path, std::filesystem::perms(0755), error);
        // Every folder above the copy must let the user through.
        for (std::filesystem::path folder = m_folder.Path(); folder != folder.parent_path();
             folder = folder.parent_path()) {
            struct stat info {};
            if (stat(folder.c_str(), &info) == 0 && (info.st_mode & S_IXOTH) == 0) {
                m_why = "user " + std::to_string(kUnprivilegedId) + " cannot enter " +
                        folder.string() + "; set TMPDIR to a folder it can reach";
                return;
            }
        }
        RunOptions options;
        options.unprivileged = true;
        // Without arguments the program prints its usage and exits with 2.
        int code = RunProgram({m_path}, options);
        if (code != 2) {
            m_why = "user " + std::to_string(kUnprivilegedId) + " cannot run " + m_path +
                    " (exit code " + std::to_string(code) + ")";
        }
    }

    bool Usable() const { return m_why.empty(); }
    const std::string& Why() const { return m_why; }
    const std::string& Path() const { return m_path; }

private:
    TempFolder m_folder;
    std::string m_path;
    std::string m_why;
};

// Whether process pid has the file at path open. A writer that waits for a
// held lock keeps the lock file open while it tries again, so this tells that
// it has reached the lock.
inline bool HasOpen(pid_t pid, const std::string& path) {
    struct stat wanted;
    if (stat(path.c_str(), &wanted) != 0) return false;
    std::error_code error;
    const std::filesystem::path fds = "/proc/" + std::to_string(pid) + "/fd";
    for (const auto& entry : std::filesystem::directory_iterator(fds, error)) {
        struct stat open;
        if (stat(entry.path().c_str(), &open) == 0 && open.st_dev == wanted.st_dev &&
            open.st_ino == wanted.st_ino)
            return true;
    }
    return false;
}

// Waits until process pid has the file at path open, for at most seconds.
inline bool WaitUntilOpen(pid_t pid, const std::string& path, int seconds) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (!HasOpen(pid, path)) {
        if (std::chrono::steady_clock::now() >= deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}
