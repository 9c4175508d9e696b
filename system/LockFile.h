// A lock file: an flock on a file that stays in place, so that one process
// at a time goes on. The process that holds it removes the file when it is
// done; a later process that locked the file just before it went finds that
// the file it holds is no longer the one named so, and locks the new one.
// A process that dies lets its flock go with it, so a lock file it left is
// taken over by the next. The file is made with mode 0600 and never opened
// through a link (a planted link would make the program create its target).
#pragma once

#include <functional>
#include <string>

#include "system/FileDescriptor.h"

struct LockRules {
    // Refuse a file there that is not a regular file of this user's (for a
    // lock in a folder others can write): Failed with EPERM.
    bool ownFileOnly = false;
    // Called each time the lock is found held: waits a little and returns
    // true to try again, or returns false to give up (Held). None: Held at
    // once.
    std::function<bool()> waitMore;
};

struct LockAttempt {
    enum class Outcome { Taken, Held, Failed } outcome = Outcome::Failed;
    // Taken: the held lock, until it is closed. Held: the file another
    // process holds, open for reading what its holder wrote into it.
    FileDescriptor file;
    int error = 0;  // Failed: errno
};

LockAttempt TakeLockFile(const std::string& path, const LockRules& rules);

// Removes the lock file the caller holds through file, unless it was removed
// or replaced meanwhile.
void RemoveHeldLockFile(const FileDescriptor& file, const std::string& path);

// Removes the lock file at path when no process holds it now (never making
// one); whileHeld runs first, under the lock, for what only a holder may do.
void RemoveUnheldLockFile(const std::string& path, const std::function<void()>& whileHeld = {});
