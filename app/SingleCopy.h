// The window side's part of one running copy per settings file (see
// app/CopyGuard.h): it takes the guard (or the one the starter handed on),
// listens for later starts, and brings the window up when one comes.
#pragma once

#include <string>

// Called first thing in the window side. False when another copy runs on the
// settings file: that copy's window has been brought up, as a press on its
// tray icon does, and this start ends with nothing shown and nothing written.
// True otherwise; when no place could take the guard, CopyGuardProblem()
// says why, and the program says so and ends instead of running unguarded.
bool BecomeTheOnlyCopyOfTheSettings();

// Why the guard could not be taken; empty when it was.
const std::string& CopyGuardProblem();
