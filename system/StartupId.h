// The startup id a launcher hands a program it starts (DESKTOP_STARTUP_ID on
// X11, XDG_ACTIVATION_TOKEN on Wayland): a window manager with focus-stealing
// prevention (KWin) raises a window only for a request that carries it. A
// second start hands its own to the running copy, whose window comes up.
#pragma once

#include <string>

// The id if it can be one: 1 to 256 visible ASCII characters, no blanks
// (it comes from another process and ends up in an X11 message); else empty.
std::string UsableStartupId(const std::string& text);

// The X11 time of the user's action the id carries ("…_TIME<n>"), which a
// window raised for it presents with; 0 when it carries none.
unsigned long StartupIdTime(const std::string& id);

// This start's own id from its environment; empty when it has none.
std::string StartupIdOfThisStart();
