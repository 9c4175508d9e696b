#include "app/UnusableSettingsBox.h"

#include <optional>
#include <string>

#include "platform/MessageBox.h"
#include "platform/ResourceLookup.h"
#include "res/ResourceIds.h"
#include "settings/IniFile.h"
#include "settings/IniStore.h"
#include "settings/RecoveryFile.h"
#include "settings/SettingsProblemText.h"

namespace {

// The string resource with "%1" and "%2" replaced.
std::string FormatString(unsigned id, const std::string& first, const std::string& second = {}) {
    std::string text = LoadStringResource(id);
    for (const auto& [mark, value] : {std::pair{"%1", &first}, std::pair{"%2", &second}}) {
        const size_t at = text.find(mark);
        if (at != std::string::npos) text.replace(at, 2, *value);
    }
    return text;
}

void OfferRecoveredChanges(CWnd* owner) {
    if (RecoveredValues(theIniFile.Path()).empty()) return;
    const std::string question =
        FormatString(IDS_RECOVERED_CHANGES, SettingsPathForUser(theIniFile.Path()));
    if (ShowMessageBox(owner, question, nullptr, MB_YESNO | MB_ICONQUESTION) != IDYES) {
        RemoveRecoveryFile(theIniFile.Path());
        return;
    }
    // A failed save keeps them unsaved in memory: Exit then offers Retry.
    ApplyRecoveredChanges(theIniFile);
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
