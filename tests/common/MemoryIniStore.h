// A settings store in memory for the cache's tests: it holds values by
// section and key (names matched ignoring ASCII case, as the file store
// does), records what the cache asks of it and can be made to refuse writes.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "settings/AsciiCase.h"
#include "settings/IniFile.h"

class MemoryIniStore : public IniFile {
public:
    void Put(const std::string& section, const std::string& key, const std::string& value) {
        m_values[Name(section, key)] = value;
    }
    // The stored value; empty when there is none.
    std::string Value(const std::string& section, const std::string& key) const {
        auto found = m_values.find(Name(section, key));
        return found != m_values.end() ? found->second : std::string();
    }

    int WriteString(const char* section, const char* key, const char* value) override {
        m_writes.push_back(std::string(section) + "/" + key + "=" + value);
        if (m_failWrites) return 0;
        Put(section, key, value);
        return 1;
    }

    int ReadString(const char* section, const char* key, const char* defaultValue, char* buffer,
                   int32_t size) override {
        m_readSizes.push_back(size);
        auto found = m_values.find(Name(section, key));
        std::string text = found != m_values.end() ? found->second : defaultValue;
        size_t count = std::min(text.size(), static_cast<size_t>(size) - 1);
        std::memcpy(buffer, text.data(), count);
        buffer[count] = '\0';
        return static_cast<int>(count);
    }

    std::map<std::pair<std::string, std::string>, std::string> m_values;
    std::vector<int32_t> m_readSizes;   // one per ReadString call
    std::vector<std::string> m_writes;  // "section/key=value", one per WriteString call
    bool m_failWrites = false;

private:
    static std::pair<std::string, std::string> Name(std::string section, std::string key) {
        for (char& c : section) c = AsciiToLower(c);
        for (char& c : key) c = AsciiToLower(c);
        return {section, key};
    }
};
