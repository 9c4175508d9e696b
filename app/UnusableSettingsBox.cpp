#include "app/UnusableSettingsBox.h"

#include <optional>
#include <string>

#include "platform/MessageBox.h"
#include "settings/IniFile.h"
#include "settings/SettingsProblemText.h"

void WarnIfSettingsUnusable(CWnd* owner) {
    // Otherwise the user would learn it only at Exit, after setting up cards
    // from scratch that cannot be saved.
    const std::optional<std::string> warning = UnusableSettingsWarning(theIniFile.Path());
    if (warning) ShowMessageBox(owner, *warning, nullptr, MB_OK | MB_ICONWARNING);
}
