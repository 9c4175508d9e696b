// How often the program put each top-level window away, for the requests to
// be active that are repeated for a moment after they are made.
#pragma once

#include <wx/window.h>

// The program minimised or hid a top-level window: a request to be active
// still to come (from a modal window's close or a bringing back) is dropped.
// The window manager tells of a minimise only later, so the window does not
// count as minimised yet, and a request meanwhile would restore it.
void StopAskingToBeActive(wxWindow* topLevel);

// How often the program put the window away so far; a repeated request goes
// on only while this stays as it was at the first request.
unsigned TimesPutAway(wxWindow* topLevel);
