// The running copy's side of "one copy at a time": it listens on an abstract
// Unix socket, and a later start that connects is taken as someone starting
// the program again. The caller decides the name (and holds whatever lock
// makes the name its own); being abstract, the socket leaves no file and goes
// with the process.
#pragma once

#include <functional>
#include <string>

// Listens on the abstract socket name (without its leading NUL). From then
// on onAnotherStart runs on the thread of the GLib main loop (once it runs)
// for each connection from the same user, which is answered once it returns
// true (false: the copy is ending, and the start is left to wait for it).
// It gets the startup id the later start sent as its first line (see
// system/StartupId.h), empty when none came or it was not a usable one.
// False when the socket cannot be made (then later starts are not told).
bool ListenForLaterStarts(const std::string& name,
                          std::function<bool(const std::string& startupId)> onAnotherStart);

// Runs keep every second on the GLib main loop: the caller's check that it
// still holds what makes the name its own.
void KeepNameEverySecond(std::function<void()> keep);

// The copy is ending and its loop answers no more: later starts are refused
// at once (and wait for the copy to end) instead of waiting for an answer.
void StopListeningForLaterStarts();
