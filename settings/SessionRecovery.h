// The run's changes are kept safe until they are saved: while changes wait
// unsaved, the recovery file holds them (updated at each change), so that a
// crash, a kill or a power cut leaves them to be offered at the next start,
// as a failed save at the end does. Saved at Exit or discarded by Cancel,
// they leave the file. Changes of an earlier session whose offer the user
// left unanswered stay in it beside the run's own until answered.
#pragma once

#include <vector>

#include "settings/RecoveryFile.h"

class PrivateIniFile;

// The recovery file's changes of an earlier session that stay in it (none
// once the offer was answered, or when there was none). Until this is said,
// whatever the file holds at the first keep stays in it.
void SetEarlierSessionChanges(std::vector<RecoveredChange> changes);

// Makes the recovery file hold the run's unsaved changes of file (none once
// Cancel discarded them) and the earlier session's; removes it when nothing
// is left. False, with the reason, when it could not be written; an earlier
// recovery file that cannot be read is left alone, and false.
IniWriteResult KeepSessionChanges(const PrivateIniFile& file);
