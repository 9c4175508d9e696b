// One running copy per settings file. Two copies on one file would give two
// new cards the same id, and the last to save would write over the other's
// changes.
//
// The guard is an flock on "<file>.running" beside the file a save replaces
// (a link's target), so every way of reaching one settings file meets at one
// lock whatever the environment of the start; where that folder cannot take
// a new file (a read-only mount), or the settings "file" is a device or a
// FIFO, the lock lives in the user's runtime folder, named after the file's
// identity. A second lock there, named after the file's device and inode,
// meets the file's hard links. The copy that holds the guard listens on an
// abstract Unix socket whose random name it writes into its lock files; a
// later start finds the lock held, tells that copy (which brings its window
// up) and ends. The lock files go when their copy ends; one left by a copy
// that died is taken over by the next start, and one removed or replaced
// under a running copy is taken back by it. The starter takes the guard
// before any window system loads and hands it to the window side across exec.
#pragma once

#include <string>

enum class CopyGuardOutcome {
    Claimed,        // this process is the file's only copy now
    HeldElsewhere,  // another copy holds it
    Told,           // another copy holds it and was told of this start: end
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

// Takes the guard, or tells the copy that holds it of this start (Told, once
// its window is up). A copy that holds it but does not answer, because it is
// still starting or already ending, is waited for (a bounded time): the guard
// is taken as soon as it lets go. HeldElsewhere, with the reason, when the
// wait ran out.
CopyGuardClaim ClaimCopyGuardOrTellHolder(const std::string& settingsPath);

// The abstract socket name (without its leading NUL) the holder listens on;
// empty when the guard is not held.
std::string GuardListenerName();

// Takes back a lock file removed or replaced while the copy runs; called
// every second.
void KeepCopyGuard();

// Keeps the held guard open across exec, for the window side to take it over.
void HandGuardToNextProgram();

// Removes the lock file and lets the guard go; for the copy's end.
void ReleaseCopyGuard();
