// The last save of a run, when the process ends with no window left to ask
// the user (logout, SIGTERM, the display's end, or after the main window).
#pragma once

#include "settings/IniWriteResult.h"

class PrivateIniFile;

// Writes what is still unsaved, unless Cancel discarded it, and removes the
// store's lock file. A save that fails keeps the unsaved values in the
// recovery file for the next start; the result's error is then the line to
// tell the user, saying where they are kept. Either way there is no second try.
IniWriteResult SaveSettingsAtTheEnd(PrivateIniFile& file);
