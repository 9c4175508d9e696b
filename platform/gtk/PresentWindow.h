// Brings a window in front as the answer to the user's own request (a press
// on the tray icon, its menu, the notification, a second start). KWin's
// focus-stealing prevention only marks a window as demanding attention
// unless the request carries the user's time (X11) or an activation token.
#pragma once

#include <string>

class wxTopLevelWindow;

// Presents window with startupId (a second start's, see system/StartupId.h)
// or, without one, with the token a tray host handed over for this press;
// on X11 with the time the id carries, else the server's time of now, which
// follows the user's press.
void PresentAsAsked(wxTopLevelWindow* window, const std::string& startupId);

// Presents window as the follow-up of the user's last action (a dialog over
// it closed, a click on a window a dialog disables): on X11 with the server's
// time of now.
void PresentNow(wxTopLevelWindow* window);

// A window manager that lags behind (a loaded machine) may hand the focus
// elsewhere after a request to present window, as it falls back from a
// window just hidden. Asks again with PresentNow for a moment, until window
// is active, is put away by the program, or a modal window opens over it.
void AskAgainUntilActive(wxTopLevelWindow* window);

// The activation token a tray host hands over just before it activates the
// item (ProvideXdgActivationToken); the next PresentAsAsked uses it once.
void KeepActivationToken(const std::string& token);
