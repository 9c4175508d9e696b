// Keys a dialog sees before any of its controls. wxWidgets lets a control
// keep some keys from the dialog's key hook: a list takes Enter as a double
// click on its selected entry and then presses the window's default button.
#pragma once

#include <functional>

class wxWindow;

// Calls onKey with the wxWidgets key code of Enter, Home, End, Page Up and
// Page Down pressed without modifiers anywhere in the top-level window,
// before the focused control gets them; when onKey returns true the key ends
// there. Other keys are left alone.
void OnKeysBeforeControls(wxWindow* topLevel, std::function<bool(int keyCode)> onKey);
