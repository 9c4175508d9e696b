#include "settings/SettingsProblemText.h"

#include <filesystem>

#include "settings/IniStore.h"
#include "settings/RecoveryFile.h"
#include "settings/SettingsTable.h"
#include "system/LocalTime.h"
#include "system/Translation.h"

namespace {

// The card's description where the section is a card's, so that the user
// knows which card a change is about.
std::string PlaceOf(const std::string& settingsPath, const RecoveredChange& change) {
    const std::optional<std::string> description =
        ReadIniFileValue(settingsPath, change.section, INI_KEY_DESCRIPTION);
    if (!description || description->empty()) return change.section;
    return *description + " (" + change.section + ")";
}

std::string ValueText(const std::string& key, const std::optional<std::string>& value) {
    if (!value) return Tr("none");
    if (key != INI_KEY_LAST_PAID) return "\"" + *value + "\"";
    char* end = nullptr;
    const long long time = std::strtoll(value->c_str(), &end, 10);
    if (end == value->c_str() || *end != '\0') return "\"" + *value + "\"";
    if (time == 0) return Tr("never");
    const std::string date = LocalDateText(time);
    return date.empty() ? *value : date;
}

// The reason a save failed, or a general one where the system gave none.
std::string ReasonText(const std::string& reason) {
    return reason.empty() ? Tr("unknown error") : reason;
}

}  // namespace

std::string SettingsPathForUser(const std::string& path) {
    std::error_code ignored;
    return std::filesystem::absolute(path, ignored).lexically_normal().string();
}

std::optional<std::string> UnusableSettingsWarning(const std::string& path) {
    std::optional<std::string> problem = IniFileProblem(path);
    if (!problem) return std::nullopt;
    return FillPlaceholders(Tr("The settings file\n%1\ncannot be used (%2).\n\nThe program starts "
                               "without the saved cards and settings, and changes will not be "
                               "saved."),
                            {SettingsPathForUser(path), *problem});
}

std::string UnsavedAtEndText(const std::string& path, const std::string& reason) {
    return FillPlaceholders(Tr("changes could not be saved to %1 (%2)"),
                            {SettingsPathForUser(path), ReasonText(reason)});
}

std::string UnsavedAtExitText(const std::string& path, const std::string& reason) {
    return FillPlaceholders(Tr("Your changes could not be saved to\n%1\n(%2).\n\nRetry to try "
                               "again, or Cancel to keep the program open."),
                            {SettingsPathForUser(path), ReasonText(reason)});
}

std::string RecoveryStepsText(const std::string& settingsPath,
                              const std::vector<RecoveryStep>& steps) {
    std::string applied;
    std::string leftOut;
    for (const RecoveryStep& step : steps) {
        const RecoveredChange& change = step.change;
        const std::string place = PlaceOf(settingsPath, change);
        const std::string now = ValueText(change.key, step.current);
        const std::string wanted = ValueText(change.key, change.value);
        if (step.changedSince) {
            // TRANSLATORS: a change left out: the card or section, the key, the
            // value now, the value when the change was made, the change's value.
            leftOut += "\n" + FillPlaceholders(Tr("%1, %2: %3 now, was %4, kept %5"),
                                               {place, change.key, now,
                                                ValueText(change.key, change.base), wanted});
        } else {
            // TRANSLATORS: a change to apply: the card or section, the key, the
            // value now, the change's value.
            applied +=
                (applied.empty() ? "" : "\n") +
                FillPlaceholders(Tr("%1, %2: %3 \u2192 %4"), {place, change.key, now, wanted});
        }
    }
    if (applied.empty()) applied = Tr("Nothing is left to apply.");
    if (leftOut.empty()) return applied;
    return applied + "\n\n" + Tr("Changed since, so left as it is now:") + leftOut;
}
