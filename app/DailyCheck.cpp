#include "app/DailyCheck.h"

#include <ctime>
#include <optional>
#include <tuple>

#include "system/LocalTime.h"

namespace {

constexpr int kCheckHour = 2;

// Whether the local reading of time is at or after kCheckHour:00 on the date
// of day (year, month, mday as the library gives them).
bool AtOrAfterCheckHour(int64_t time, const std::tm& day) {
    std::tm local;
    if (!LocalTimeOf(time, local)) return true;
    return std::tie(local.tm_year, local.tm_mon, local.tm_mday, local.tm_hour) >=
           std::tie(day.tm_year, day.tm_mon, day.tm_mday, kCheckHour);
}

}  // namespace

DailyCheckTime NextDailyCheck(int64_t now) {
    const DailyCheckTime fallback{now + 86400, 86400 * int64_t{1000}};
    std::tm day;
    if (!LocalTimeOf(now, day)) return fallback;  // no local date: again in a day
    // Noon of the next day exists in every zone; it normalises the date.
    day.tm_mday += 1;
    day.tm_hour = 12;
    day.tm_min = 0;
    day.tm_sec = 0;
    day.tm_isdst = -1;
    const std::optional<int64_t> noon = MakeLocalTime(day);
    if (!noon) return fallback;

    // The first second whose reading is 02:00 or later on that date. Read off
    // the clock rather than built from fields, so that a skipped or repeated
    // hour is never guessed: the readings before noon only move forward past
    // 02:00 once.
    int64_t before = *noon - 13 * 3600;  // the evening before or the small hours
    int64_t after = *noon;
    while (after - before > 1) {
        const int64_t middle = before + (after - before) / 2;
        (AtOrAfterCheckHour(middle, day) ? after : before) = middle;
    }
    return {after, (after - now) * 1000};
}
