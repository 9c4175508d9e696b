/*
 * Ties the settings cache to one file on disk: reads go through m_reader and writes through the
 * store functions, both on m_path. Names and values pass through TextOrEmpty before they reach
 * either. GetIniSection works on the one global instance, theIniFile.
 */
#include <algorithm>
#include <cstring>
#include <optional>
#include <string_view>

#include "settings/IniFile.h"
#include "settings/IniStore.h"
#include "settings/TextOrEmpty.h"

PrivateIniFile theIniFile("./Duedatekeeper.ini");

IniSection* GetIniSection(const char* name) {
    return theIniFile.GetSection(name);
}

PrivateIniFile::PrivateIniFile(const char* path)
    : m_path(TextOrEmpty(path)), m_reader(std::make_unique<IniFileReader>(m_path)) {}

PrivateIniFile::~PrivateIniFile() {
    // The flush comes before Clear, because unsaved values live in the cache's own entries.
    Flush();
    Clear();
}

int PrivateIniFile::WriteString(const char* section, const char* key, const char* value) {
    // Like the profile call, nonzero or zero; a flush tells why.
    return WriteIniFileValue(m_path, TextOrEmpty(section), TextOrEmpty(key), TextOrEmpty(value)).ok
               ? 1
               : 0;
}

int PrivateIniFile::ReadString(const char* section, const char* key, const char* defaultValue,
                               char* buffer, int32_t size) {
    // A size of 0 would make size - 1 below wrap to a huge count.
    if (!buffer || size <= 0) return 0;
    std::optional<std::string> value = m_reader->Read(TextOrEmpty(section), TextOrEmpty(key));
    // A key stored with an empty value counts as found; the default serves only when Read returns
    // nothing.
    std::string_view text = value ? std::string_view(*value) : TextOrEmpty(defaultValue);
    // Like the profile call: at most size - 1 bytes, always terminated.
    size_t count = std::min(text.size(), static_cast<size_t>(size) - 1);
    // With size 4 and the value 12345, 123 is copied and 3 returned.
    std::memcpy(buffer, text.data(), count);
    buffer[count] = '\0';
    return static_cast<int>(count);
}

IniWriteResult PrivateIniFile::WriteStrings(std::vector<IniPendingWrite>& writes) {
    std::vector<IniWrite> values;
    values.reserve(writes.size());
    for (const IniPendingWrite& write : writes) {
        values.push_back(
            {TextOrEmpty(write.section), TextOrEmpty(write.key), TextOrEmpty(write.value)});
    }
    std::vector<bool> saved;
    IniWriteResult result = WriteIniFileValues(m_path, values, saved);
    // values was built in the order of writes, so index i means the same write in both.
    for (size_t i = 0; i < writes.size(); ++i) writes[i].saved = saved[i];
    return result;
}

void PrivateIniFile::ForgetStoreState() {
    m_reader->Forget();
}
