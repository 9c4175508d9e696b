#include "app/CopyGuard.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <thread>

#include "system/FileDescriptor.h"
#include "system/FileIdentity.h"
#include "system/LockFile.h"
#include "system/StartupId.h"
#include "system/Translation.h"
#include "system/UserFolders.h"
#include "system/UserSocket.h"

namespace {

constexpr char kLockSuffix[] = ".running";
// The descriptors the starter hands to the window side across exec.
constexpr char kHandedGuardVariable[] = "DUEDATEKEEPER_GUARD_FD";
// How long a later start waits for the running copy's answer: that copy may
// itself still be starting, on a loaded machine, or ending (its last save may
// wait for another program's lock).
constexpr auto kAnswerWait = std::chrono::seconds(10);

struct HeldLock {
    int fd = -1;
    std::string path;
};
struct Guard {
    // "<file>.running" beside the file (or in the runtime folder): one per
    // way the file is named.
    HeldLock byName;
    // In the runtime folder, named after the file's device and inode: one
    // for every hard link too.
    HeldLock byInode;
    // The socket name the copy listens on, written into each lock file.
    std::string listener;
};
// Held to the end of the process; the kernel lets it go with the process.
Guard g_guard;
// The listener name a HeldElsewhere claim found in the held lock file.
std::string g_foundListener;

std::string ErrorText(int error) {
    return std::strerror(error);
}

// A name no other user can foresee and take first: 128 random bits.
std::string NewListenerName() {
    unsigned char bytes[16] = {};
    if (getrandom(bytes, sizeof bytes, 0) != static_cast<ssize_t>(sizeof bytes)) return {};
    std::string name = "duedatekeeper-";
    for (unsigned char byte : bytes) {
        constexpr char kDigits[] = "0123456789abcdef";
        name += kDigits[byte >> 4];
        name += kDigits[byte & 15];
    }
    return name;
}

// The listener name the holder of a lock file wrote into it; empty when it
// has written none yet, or the text is not such a name.
std::string ListenerNameIn(int fd) {
    char text[64] = {};
    const ssize_t got = pread(fd, text, sizeof text - 1, 0);
    if (got <= 0) return {};
    std::string name(text, static_cast<size_t>(got));
    if (!name.empty() && name.back() == '\n') name.pop_back();
    const bool wellFormed =
        name.rfind("duedatekeeper-", 0) == 0 &&
        name.find_first_not_of("duedatekeeper-0123456789abcdef") == std::string::npos;
    return wellFormed ? name : std::string();
}

bool WriteListenerName(int fd, const std::string& name) {
    const std::string line = name + "\n";
    return ftruncate(fd, 0) == 0 &&
           pwrite(fd, line.data(), line.size(), 0) == static_cast<ssize_t>(line.size());
}

// The program's private folder in the user's runtime folder; empty when
// there is none that only the user can use.
std::string RuntimeFolder() {
    return ProgramFolder(UserFolder::Runtime, "duedatekeeper", FolderUse::Made);
}

enum class LockResult { Taken, Held, Failed };

// Opens and takes the lock at path; a lock file removed meanwhile by the copy
// that held it is opened again. Never a file another user made there.
LockResult TakeLockAt(const std::string& path, int& fd, int& error) {
    LockAttempt attempt = TakeLockFile(path, {.ownFileOnly = true, .waitMore = {}});
    switch (attempt.outcome) {
        case LockAttempt::Outcome::Taken:
            fd = attempt.file.Release();
            return LockResult::Taken;
        case LockAttempt::Outcome::Held:
            error = EWOULDBLOCK;
            g_foundListener = ListenerNameIn(attempt.file.Get());
            return LockResult::Held;
        case LockAttempt::Outcome::Failed:
            break;
    }
    error = attempt.error;
    return LockResult::Failed;
}

// The lock file in the runtime folder, for when the settings folder takes
// no new file; empty when there is no usable runtime folder.
std::string RuntimeLockPath(const std::string& identity) {
    const std::string runtime = RuntimeFolder();
    return runtime.empty() ? std::string()
                           : runtime + "/settings-" + PathDigest(identity) + kLockSuffix;
}

// The lock that every hard link of the settings file meets; empty when the
// file is not there yet (then it has no other link) or no runtime folder
// can take it.
std::string InodeLockPath(const std::string& identity) {
    struct stat info {};
    if (stat(identity.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return {};
    const std::string runtime = RuntimeFolder();
    if (runtime.empty()) return {};
    return runtime + "/file-" + std::to_string(info.st_dev) + "-" + std::to_string(info.st_ino) +
           kLockSuffix;
}

// The lock file beside the settings file, or nothing where the "file" is a
// device, a FIFO or a folder: nothing is ever made beside such a thing.
std::string BesideLockPath(const std::string& identity) {
    struct stat info {};
    if (stat(identity.c_str(), &info) == 0 && !S_ISREG(info.st_mode)) return {};
    return identity + kLockSuffix;
}

void LetGo(HeldLock& lock) {
    if (lock.fd < 0) return;
    const FileDescriptor held(lock.fd);
    RemoveHeldLockFile(held, lock.path);
    lock = {};
}

// The guard handed on by the starter, when it is the settings file's.
bool TakeOverHandedGuard(const std::string& identity) {
    const char* handed = std::getenv(kHandedGuardVariable);
    if (!handed) return false;
    const std::string text = handed;
    unsetenv(kHandedGuardVariable);
    const size_t comma = text.find(',');
    const int byName = std::atoi(text.c_str());
    const int byInode = comma == std::string::npos ? -1 : std::atoi(text.c_str() + comma + 1);
    if (byName < 3) return false;
    // The same open file holds the lock already: this only confirms it.
    auto confirm = [](int fd, const std::string& path, HeldLock& into) {
        if (fd < 3 || path.empty() || !StillNamed(fd, path) || flock(fd, LOCK_EX | LOCK_NB) != 0) {
            return false;
        }
        fcntl(fd, F_SETFD, FD_CLOEXEC);
        into = {fd, path};
        return true;
    };
    Guard guard;
    if (!confirm(byName, BesideLockPath(identity), guard.byName) &&
        !confirm(byName, RuntimeLockPath(identity), guard.byName)) {
        return false;
    }
    confirm(byInode, InodeLockPath(identity), guard.byInode);
    guard.listener = ListenerNameIn(byName);
    g_guard = guard;
    return true;
}

// Tells the copy that holds the guard of this start; true once it answered
// (its window is up). False when nothing of this user's listens, or the
// listener went without answering (its copy is ending).
bool HolderAnswered(std::chrono::steady_clock::time_point deadline) {
    // Another user's socket under the name is never told anything.
    const FileDescriptor holder = ConnectToUserSocket(g_foundListener);
    if (!holder.IsOpen()) return false;
    // This start's startup id, with which the copy raises its window.
    const std::string line = StartupIdOfThisStart() + "\n";
    (void)!write(holder.Get(), line.data(), line.size());
    pollfd answer{holder.Get(), POLLIN, 0};
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    char reply[4];
    return poll(&answer, 1, static_cast<int>(std::max<long>(left.count(), 1))) > 0 &&
           read(holder.Get(), reply, sizeof reply) > 0;
}

}  // namespace

CopyGuardClaim ClaimCopyGuard(const std::string& settingsPath) {
    const std::string identity = ResolvedFilePath(settingsPath);
    if (g_guard.byName.fd >= 0) return {CopyGuardOutcome::Claimed, {}};
    if (TakeOverHandedGuard(identity)) return {CopyGuardOutcome::Claimed, {}};

    int fd = -1;
    int error = ENODEV;
    std::string lockPath = BesideLockPath(identity);
    LockResult result = lockPath.empty() ? LockResult::Failed : TakeLockAt(lockPath, fd, error);
    if (result == LockResult::Failed) {
        // The settings folder takes no new file (or the settings file is no
        // file at all): the runtime folder then.
        const std::string beside = identity + kLockSuffix;
        lockPath = RuntimeLockPath(identity);
        if (lockPath.empty()) {
            const std::string why =
                error == ENODEV ? Tr("the settings file is not a regular file") : ErrorText(error);
            return {CopyGuardOutcome::Unavailable,
                    FillPlaceholders(Tr("The lock file %1 cannot be made (%2), and there is no "
                                        "private runtime folder (XDG_RUNTIME_DIR) to put it in"),
                                     {beside, why})};
        }
        result = TakeLockAt(lockPath, fd, error);
        if (result == LockResult::Failed) {
            return {CopyGuardOutcome::Unavailable,
                    FillPlaceholders(Tr("The lock file %1 cannot be made (%2)"),
                                     {lockPath, ErrorText(error)})};
        }
    }
    if (result == LockResult::Held) return {CopyGuardOutcome::HeldElsewhere, {}};
    Guard guard;
    guard.byName = {fd, lockPath};
    // Another name of the same file (a hard link) may be in use already.
    const std::string inodePath = InodeLockPath(identity);
    if (!inodePath.empty()) {
        int inodeFd = -1;
        switch (TakeLockAt(inodePath, inodeFd, error)) {
            case LockResult::Held:
                LetGo(guard.byName);
                return {CopyGuardOutcome::HeldElsewhere, {}};
            case LockResult::Taken:
                guard.byInode = {inodeFd, inodePath};
                break;
            case LockResult::Failed:
                break;
        }
    }
    guard.listener = NewListenerName();
    for (HeldLock* lock : {&guard.byName, &guard.byInode}) {
        if (lock->fd >= 0) WriteListenerName(lock->fd, guard.listener);
    }
    g_guard = guard;
    return {CopyGuardOutcome::Claimed, {}};
}

CopyGuardClaim ClaimCopyGuardOrTellHolder(const std::string& settingsPath) {
    const auto deadline = std::chrono::steady_clock::now() + kAnswerWait;
    for (;;) {
        CopyGuardClaim claim = ClaimCopyGuard(settingsPath);
        if (claim.outcome != CopyGuardOutcome::HeldElsewhere) return claim;
        if (HolderAnswered(deadline)) return {CopyGuardOutcome::Told, {}};
        if (std::chrono::steady_clock::now() >= deadline) {
            claim.problem = Tr("Another copy holds the settings file and does not answer");
            return claim;
        }
        // The copy that holds it is starting (not listening yet) or ending
        // (listening no more): it answers soon, or lets the guard go.
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
}

std::string GuardListenerName() {
    return g_guard.byName.fd >= 0 ? g_guard.listener : std::string();
}

void KeepCopyGuard() {
    for (HeldLock* lock : {&g_guard.byName, &g_guard.byInode}) {
        if (lock->fd < 0 || StillNamed(lock->fd, lock->path)) continue;
        // Removed or replaced under the running copy: the next start would
        // lock the new file and run beside this copy. Taken back at once,
        // with the same listener name in it.
        int fd = -1;
        int error = 0;
        if (TakeLockAt(lock->path, fd, error) != LockResult::Taken) continue;
        WriteListenerName(fd, g_guard.listener);
        close(lock->fd);
        lock->fd = fd;
    }
}

void HandGuardToNextProgram() {
    if (g_guard.byName.fd < 0) return;
    std::string handed = std::to_string(g_guard.byName.fd);
    fcntl(g_guard.byName.fd, F_SETFD, 0);
    if (g_guard.byInode.fd >= 0) {
        fcntl(g_guard.byInode.fd, F_SETFD, 0);
        handed += "," + std::to_string(g_guard.byInode.fd);
    }
    setenv(kHandedGuardVariable, handed.c_str(), 1);
}

void ReleaseCopyGuard() {
    LetGo(g_guard.byInode);
    LetGo(g_guard.byName);
    g_guard = {};
    unsetenv(kHandedGuardVariable);
}
