#include <algorithm>
#include <cstring>
#include <optional>
#include <string_view>

#include "settings/IniFile.h"
#include "settings/IniStore.h"

PrivateIniFile theIniFile("./Duedatekeeper.ini");

IniSection* GetIniSection(const char* name) {
    return theIniFile.GetSection(name);
}

namespace {
const char* TextOrEmpty(const char* text) {
    return text ? text : "";
}
}  // namespace

PrivateIniFile::PrivateIniFile(const char* path) : m_path(TextOrEmpty(path)) {}

PrivateIniFile::~PrivateIniFile() {
    Flush();
    Clear();
}

int PrivateIniFile::WriteString(const char* section, const char* key, const char* value) {
    IniWriteResult result =
        WriteIniFileValue(m_path, TextOrEmpty(section), TextOrEmpty(key), TextOrEmpty(value));
    if (!result.ok) m_lastWriteError = result.error;
    return result.ok ? 1 : 0;
}

int PrivateIniFile::ReadString(const char* section, const char* key, const char* defaultValue,
                               char* buffer, int32_t size) {
    if (!buffer || size <= 0) return 0;
    std::optional<std::string> value =
        ReadIniFileValue(m_path, TextOrEmpty(section), TextOrEmpty(key));
    std::string_view text = value ? std::string_view(*value) : TextOrEmpty(defaultValue);
    // Like the profile call: at most size - 1 bytes, always terminated.
    size_t count = std::min(text.size(), static_cast<size_t>(size) - 1);
    std::memcpy(buffer, text.data(), count);
    buffer[count] = '\0';
    return static_cast<int>(count);
}
