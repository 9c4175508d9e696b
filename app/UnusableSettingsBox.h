// The start-up warning about a settings file the program cannot use, shown
// once, before the cards are laid out from it.
#pragma once

class CWnd;

void WarnIfSettingsUnusable(CWnd* owner);
