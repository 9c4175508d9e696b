#include "settings/SessionRecovery.h"

#include <algorithm>
#include <utility>

#include "settings/AsciiCase.h"
#include "settings/IniFile.h"
#include "system/Translation.h"

namespace {

bool g_earlierKnown = false;
// An earlier session's changes the user has yet to answer.
std::vector<RecoveredChange> g_earlier;
// The run's changes as last kept: the bases they were made on.
std::vector<RecoveredChange> g_kept;

bool ChangesKey(const std::vector<RecoveredChange>& changes, const RecoveredChange& other) {
    return std::any_of(changes.begin(), changes.end(), [&](const RecoveredChange& change) {
        return EqualsIgnoringAsciiCase(change.section, other.section) &&
               EqualsIgnoringAsciiCase(change.key, other.key);
    });
}

}  // namespace

void SetEarlierSessionChanges(std::vector<RecoveredChange> changes) {
    g_earlier = std::move(changes);
    g_earlierKnown = true;
}

IniWriteResult KeepSessionChanges(const PrivateIniFile& file) {
    if (!g_earlierKnown) {
        ResultOf<RecoveredChanges> earlier = ReadRecoveryFile(file.Path());
        if (!earlier) {
            return {false, FillPlaceholders(Tr("The recovery file %1 cannot be read (%2)"),
                                            {RecoveryFilePath(file.Path()), earlier.error})};
        }
        SetEarlierSessionChanges(std::move(earlier.value));
    }
    std::vector<RecoveredChange> changes;
    if (!file.m_discard) changes = UnsavedChanges(file, file.Path(), g_kept);
    // The run's own value of a key supersedes an earlier session's, for good.
    std::erase_if(g_earlier, [&](const RecoveredChange& old) { return ChangesKey(changes, old); });
    std::vector<RecoveredChange> all = changes;
    all.insert(all.end(), g_earlier.begin(), g_earlier.end());
    const IniWriteResult written = WriteRecoveryFile(file.Path(), all);
    if (written) g_kept = std::move(changes);
    return written;
}
