// What the main window says to the user: its questions, captions and the
// notification's title, the line under cards out of sight.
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
// The line under TRAY_ICON_FAILED when no notification area runs at the start.
inline constexpr char TRAY_ICON_LATER[] =
    "No notification area is running, so the window is minimised instead of hidden. The icon "
    "appears as soon as a notification area starts.";
inline constexpr char NOTIFICATION_TITLE[] = "Duedatekeeper";
// Under a card area that scrolls: how many cards are out of sight (the
// second follows the count).
inline constexpr char ONE_CARD_OUT_OF_SIGHT[] = "1 card out of sight: scroll to see it";
inline constexpr char CARDS_OUT_OF_SIGHT[] = " cards out of sight: scroll to see them";
// Said once at start when the settings file holds closing or due days outside
// 1..31 (edited by hand): the introduction, then one line per card ("%1" the
// description, "%2" the stored day, "%3" the day it counts as), then the end.
inline constexpr char DAYS_OUT_OF_RANGE_INTRO[] =
    "The settings file holds days of the month outside 1 to 31:";
inline constexpr char CLOSING_DAY_OUT_OF_RANGE[] = "%1: closing day %2, counted as %3";
inline constexpr char DUE_DAY_OUT_OF_RANGE[] = "%1: due day %2, counted as %3";
inline constexpr char DAYS_OUT_OF_RANGE_END[] = "They stay so in the file until you edit the card.";
