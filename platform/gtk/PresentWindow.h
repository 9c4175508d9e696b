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

// The activation token a tray host hands over just before it activates the
// item (ProvideXdgActivationToken); the next PresentAsAsked uses it once.
void KeepActivationToken(const std::string& token);
