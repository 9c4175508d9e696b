/*
 * Takes and removes lock files whose flock lasts as long as the open file description.
 * TakeLockFile tries without blocking, lets the caller decide about further tries, and after
 * winning checks that the path still names the locked file, or else starts again with a fresh
 * open. Removal also depends on that check, so a newer file under the same name is left alone.
 */
#include "system/LockFile.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "system/FileIdentity.h"

namespace {

LockAttempt Failed(int error) {
    LockAttempt attempt;
    attempt.outcome = LockAttempt::Outcome::Failed;
    attempt.error = error;
    return attempt;
}

}  // namespace

LockAttempt TakeLockFile(const std::string& path, const LockRules& rules) {
    for (;;) {
        FileDescriptor file(open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600));
        if (!file.IsOpen()) return Failed(errno);
        if (rules.ownFileOnly) {
            struct stat info {};
            // fstat asks about the file already open, so a change of the name in between cannot
            // alter the answer.
            if (fstat(file.Get(), &info) != 0 || !S_ISREG(info.st_mode) ||
                info.st_uid != geteuid()) {
                return Failed(EPERM);
            }
        }
        bool taken = false;
        for (;;) {
            if (flock(file.Get(), LOCK_EX | LOCK_NB) == 0) {
                taken = true;
                break;
            }
            if (errno == EINTR) continue;
            if (errno != EWOULDBLOCK) return Failed(errno);
            // Without waitMore there is one try. This loop has no pause of its own, so any delay
            // has to come from waitMore.
            if (!rules.waitMore || !rules.waitMore()) break;
        }
        if (!taken) {
            LockAttempt held;
            held.outcome = LockAttempt::Outcome::Held;
            // The descriptor is passed on open, but it holds no lock.
            held.file = std::move(file);
            return held;
        }
        // Taken on a file its holder removed meanwhile: that guards nothing.
        if (StillNamed(file.Get(), path)) {
            LockAttempt attempt;
            attempt.outcome = LockAttempt::Outcome::Taken;
            attempt.file = std::move(file);
            return attempt;
        }
    }
}

void RemoveHeldLockFile(const FileDescriptor& file, const std::string& path) {
    // Removed while still held: a process meanwhile either finds it held or
    // sees that the file it locked is no longer named so, and tries again.
    if (file.IsOpen() && StillNamed(file.Get(), path)) unlink(path.c_str());
}

void RemoveUnheldLockFile(const std::string& path, const std::function<void()>& whileHeld) {
    // Without O_CREAT a missing file stays missing and the function just returns.
    FileDescriptor file(open(path.c_str(), O_RDWR | O_CLOEXEC | O_NOFOLLOW));
    if (!file.IsOpen() || flock(file.Get(), LOCK_EX | LOCK_NB) != 0) return;
    if (!StillNamed(file.Get(), path)) return;
    // Runs before the unlink, while others that open this path still find the lock held.
    if (whileHeld) whileHeld();
    unlink(path.c_str());
}
