// Where the main window goes when a check is done or the user minimises it:
// in front when a card needs attention; otherwise out of the way, hidden
// while the notification-area icon can bring it back, else minimised, so
// that it is never hidden with no way back.
#pragma once

enum class WindowAction { Show, Hide, Minimise };

// Out of the way: Hide while the icon is there, else Minimise.
WindowAction DecideWindowPutAway(bool trayIcon);

// After a check of every card (the daily check, a wake, a clock change).
WindowAction DecideWindowAfterCheck(bool needsAttention, bool trayIcon);
