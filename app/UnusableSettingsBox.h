// The start-up messages about the settings file, each shown once, before the
// cards are laid out from it: a file the program cannot use, a file it cannot
// save, and changes of the last session that could not be saved, offered for
// applying now.
#pragma once

#include <optional>
#include <string>

class CWnd;

void WarnIfSettingsUnusable(CWnd* owner);

// The notice a resident copy sends after a check when its settings cannot be
// saved now (path and reason), or nothing when they can.
std::optional<std::string> UnsaveableSettingsNotice();
