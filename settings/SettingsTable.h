// Every value the program keeps in the settings file: its section, its key
// and what it reads as when the file holds none (or nothing readable). The
// list's own values sit in "Summary"; each card has a section of its own,
// named by its id in decimal, and its rows leave the section to the caller.
#pragma once

#include <cstdint>

#include "settings/RunSettings.h"

inline constexpr char INI_SECTION_SUMMARY[] = "Summary";
inline constexpr char INI_KEY_RUNTYPE[] = "RunType";
inline constexpr char INI_KEY_NCARDS[] = "NCards";
inline constexpr char INI_KEY_CARD_PREFIX[] = "Card";  // Card0, Card1, ...
inline constexpr char INI_KEY_X[] = "X";
inline constexpr char INI_KEY_Y[] = "Y";
// Keys of a card's own section.
inline constexpr char INI_KEY_DESCRIPTION[] = "Description";
inline constexpr char INI_KEY_CLOSING_DAY[] = "ClosingDay";
inline constexpr char INI_KEY_DUE_DAY[] = "DueDay";
inline constexpr char INI_KEY_LAST_PAID[] = "LastPaid";

template <typename T>
struct IniSetting {
    const char* section;  // null: the card's own section, given by the caller
    const char* key;
    T defaultValue;
};

inline constexpr IniSetting<int32_t> RUN_TYPE_SETTING{INI_SECTION_SUMMARY, INI_KEY_RUNTYPE,
                                                      DEFAULT_RUNTYPE};
inline constexpr IniSetting<int32_t> CARD_COUNT_SETTING{INI_SECTION_SUMMARY, INI_KEY_NCARDS, 0};
// The id of the card in place n of the list, under the key INI_KEY_CARD_PREFIX
// followed by n; -1 is no card.
inline constexpr IniSetting<int32_t> CARD_SLOT_SETTING{INI_SECTION_SUMMARY, INI_KEY_CARD_PREFIX,
                                                       -1};
// The main window's last position; -1 is none.
inline constexpr IniSetting<int32_t> WINDOW_X_SETTING{INI_SECTION_SUMMARY, INI_KEY_X, -1};
inline constexpr IniSetting<int32_t> WINDOW_Y_SETTING{INI_SECTION_SUMMARY, INI_KEY_Y, -1};
inline constexpr IniSetting<int32_t> CLOSING_DAY_SETTING{nullptr, INI_KEY_CLOSING_DAY, 1};
inline constexpr IniSetting<int32_t> DUE_DAY_SETTING{nullptr, INI_KEY_DUE_DAY, 1};
inline constexpr IniSetting<int64_t> LAST_PAID_SETTING{nullptr, INI_KEY_LAST_PAID, 0};  // never
