// The window side of the program: everything from the start of the window
// system to its end. Its own executable's main calls it; so do test drivers
// that watch the real program from inside.
#pragma once

// Needs a display: without one it says so in one line on standard error and
// returns 1. In a Wayland session with XWayland it picks GTK's X11 backend
// unless the user chose one. Returns the process's exit code.
int RunWindowSide(int argc, char** argv);
