// The moment a top-level window first reaches the screen.
#pragma once

#include <wx/toplevel.h>

#include <functional>

// Runs then once, on the main loop, when the window is first mapped (the
// display has made it visible: its first picture is being drawn). Work that
// the first picture does not need waits for this, so the window shows
// sooner. Never runs when the window goes before it is mapped.
void CallAfterFirstMap(wxTopLevelWindow* window, std::function<void()> then);
