// Fuzzes the settings-file text: parse it, set one key, parse the result.
// The set value must read back, every other key must read as before, and only
// the key's own line may change (or new lines be added at one place).
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>
#include <utility>

#include "settings/AsciiCase.h"
#include "settings/IniText.h"

namespace {

using ValueMap = std::map<std::pair<std::string, std::string>, std::string>;

std::string Lowered(std::string name) {
    for (char& c : name) c = AsciiToLower(c);
    return name;
}

void Check(bool condition) {
    if (!condition) std::abort();
}

ValueMap ValuesOf(const std::string& text) {
    ValueMap values;
    for (IniValue& v : ListIniValues(text)) {
        bool inserted =
            values.emplace(std::make_pair(Lowered(v.section), Lowered(v.key)), v.value).second;
        Check(inserted);  // each key is listed once
    }
    return values;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider input(data, size);
    // Mostly names the text already holds, so that replacing is fuzzed too.
    const uint8_t pick = input.ConsumeIntegral<uint8_t>();
    std::string section = input.ConsumeRandomLengthString(24);
    std::string key = input.ConsumeRandomLengthString(24);
    std::string value = input.ConsumeRandomLengthString(64);
    const std::string text = input.ConsumeRemainingBytesAsString();

    const ValueMap before = ValuesOf(text);
    if (!before.empty() && pick % 4 != 0) {
        auto chosen = std::next(before.begin(), (pick / 4) % before.size());
        Check(FindIniValue(text, chosen->first.first, chosen->first.second) == chosen->second);
        section = chosen->first.first;
        if (pick % 4 != 1) key = chosen->first.second;
    }

    std::optional<std::string> updated = SetIniValue(text, section, key, value);
    bool storable = IsStorableSectionName(section) && IsStorableKey(key) && IsStorableValue(value);
    Check(updated.has_value() == storable);
    if (!updated) return 0;

    Check(FindIniValue(*updated, section, key) == value);
    ValueMap expected = before;
    expected[{Lowered(section), Lowered(key)}] = value;
    Check(ValuesOf(*updated) == expected);
    Check(SetIniValue(*updated, section, key, value) == *updated);

    // Old and new text differ in one stretch that holds no line break of the
    // old text: every other line stays byte for byte.
    size_t prefix = 0;
    while (prefix < text.size() && prefix < updated->size() && text[prefix] == (*updated)[prefix]) {
        ++prefix;
    }
    size_t suffix = 0;
    while (suffix < text.size() - prefix && suffix < updated->size() - prefix &&
           text[text.size() - 1 - suffix] == (*updated)[updated->size() - 1 - suffix]) {
        ++suffix;
    }
    std::string_view oldPart(text.data() + prefix, text.size() - prefix - suffix);
    Check(oldPart.find('\n') == std::string_view::npos);
    return 0;
}
