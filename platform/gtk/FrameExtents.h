// The size of the frame a window manager draws around a top-level window,
// learnt before the window is first shown.
#pragma once

#include <wx/toplevel.h>

// A window manager draws its frame only once the window is mapped, and until
// it says how large the frame is wxWidgets counts it as nothing: a window
// sized by its outer size before its first show then loses the frame's size
// from its client area, and a position set before the first show is lost.
// This asks the window manager for the frame's size (_NET_REQUEST_FRAME_EXTENTS)
// and waits for the answer for at most a second, so that the outer size and
// position set afterwards come out as asked. When no answer comes in time,
// the window's first show does not wait for one either, so that a frame
// learnt later is added around the client area. Does nothing when the frame is
// already known, off X11, or when no window manager that answers runs.
void LearnFrameExtents(wxTopLevelWindow* window);
