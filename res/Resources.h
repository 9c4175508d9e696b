// The program's resources: dialog templates (res/DialogTemplates.cpp), the
// string table and the application icon, by their resource IDs.
#pragma once

#include <wx/iconbndl.h>

#include <string>

#include "platform/WinTypes.h"
#include "res/ResourceIds.h"

// The string with that ID; empty when there is none.
std::string LoadStringResource(UINT id);
// The icon with that ID at the usual sizes; an empty bundle when there is none.
wxIconBundle LoadIconResource(UINT id);
