// Whether the window system tells a program where its windows are.
#pragma once

// False on a native Wayland display: there a window cannot place itself and
// GTK reports every position as 0,0, so a position read back means nothing.
// True on X11, XWayland included.
bool WindowPositionKnown();
