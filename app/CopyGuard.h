// One running copy per settings file. Two copies on one file would give two
// new cards the same id, and the last to save would write over the other's
// changes.
//
// The guard is an flock on "<file>.running" beside the file a save replaces
// (a link's target), so every way of reaching one settings file meets at one
// lock whatever the environment of the start; where that folder cannot take
// a new file (a read-only mount), the lock lives in the user's runtime folder,
// named after the file's identity. The copy that holds it listens on an
// abstract Unix socket named after the lock file; a later start finds the lock
// held, tells that copy (which brings its window up) and ends. The lock file
// goes when its copy ends; one left by a copy that died is taken over by the
// next start. The starter takes the guard before any window system loads and
// hands it to the window side across exec.
#pragma once

#include <string>

enum class CopyGuardOutcome {
    Claimed,        // this process is the file's only copy now
    HeldElsewhere,  // another copy holds it: tell it, then end
    Unavailable,    // no place could take the lock: do not run
};

struct CopyGuardClaim {
    CopyGuardOutcome outcome = CopyGuardOutcome::Unavailable;
    std::string problem;  // Unavailable: why, for the user
};

// Takes the guard for the settings file at settingsPath, or finds it taken.
// Taking it again in the same process, or after exec with the guard handed
// on, succeeds.
CopyGuardClaim ClaimCopyGuard(const std::string& settingsPath);

// After a HeldElsewhere claim: tells the copy that holds the guard of this
// start and waits (a bounded time) for its answer, given once its window is up.
void TellGuardHolder();

// The abstract socket name (without its leading NUL) the holder listens on;
// empty when the guard is not held.
std::string GuardListenerName();

// Keeps the held guard open across exec, for the window side to take it over.
void HandGuardToNextProgram();

// Removes the lock file and lets the guard go; for the copy's end.
void ReleaseCopyGuard();
