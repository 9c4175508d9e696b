#include "settings/SettingsProblemText.h"

#include <filesystem>

#include "settings/IniStore.h"
#include "settings/RecoveryFile.h"
#include "settings/SettingsTable.h"
#include "system/LocalTime.h"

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
    if (!value) return "none";
    if (key != INI_KEY_LAST_PAID) return "\"" + *value + "\"";
    char* end = nullptr;
    const long long time = std::strtoll(value->c_str(), &end, 10);
    if (end == value->c_str() || *end != '\0') return "\"" + *value + "\"";
    if (time == 0) return "never";
    const std::string date = LocalDateText(time);
    return date.empty() ? *value : date;
}

}  // namespace

std::string SettingsPathForUser(const std::string& path) {
    std::error_code ignored;
    return std::filesystem::absolute(path, ignored).lexically_normal().string();
}

std::optional<std::string> UnusableSettingsWarning(const std::string& path) {
    std::optional<std::string> problem = IniFileProblem(path);
    if (!problem) return std::nullopt;
    return "The settings file\n" + SettingsPathForUser(path) + "\ncannot be used (" + *problem +
           ").\n\nThe program starts without the saved cards and settings, and changes will not "
           "be saved.";
}

std::string UnsavedAtEndText(const std::string& path, const std::string& reason) {
    return "changes could not be saved to " + SettingsPathForUser(path) + " (" +
           (reason.empty() ? std::string("unknown error") : reason) + ")";
}

std::string UnsavedAtExitText(const std::string& path, const std::string& reason) {
    return "Your changes could not be saved to\n" + SettingsPathForUser(path) + "\n(" +
           (reason.empty() ? std::string("unknown error") : reason) +
           ").\n\nRetry to try again, or Cancel to keep the program open.";
}

std::string RecoveryStepsText(const std::string& settingsPath,
                              const std::vector<RecoveryStep>& steps) {
    std::string applied;
    std::string leftOut;
    for (const RecoveryStep& step : steps) {
        const RecoveredChange& change = step.change;
        const std::string head = PlaceOf(settingsPath, change) + ", " + change.key + ": ";
        if (step.changedSince) {
            leftOut += "\n" + head + ValueText(change.key, step.current) + " now, was " +
                       ValueText(change.key, change.base) + ", kept " +
                       ValueText(change.key, change.value);
        } else {
            applied += (applied.empty() ? "" : "\n") + head + ValueText(change.key, step.current) +
                       " \u2192 " + ValueText(change.key, change.value);
        }
    }
    if (applied.empty()) applied = "Nothing is left to apply.";
    if (leftOut.empty()) return applied;
    return applied + "\n\nChanged since, so left as it is now:" + leftOut;
}
