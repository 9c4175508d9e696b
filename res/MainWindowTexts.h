// What the main window says to the user: its questions, captions and the
// notification's title.
#pragma once

inline constexpr char EXIT_QUESTION[] =
    "Are you sure you want to exit?\n\nYour cards won't be checked again until the program is "
    "restarted.";
inline constexpr char CANCEL_QUESTION[] =
    "Are you sure you want to cancel?\n\nYou will lose any changes you have made since the "
    "program began.";
inline constexpr char NO_CARDS_QUESTION[] =
    "You have no credit cards yet. Would you\nlike to add some? (This is a good idea!)";
inline constexpr char CONFIRM_CAPTION[] = "Please confirm";
inline constexpr char NO_CARDS_CAPTION[] = "Warning";
inline constexpr char TRAY_ICON_FAILED[] = "Shell_NOtifyIcon failed";
inline constexpr char NOTIFICATION_TITLE[] = "Duedatekeeper";
