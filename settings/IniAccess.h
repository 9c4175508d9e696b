// Typed access to the settings; the sections, keys and defaults are in
// settings/SettingsTable.h.
// All of these change only the cache (theIniFile); nothing is flushed.
#pragma once

#include <cstdint>
#include <string>

#include "settings/SettingsTable.h"

// A number is read from its first 19 bytes (39 for a time): an optional '-'
// right before the first digit, then digits up to any other byte; beyond the
// type's range it gives the nearest limit. Any other text gives the default.
int32_t ReadIniInt(const char* section, const char* key, int32_t defaultValue);
void WriteIniInt(const char* section, const char* key, int32_t value);
int64_t ReadIniTime(const char* section, const char* key, int64_t defaultValue);
void WriteIniTime(const char* section, const char* key, int64_t value);

// A row of the settings table with a fixed section.
int32_t ReadIniInt(const IniSetting<int32_t>& setting);
void WriteIniInt(const IniSetting<int32_t>& setting, int32_t value);
// A row of a card's own section.
int32_t ReadIniInt(const std::string& cardSection, const IniSetting<int32_t>& setting);
void WriteIniInt(const std::string& cardSection, const IniSetting<int32_t>& setting, int32_t value);
int64_t ReadIniTime(const std::string& cardSection, const IniSetting<int64_t>& setting);
void WriteIniTime(const std::string& cardSection, const IniSetting<int64_t>& setting,
                  int64_t value);

// The same on a given settings cache instead of theIniFile.
class IniFile;
int32_t ReadIniInt(IniFile& file, const char* section, const char* key, int32_t defaultValue);
void WriteIniInt(IniFile& file, const char* section, const char* key, int32_t value);
int64_t ReadIniTime(IniFile& file, const char* section, const char* key, int64_t defaultValue);
void WriteIniTime(IniFile& file, const char* section, const char* key, int64_t value);
