/*
 * Takes a startup id from the environment, checks that it can be one, and reads the time at its
 * end.
 */
#include "system/StartupId.h"

#include <algorithm>
#include <cstdlib>

namespace {

constexpr size_t kLongestId = 256;

}  // namespace

std::string UsableStartupId(const std::string& text) {
    if (text.empty() || text.size() > kLongestId) return {};
    const bool visible = std::all_of(text.begin(), text.end(), [](char c) {
        return static_cast<unsigned char>(c) > 0x20 && static_cast<unsigned char>(c) < 0x7F;
    });
    return visible ? text : std::string();
}

unsigned long StartupIdTime(const std::string& id) {
    // The last "_TIME" counts, and digits alone may follow it.
    const size_t mark = id.rfind("_TIME");
    if (mark == std::string::npos) return 0;
    const std::string digits = id.substr(mark + 5);
    // Ten digits are enough for 4294967295 and cannot overflow stoull, which would throw.
    if (digits.empty() || digits.size() > 10 ||
        !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        return 0;
    }
    // X11 times are 32 bits wide.
    const unsigned long long time = std::stoull(digits);
    return time <= 0xFFFFFFFFull ? static_cast<unsigned long>(time) : 0;
}

std::string StartupIdOfThisStart() {
    for (const char* name : {"XDG_ACTIVATION_TOKEN", "DESKTOP_STARTUP_ID"}) {
        const char* value = std::getenv(name);
        // The first variable that is not empty decides: if its id is unusable, the second is not
        // tried.
        if (value && *value) return UsableStartupId(value);
    }
    return {};
}
