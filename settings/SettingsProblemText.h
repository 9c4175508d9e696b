// What the user is told when the settings file cannot be used or written:
// the texts only, built without any window, so that the window side and the
// end of the process show the same path and reason.
#pragma once

#include <optional>
#include <string>
#include <vector>

struct RecoveryStep;

// The file's absolute path as shown to the user.
std::string SettingsPathForUser(const std::string& path);

// The start-up warning for a settings file the program cannot use (not
// readable, not text, not a regular file, too large, a broken link), or
// nothing when the file can be used or does not exist yet.
std::optional<std::string> UnusableSettingsWarning(const std::string& path);

// The line for the standard error (without the program's name before it)
// when the changes of a run could not be saved at its end, with no window
// left to ask the user.
std::string UnsavedAtEndText(const std::string& path, const std::string& reason);

// What applying kept changes would do, one line per change ("Travel
// rewards (65), LastPaid: never → 03/05/2024"), and then the changes left out
// because their key changed since, each with the value it has now.
std::string RecoveryStepsText(const std::string& settingsPath,
                              const std::vector<RecoveryStep>& steps);

// The message box at Exit when the changes could not be saved: the path, the
// reason, and what Retry and Cancel do.
std::string UnsavedAtExitText(const std::string& path, const std::string& reason);
