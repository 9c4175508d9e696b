/*
 * Converts between the numbers callers use and the text the settings cache holds. The overloads
 * that take a settings row unpack it, those without an IniFile pass theIniFile on, and so every
 * read ends in ReadNumber and every write in SetEntry.
 */
#include "settings/IniAccess.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include "settings/IniFile.h"

namespace {

// Unlike isdigit, this accepts negative char values and does not depend on the locale.
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// The leading decimal number of text, saturated at the limits of T; nothing
// unless the text starts with a digit or with '-' and a digit.
template <typename T>
std::optional<T> LeadingNumber(std::string_view text) {
    bool negative = text.starts_with('-');
    if (negative) text.remove_prefix(1);
    if (text.empty() || !IsDigit(text.front())) return std::nullopt;
    using Magnitude = unsigned long long;
    // The negative range reaches one further than the positive: for int32_t the limit is
    // 2147483648 after a '-' and 2147483647 without.
    const Magnitude limit = negative ? Magnitude(std::numeric_limits<T>::max()) + 1
                                     : Magnitude(std::numeric_limits<T>::max());
    Magnitude magnitude = 0;
    for (char c : text) {
        if (!IsDigit(c)) break;
        Magnitude digit = static_cast<Magnitude>(c - '0');
        // The test comes before the multiplication, so nothing overflows. For int32_t, 214748364
        // followed by 7 gives exactly 2147483647, while followed by 8 it exceeds (2147483647 - 8)
        // / 10 = 214748363 and becomes the limit. Once there, further digits leave it there.
        magnitude = magnitude > (limit - digit) / 10 ? limit : magnitude * 10 + digit;
    }
    if (!negative) return static_cast<T>(magnitude);
    // The lowest value has no positive counterpart in T, so it is returned directly instead of
    // being negated.
    if (magnitude == limit) return std::numeric_limits<T>::min();
    return static_cast<T>(-static_cast<T>(magnitude));
}

// fieldSize counts the terminating NUL of the reader's field, so a longer
// value is cut to fieldSize - 1 bytes before it is converted.
template <typename T>
T ReadNumber(IniFile& file, const char* section, const char* key, T defaultValue,
             size_t fieldSize) {
    // With load set, FindEntry returns an entry even for a key the store lacks, so the pointer is
    // never null here.
    IniEntry* entry = file.GetSection(section)->FindEntry(key, true);
    // An absent key becomes empty text, which holds no number and so gives the default, just as a
    // key stored with an empty value does.
    std::string_view text = entry->m_present ? std::string_view(entry->m_value) : "";
    text = text.substr(0, std::min(text.size(), fieldSize - 1));
    return LeadingNumber<T>(text).value_or(defaultValue);
}

// Both sizes leave room for the longest number of their type: 11 characters for int32_t and 20 for
// int64_t, signs included.
constexpr size_t kIntFieldSize = 20;
constexpr size_t kTimeFieldSize = 40;

}  // namespace

int32_t ReadIniInt(IniFile& file, const char* section, const char* key, int32_t defaultValue) {
    return ReadNumber<int32_t>(file, section, key, defaultValue, kIntFieldSize);
}

void WriteIniInt(IniFile& file, const char* section, const char* key, int32_t value) {
    file.GetSection(section)->SetEntry(key, std::to_string(value).c_str());
}

int64_t ReadIniTime(IniFile& file, const char* section, const char* key, int64_t defaultValue) {
    return ReadNumber<int64_t>(file, section, key, defaultValue, kTimeFieldSize);
}

// Every 64-bit value is written whole, even past 14 characters, so that it
// reads back the same.
void WriteIniTime(IniFile& file, const char* section, const char* key, int64_t value) {
    file.GetSection(section)->SetEntry(key, std::to_string(value).c_str());
}

int32_t ReadIniInt(const char* section, const char* key, int32_t defaultValue) {
    return ReadIniInt(theIniFile, section, key, defaultValue);
}

void WriteIniInt(const char* section, const char* key, int32_t value) {
    WriteIniInt(theIniFile, section, key, value);
}

int64_t ReadIniTime(const char* section, const char* key, int64_t defaultValue) {
    return ReadIniTime(theIniFile, section, key, defaultValue);
}

void WriteIniTime(const char* section, const char* key, int64_t value) {
    WriteIniTime(theIniFile, section, key, value);
}

int32_t ReadIniInt(const IniSetting<int32_t>& setting) {
    return ReadIniInt(setting.section, setting.key, setting.defaultValue);
}

void WriteIniInt(const IniSetting<int32_t>& setting, int32_t value) {
    WriteIniInt(setting.section, setting.key, value);
}

// Only the key and the default come from the row; its own section is not used.
int32_t ReadIniInt(const std::string& cardSection, const IniSetting<int32_t>& setting) {
    return ReadIniInt(cardSection.c_str(), setting.key, setting.defaultValue);
}

void WriteIniInt(const std::string& cardSection, const IniSetting<int32_t>& setting,
                 int32_t value) {
    WriteIniInt(cardSection.c_str(), setting.key, value);
}

int64_t ReadIniTime(const std::string& cardSection, const IniSetting<int64_t>& setting) {
    return ReadIniTime(cardSection.c_str(), setting.key, setting.defaultValue);
}

void WriteIniTime(const std::string& cardSection, const IniSetting<int64_t>& setting,
                  int64_t value) {
    WriteIniTime(cardSection.c_str(), setting.key, value);
}
