// What the main window says to the user: its questions, captions and the
// notification's title, the line under cards out of sight, the tray's
// summary. In English; each is translated where it is shown.
#pragma once

#include "system/Translation.h"

inline constexpr char EXIT_QUESTION[] = TRANSLATABLE(
    "Are you sure you want to exit?\n\nYour cards won't be checked again until the program is "
    "restarted.");
inline constexpr char CANCEL_QUESTION[] = TRANSLATABLE(
    "Are you sure you want to cancel?\n\nYou will lose any changes you have made since the "
    "program began.");
inline constexpr char NO_CARDS_QUESTION[] = TRANSLATABLE(
    "You have no credit cards yet. Would you\nlike to add some? (This is a good idea!)");
inline constexpr char CONFIRM_CAPTION[] = TRANSLATABLE("Please confirm");
inline constexpr char NO_CARDS_CAPTION[] = TRANSLATABLE("Warning");
inline constexpr char TRAY_ICON_FAILED[] = TRANSLATABLE("Shell_NOtifyIcon failed");
// The line under TRAY_ICON_FAILED when no notification area runs at the start.
inline constexpr char TRAY_ICON_LATER[] = TRANSLATABLE(
    "No notification area is running, so the window is minimised instead of hidden. The icon "
    "appears as soon as a notification area starts.");
inline constexpr char NOTIFICATION_TITLE[] = "Duedatekeeper";
// Under a card area that scrolls: how many cards are out of sight ("%1":
// the count, 2 or more).
inline constexpr char ONE_CARD_OUT_OF_SIGHT[] =
    TRANSLATABLE("1 card out of sight: scroll to see it");
inline constexpr char CARDS_OUT_OF_SIGHT[] =
    TRANSLATABLE("%1 cards out of sight: scroll to see them");
// Said once at start when the settings file holds closing or due days outside
// 1..31 (edited by hand): the introduction, then one line per card ("%1" the
// description, "%2" the stored day, "%3" the day it counts as), then the end.
inline constexpr char DAYS_OUT_OF_RANGE_INTRO[] =
    TRANSLATABLE("The settings file holds days of the month outside 1 to 31:");
inline constexpr char CLOSING_DAY_OUT_OF_RANGE[] =
    TRANSLATABLE("%1: closing day %2, counted as %3");
inline constexpr char DUE_DAY_OUT_OF_RANGE[] = TRANSLATABLE("%1: due day %2, counted as %3");
inline constexpr char DAYS_OUT_OF_RANGE_END[] =
    TRANSLATABLE("They stay so in the file until you edit the card.");
// The tray's summary of the cards that need attention ("%1": the count, 2 or
// more).
inline constexpr char NO_CARD_NEEDS_ATTENTION[] = TRANSLATABLE("No card needs attention");
inline constexpr char ONE_CARD_NEEDS_ATTENTION[] = TRANSLATABLE("1 card needs attention");
inline constexpr char CARDS_NEED_ATTENTION[] = TRANSLATABLE("%1 cards need attention");
