// Changes that the end of a run could not save to the settings file are kept
// in a recovery file of the user's state folder
// (${XDG_STATE_HOME:-~/.local/state}/duedatekeeper/), one per settings file,
// named after the file's identity, so that the next start can offer them.
#pragma once

#include <string>
#include <vector>

#include "settings/IniStore.h"

class IniFile;
class PrivateIniFile;

// The recovery file for the settings file at settingsPath; empty when the
// user has no state folder.
std::string RecoveryFilePath(const std::string& settingsPath);

// Adds every unsaved value of cache to the recovery file (written as the
// settings file is: in one atomic replacement). False, with the reason, when
// it could not be written.
IniWriteResult KeepUnsavedInRecoveryFile(const IniFile& cache, const std::string& settingsPath);

// The values the recovery file holds, in its order; none when there is none.
std::vector<IniWrite> RecoveredValues(const std::string& settingsPath);

// Removes the recovery file, once its values are saved or declined.
void RemoveRecoveryFile(const std::string& settingsPath);

// Puts the recovered values into the settings cache of file and saves them;
// the recovery file goes once they are in the settings file. False when the
// save failed: the values then stay unsaved in the cache, and the recovery
// file stays too.
bool ApplyRecoveredChanges(PrivateIniFile& file);
