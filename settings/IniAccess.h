// Typed access to the settings and the names of its sections and keys.
// All of these change only the cache (theIniFile); nothing is flushed.
#pragma once

#include <cstdint>

inline constexpr char INI_SECTION_SUMMARY[] = "Summary";
inline constexpr char INI_KEY_RUNTYPE[] = "RunType";
inline constexpr char INI_KEY_NCARDS[] = "NCards";
inline constexpr char INI_KEY_CARD_FORMAT[] = "Card%d";  // Card0, Card1, ...
inline constexpr char INI_KEY_X[] = "X";
inline constexpr char INI_KEY_Y[] = "Y";
// Keys of a card's own section, named by the card id in decimal.
inline constexpr char INI_KEY_DESCRIPTION[] = "Description";
inline constexpr char INI_KEY_CLOSING_DAY[] = "ClosingDay";
inline constexpr char INI_KEY_DUE_DAY[] = "DueDay";
inline constexpr char INI_KEY_LAST_PAID[] = "LastPaid";

// A number is read from its first 19 bytes (39 for a time): an optional '-'
// right before the first digit, then digits up to any other byte; beyond the
// type's range it gives the nearest limit. Any other text gives the default.
int32_t ReadIniInt(const char* section, const char* key, int32_t defaultValue);
void WriteIniInt(const char* section, const char* key, int32_t value);
int64_t ReadIniTime(const char* section, const char* key, int64_t defaultValue);
void WriteIniTime(const char* section, const char* key, int64_t value);

// The same on a given settings cache instead of theIniFile.
class IniFile;
int32_t ReadIniInt(IniFile& file, const char* section, const char* key, int32_t defaultValue);
void WriteIniInt(IniFile& file, const char* section, const char* key, int32_t value);
int64_t ReadIniTime(IniFile& file, const char* section, const char* key, int64_t defaultValue);
void WriteIniTime(IniFile& file, const char* section, const char* key, int64_t value);
