#include "settings/FinalSave.h"

#include <string>

#include "settings/IniFile.h"
#include "settings/IniStore.h"
#include "settings/RecoveryFile.h"
#include "settings/SessionRecovery.h"
#include "settings/SettingsProblemText.h"

IniWriteResult SaveSettingsAtTheEnd(PrivateIniFile& file) {
    // Nothing is left to draw, and the one try gets the whole wait.
    SetIniLockWaitHook(nullptr);
    const IniWriteResult saved = file.Flush();  // nothing to write once discarded
    // Saved, the run's changes leave the recovery file; unsaved, they stay.
    const IniWriteResult kept = KeepSessionChanges(file);
    if (!saved) {
        std::string line = UnsavedAtEndText(file.Path(), saved.error);
        line += kept.ok
                    ? "; they are kept in " + RecoveryFilePath(file.Path()) + " for the next start"
                    : "; they could not be kept either (" + kept.error + ")";
        file.m_discard = true;
        RemoveIniLockFile(file.Path());
        return {false, line};
    }
    RemoveIniLockFile(file.Path());
    return {true, {}};
}
