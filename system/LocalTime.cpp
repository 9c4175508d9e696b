#include "system/LocalTime.h"

#include <cstdio>

static_assert(sizeof(std::time_t) == 8, "times are 64-bit counts of seconds");

bool LocalTimeOf(int64_t time, std::tm& out) {
    out = std::tm{};
    const std::time_t t = static_cast<std::time_t>(time);
    if (localtime_r(&t, &out) == nullptr) {
        out = std::tm{};
        return false;
    }
    return true;
}

std::optional<int64_t> MakeLocalTime(std::tm& fields) {
    // mktime answers -1 both for failure and for one second before 1970;
    // it leaves the fields alone when it fails, so a day of the week it
    // never writes tells the two apart.
    fields.tm_wday = -1;
    const std::time_t t = mktime(&fields);
    if (t == static_cast<std::time_t>(-1) && fields.tm_wday == -1) return std::nullopt;
    return static_cast<int64_t>(t);
}

std::string LocalDateText(int64_t time) {
    std::tm local;
    if (!LocalTimeOf(time, local)) return {};
    char text[64];
    const size_t length = std::strftime(text, sizeof text, "%m/%d/%Y", &local);
    return std::string(text, length);
}
