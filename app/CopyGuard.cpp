#include "app/CopyGuard.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <thread>

#include "settings/IniStore.h"
#include "system/PrivateFolder.h"
#include "system/StartupId.h"

namespace {

constexpr char kLockSuffix[] = ".running";
// The descriptor the starter hands to the window side across exec.
constexpr char kHandedGuardVariable[] = "DUEDATEKEEPER_GUARD_FD";
// How long a later start waits for the running copy's answer: that copy may
// itself still be starting, on a loaded machine.
constexpr auto kAnswerWait = std::chrono::seconds(10);

struct Guard {
    int fd = -1;
    std::string lockPath;
};
// Held to the end of the process; the kernel lets it go with the process.
Guard g_guard;
// The lock a HeldElsewhere claim found: names the holder's socket.
std::string g_foundListener;

std::string ErrorText(int error) {
    return std::strerror(error);
}

bool SameFile(int fd, const std::string& path) {
    struct stat held;
    struct stat named;
    return fstat(fd, &held) == 0 && stat(path.c_str(), &named) == 0 &&
           held.st_dev == named.st_dev && held.st_ino == named.st_ino;
}

std::string ListenerNameOf(int fd) {
    struct stat info {};
    if (fstat(fd, &info) != 0) return {};
    return "duedatekeeper-" + std::to_string(info.st_dev) + "-" + std::to_string(info.st_ino);
}

// The user's runtime folder with a private folder of the program's own in it;
// empty when there is none that only the user can use.
std::string RuntimeFolder() {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (!runtime || runtime[0] != '/') return {};
    return PrivateSubfolder(runtime, "duedatekeeper");
}

enum class LockResult { Taken, Held, Failed };

// Opens and takes the lock at path; a lock file removed meanwhile by the copy
// that held it is opened again.
LockResult TakeLockAt(const std::string& path, int& fd, int& error) {
    for (;;) {
        fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
        if (fd < 0) {
            error = errno;
            return LockResult::Failed;
        }
        if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
            error = errno;
            if (error != EWOULDBLOCK) {
                close(fd);
                return LockResult::Failed;
            }
            g_foundListener = ListenerNameOf(fd);
            close(fd);
            return LockResult::Held;
        }
        if (SameFile(fd, path)) return LockResult::Taken;
        close(fd);
    }
}

// The lock file in the runtime folder, for when the settings folder takes
// no new file; empty when there is no usable runtime folder.
std::string RuntimeLockPath(const std::string& identity) {
    const std::string runtime = RuntimeFolder();
    return runtime.empty() ? std::string()
                           : runtime + "/settings-" + IniFileIdentityDigest(identity) + kLockSuffix;
}

// The guard handed on by the starter, when it is one of the settings file's
// lock files.
bool TakeOverHandedGuard(const std::string& identity) {
    const char* handed = std::getenv(kHandedGuardVariable);
    if (!handed) return false;
    const int fd = std::atoi(handed);
    unsetenv(kHandedGuardVariable);
    if (fd < 3) return false;
    for (const std::string& path : {identity + kLockSuffix, RuntimeLockPath(identity)}) {
        if (path.empty() || !SameFile(fd, path)) continue;
        // The same open file holds the lock already: this only confirms it.
        if (flock(fd, LOCK_EX | LOCK_NB) != 0) return false;
        fcntl(fd, F_SETFD, FD_CLOEXEC);
        g_guard = {fd, path};
        return true;
    }
    return false;
}

bool FillAddress(const std::string& name, sockaddr_un& address, socklen_t& length) {
    if (name.empty() || name.size() + 1 > sizeof address.sun_path) return false;
    address = {};
    address.sun_family = AF_UNIX;
    // Abstract: a leading NUL, no file, gone with the socket.
    std::memcpy(address.sun_path + 1, name.data(), name.size());
    length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + name.size());
    return true;
}

bool SameUser(int fd) {
    struct ucred peer {};
    socklen_t length = sizeof peer;
    return getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &length) == 0 && peer.uid == getuid();
}

}  // namespace

CopyGuardClaim ClaimCopyGuard(const std::string& settingsPath) {
    const std::string identity = IniFileIdentity(settingsPath);
    const std::string beside = identity + kLockSuffix;
    if (g_guard.fd >= 0) return {CopyGuardOutcome::Claimed, {}};
    if (TakeOverHandedGuard(identity)) return {CopyGuardOutcome::Claimed, {}};

    int fd = -1;
    int error = 0;
    LockResult result = TakeLockAt(beside, fd, error);
    std::string lockPath = beside;
    if (result == LockResult::Failed) {
        // The settings folder takes no new file: the runtime folder then.
        lockPath = RuntimeLockPath(identity);
        if (lockPath.empty()) {
            return {CopyGuardOutcome::Unavailable,
                    "The lock file " + beside + " cannot be made (" + ErrorText(error) +
                        "), and there is no private runtime folder (XDG_RUNTIME_DIR) to put it in"};
        }
        result = TakeLockAt(lockPath, fd, error);
        if (result == LockResult::Failed) {
            return {CopyGuardOutcome::Unavailable,
                    "The lock file " + lockPath + " cannot be made (" + ErrorText(error) + ")"};
        }
    }
    if (result == LockResult::Held) return {CopyGuardOutcome::HeldElsewhere, {}};
    g_guard = {fd, lockPath};
    return {CopyGuardOutcome::Claimed, {}};
}

void TellGuardHolder() {
    sockaddr_un address;
    socklen_t length = 0;
    if (!FillAddress(g_foundListener, address, length)) return;
    const auto deadline = std::chrono::steady_clock::now() + kAnswerWait;
    while (std::chrono::steady_clock::now() < deadline) {
        const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (fd < 0) return;
        if (connect(fd, reinterpret_cast<const sockaddr*>(&address), length) == 0) {
            if (SameUser(fd)) {
                // This start's startup id, with which the copy raises its window.
                const std::string line = StartupIdOfThisStart() + "\n";
                (void)!write(fd, line.data(), line.size());
                pollfd answer{fd, POLLIN, 0};
                const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                    deadline - std::chrono::steady_clock::now());
                char reply[4];
                if (poll(&answer, 1, static_cast<int>(std::max<long>(left.count(), 1))) > 0) {
                    (void)!read(fd, reply, sizeof reply);
                }
            }
            close(fd);
            return;
        }
        close(fd);
        // The copy holds the lock but is not listening yet.
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
}

std::string GuardListenerName() {
    return g_guard.fd >= 0 ? ListenerNameOf(g_guard.fd) : std::string();
}

void HandGuardToNextProgram() {
    if (g_guard.fd < 0) return;
    fcntl(g_guard.fd, F_SETFD, 0);
    setenv(kHandedGuardVariable, std::to_string(g_guard.fd).c_str(), 1);
}

void ReleaseCopyGuard() {
    if (g_guard.fd < 0) return;
    // Removed while still held: a start meanwhile either finds it held or
    // sees that the file it locked is no longer named so, and tries again.
    if (SameFile(g_guard.fd, g_guard.lockPath)) unlink(g_guard.lockPath.c_str());
    close(g_guard.fd);
    g_guard = {};
    unsetenv(kHandedGuardVariable);
}
