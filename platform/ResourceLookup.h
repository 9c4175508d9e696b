// The program's resources as the window layer looks them up by ID. Declared
// here and defined with the resources themselves in res/, so the layer needs
// nothing from the program above it.
#pragma once

#include <wx/iconbndl.h>

#include <cstdint>
#include <string>

#include "platform/WinTypes.h"

// The string with that ID; empty when there is none.
std::string LoadStringResource(UINT id);
// The icon with that ID at the usual sizes; an empty bundle when there is none.
wxIconBundle LoadIconResource(UINT id);
// The page inside the help file that shows the topic with that context
// number ("main-window.html"); empty when the help names no such topic.
std::string LoadHelpPageResource(uintptr_t context);
// The name the desktop knows the program by: its desktop entry's name
// without ".desktop", the Id of its tray item.
std::string LoadDesktopIdResource();
