#include "settings/SettingsProblemText.h"

#include <filesystem>

#include "settings/IniStore.h"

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
