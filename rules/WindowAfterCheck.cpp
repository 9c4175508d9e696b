/*
 * Chooses the window's action after a check, falling back on the put-away choice when no card
 * needs attention.
 */
#include "rules/WindowAfterCheck.h"

WindowAction DecideWindowPutAway(bool trayIcon) {
    return trayIcon ? WindowAction::Hide : WindowAction::Minimise;
}

WindowAction DecideWindowAfterCheck(bool needsAttention, bool trayIcon) {
    return needsAttention ? WindowAction::Show : DecideWindowPutAway(trayIcon);
}
