// The last save of a run, when the process ends with no window left to ask
// the user (logout, SIGTERM, the display's end, or after the main window).
#pragma once

class PrivateIniFile;

// Writes what is still unsaved, unless Cancel discarded it, and removes the
// store's lock file. A save that fails keeps the unsaved values in the
// recovery file for the next start and says so in one line on standard error;
// false then. Either way there is no second try.
bool SaveSettingsAtTheEnd(PrivateIniFile& file);
