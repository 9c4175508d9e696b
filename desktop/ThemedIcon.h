// Whether the installed icon theme holds an application icon, so that a
// tray host can draw it by name (crisp at any size) instead of scaling one
// of the program's pixmaps.
#pragma once

#include <string>

// True when hicolor, the theme every other theme falls back to, holds NAME
// as an application icon in one of the XDG data folders.
bool IconThemeHolds(const std::string& name);
