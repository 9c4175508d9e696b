#include "system/LocalTime.h"

#include <cstdio>
#include <tuple>

#include "system/DatePattern.h"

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
    return FormatDate(LocalDatePattern(), local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
}

std::optional<int64_t> FirstMomentAtOrAfter(const std::tm& day, int hour, int minute, int second) {
    // Noon exists in every zone on every date; it also normalises the date.
    std::tm date{};
    date.tm_year = day.tm_year;
    date.tm_mon = day.tm_mon;
    date.tm_mday = day.tm_mday;
    date.tm_hour = 12;
    date.tm_isdst = -1;
    const std::optional<int64_t> noon = MakeLocalTime(date);
    if (!noon) return std::nullopt;
    const auto wanted = std::tie(date.tm_year, date.tm_mon, date.tm_mday, hour, minute, second);
    auto reached = [&](int64_t time) {
        std::tm local;
        if (!LocalTimeOf(time, local)) return true;
        return std::tie(local.tm_year, local.tm_mon, local.tm_mday, local.tm_hour, local.tm_min,
                        local.tm_sec) >= wanted;
    };
    // The readings move forward past any time of the day once; a day and a
    // half around noon holds the date whatever the zone's offsets do.
    int64_t before = *noon - 36 * 3600;
    int64_t after = *noon + 36 * 3600;
    if (reached(before) || !reached(after)) return std::nullopt;
    while (after - before > 1) {
        const int64_t middle = before + (after - before) / 2;
        (reached(middle) ? after : before) = middle;
    }
    return after;
}
