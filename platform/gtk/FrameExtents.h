// The size of the frame a window manager draws around a top-level window,
// learnt before the window is first shown.
#pragma once

#include <wx/toplevel.h>

// A window manager draws its frame only once the window is mapped, and until
// it says how large the frame is wxWidgets counts it as nothing: a window
// sized by its outer size before its first show then loses the frame's size
// from its client area, and a position set before the first show is lost.
// So the window manager is asked for the frame's size
// (_NET_REQUEST_FRAME_EXTENTS) as soon as the window is made, and the answer
// is awaited only where the window's outer size is first needed: the window
// manager answers while the dialog's controls are made. The wait lasts at most
// a second; when no answer comes in time, the window's first show does not
// wait for one either, so that a frame learnt later is added around the
// client area. Both do nothing when the frame is already known, off X11, or
// when no window manager that answers runs.
void AskForFrameExtents(wxTopLevelWindow* window);
void AwaitFrameExtents(wxTopLevelWindow* window);
