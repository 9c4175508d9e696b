// Changes a run could not save to the settings file (a failed save at its end)
// or has not saved yet (a resident copy killed, a crash, a power cut) are kept
// in a recovery file of the user's state folder
// (${XDG_STATE_HOME:-~/.local/state}/duedatekeeper/), one per settings file,
// named after the file's identity, so that the next start can offer them.
//
// Each change records the value the settings file held when it was made (its
// base): a change is applied only to a key still at its base, so a recovery
// file never writes over what another run saved since.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "settings/IniStore.h"
#include "system/Result.h"

class IniFile;
class PrivateIniFile;

struct RecoveredChange {
    std::string section;
    std::string key;
    std::string value;
    // What the settings file held; nothing when the key was not there.
    std::optional<std::string> base;
    // False for a file of the program's earlier versions, which kept no base.
    bool baseKnown = true;
    bool operator==(const RecoveredChange&) const = default;
};

// The changes a recovery file keeps; a file that exists holds at least one.
using RecoveredChanges = std::vector<RecoveredChange>;

// The recovery file for the settings file at settingsPath; empty when the
// user has no state folder.
std::string RecoveryFilePath(const std::string& settingsPath);

// The changes the recovery file of the settings file at settingsPath keeps
// now: none without a recovery file; failed, saying why, for one that is
// there but cannot be used. A file of the earlier form (the unsaved keys
// themselves, no bases) is read too, its changes with baseKnown false.
ResultOf<RecoveredChanges> ReadRecoveryFile(const std::string& settingsPath);

// Makes the recovery file hold exactly changes, in one atomic replacement;
// removes it when there are none. False, with the reason, when it could not
// be written.
IniWriteResult WriteRecoveryFile(const std::string& settingsPath,
                                 const std::vector<RecoveredChange>& changes);

// Every unsaved value of cache as a change. Its base is the one known changes
// holds for the same key, else what the settings file holds now (nothing is
// written to it before the run's end).
std::vector<RecoveredChange> UnsavedChanges(const IniFile& cache, const std::string& settingsPath,
                                            const std::vector<RecoveredChange>& known = {});

// Writes every unsaved value of cache to the recovery file (see
// UnsavedChanges). False, with the reason, when it could not be written.
IniWriteResult KeepUnsavedInRecoveryFile(const IniFile& cache, const std::string& settingsPath);

// Removes the recovery file, once its values are saved or declined.
void RemoveRecoveryFile(const std::string& settingsPath);

// Moves an unreadable recovery file out of the way, beside itself, so that it
// is neither offered again nor lost. Its new path, or why it could not be
// moved.
ResultOf<std::string> MoveRecoveryFileAside(const std::string& settingsPath, int64_t now);

// One kept change as the settings file stands now.
struct RecoveryStep {
    RecoveredChange change;
    std::optional<std::string> current;  // the settings file's value now
    // The file no longer holds the base: another run changed the key since,
    // and the change is not applied.
    bool changedSince = false;
};

// What applying changes would do to the settings file at settingsPath now:
// every change that would change a value, and every change left out because
// its key changed since. Changes already in the file are left out.
std::vector<RecoveryStep> PlanRecovery(const std::string& settingsPath,
                                       const std::vector<RecoveredChange>& changes);

// Puts the recovered changes whose keys are still at their base into the
// settings cache of file and saves them; the recovery file goes once they are
// in the settings file. False when the save failed: the values then stay
// unsaved in the cache, and the recovery file stays too.
bool ApplyRecoveredChanges(PrivateIniFile& file, const std::vector<RecoveredChange>& changes);
