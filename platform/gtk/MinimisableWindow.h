// A top-level dialog that the window manager lets the user minimise.
#pragma once

#include <wx/toplevel.h>

// GTK marks every dialog as one (_NET_WM_WINDOW_TYPE_DIALOG), and mutter
// offers minimise for normal windows only, whatever the window asks: a dialog
// that stands alone and has a minimise box is marked a normal window instead.
// Called before the window is first shown.
void MarkAsNormalWindow(wxTopLevelWindow* window);
