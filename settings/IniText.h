// The settings file as text: finding a value in it and setting one, without
// touching any file. Lines: "[Section]" opens a section, "Key=Value" holds a
// key, ';' first makes a comment; every other line is kept and ignored.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Whether a name or a value can be written so that it reads back the same and
// adds no line, section or key to the file.
bool IsStorableSectionName(std::string_view name);
bool IsStorableKey(std::string_view key);
bool IsStorableValue(std::string_view value);

// The value of key in section, or nothing when the text does not hold it.
// Names match ignoring ASCII case; the first matching key wins.
std::optional<std::string> FindIniValue(std::string_view text, std::string_view section,
                                        std::string_view key);

// The text with key in section set to value, every other line byte for byte
// as it was; nothing when a name or the value cannot be stored. A new key goes
// after the last key of its section, a new section at the end of the text.
std::optional<std::string> SetIniValue(std::string_view text, std::string_view section,
                                       std::string_view key, std::string_view value);

struct IniValue {
    std::string section;
    std::string key;
    std::string value;
};
// Every key the text holds, as FindIniValue reads it, in the order of the text.
std::vector<IniValue> ListIniValues(std::string_view text);
