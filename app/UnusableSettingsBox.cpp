#include "app/UnusableSettingsBox.h"

#include <optional>
#include <string>
#include <vector>

#include "platform/MessageBox.h"
#include "platform/ResourceLookup.h"
#include "res/ResourceIds.h"
#include "settings/IniFile.h"
#include "settings/IniStore.h"
#include "settings/RecoveryFile.h"
#include "settings/SessionRecovery.h"
#include "settings/SettingsProblemText.h"
#include "system/Clock.h"
#include "system/Placeholders.h"

namespace {

// The string resource with "%1", "%2" and "%3" replaced.
std::string FormatString(unsigned id, const std::string& first, const std::string& second = {},
                         const std::string& third = {}) {
    return FillPlaceholders(LoadStringResource(id), {first, second, third});
}

// A file that cannot be read is never offered, and moved out of the way so
// that it is not met again at every start; the user learns where it went.
void ReportUnreadableRecoveryFile(CWnd* owner, const std::string& problem) {
    const std::string path = RecoveryFilePath(theIniFile.Path());
    const ResultOf<std::string> aside = MoveRecoveryFileAside(theIniFile.Path(), CurrentTime());
    if (aside) SetEarlierSessionChanges({});
    ShowMessageBox(owner,
                   aside ? FormatString(IDS_RECOVERY_MOVED_ASIDE, path, problem, aside.value)
                         : FormatString(IDS_RECOVERY_NOT_MOVED, path, problem, aside.error),
                   nullptr, MB_OK | MB_ICONWARNING);
}

void OfferRecoveredChanges(CWnd* owner) {
    const std::string path = theIniFile.Path();
    const ResultOf<RecoveredChanges> kept = ReadRecoveryFile(path);
    if (!kept) {
        ReportUnreadableRecoveryFile(owner, kept.error);
        return;
    }
    if (kept.value.empty()) {  // no recovery file
        SetEarlierSessionChanges({});
        return;
    }
    const std::vector<RecoveryStep> steps = PlanRecovery(path, kept.value);
    if (steps.empty()) {  // every change is in the settings file already
        RemoveRecoveryFile(path);
        SetEarlierSessionChanges({});
        return;
    }
    const std::string question = FormatString(IDS_RECOVERED_CHANGES, SettingsPathForUser(path),
                                              RecoveryStepsText(path, steps));
    switch (
        ShowMessageBox(owner, question, nullptr, MB_YESNO | MB_ICONQUESTION | MB_NOESCAPEANSWER)) {
        case IDYES:
            SetEarlierSessionChanges({});
            // A failed save keeps them unsaved in memory (Exit then offers
            // Retry) and in the recovery file.
            if (!ApplyRecoveredChanges(theIniFile, kept.value)) KeepSessionChanges(theIniFile);
            return;
        case IDNO:
            RemoveRecoveryFile(path);
            SetEarlierSessionChanges({});
            return;
        default:  // unanswered (Escape, a logout): asked again at the next start
            SetEarlierSessionChanges(kept.value);
            return;
    }
}

}  // namespace

void WarnIfSettingsUnusable(CWnd* owner) {
    // Otherwise the user would learn it only at Exit, after setting up cards
    // from scratch that cannot be saved.
    const std::optional<std::string> warning = UnusableSettingsWarning(theIniFile.Path());
    if (warning) {
        ShowMessageBox(owner, *warning, nullptr, MB_OK | MB_ICONWARNING);
        return;
    }
    const std::optional<std::string> writeProblem = IniFileWriteProblem(theIniFile.Path());
    if (writeProblem) {
        ShowMessageBox(owner,
                       FormatString(IDS_SETTINGS_NOT_WRITABLE,
                                    SettingsPathForUser(theIniFile.Path()), *writeProblem),
                       nullptr, MB_OK | MB_ICONWARNING);
    }
    OfferRecoveredChanges(owner);
}

std::optional<std::string> UnsaveableSettingsNotice() {
    const std::optional<std::string> problem = IniFileWriteProblem(theIniFile.Path());
    if (!problem) return std::nullopt;
    return FormatString(IDS_UNSAVEABLE_NOTICE, SettingsPathForUser(theIniFile.Path()), *problem);
}
