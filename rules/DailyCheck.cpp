/*
 * Turns the current moment into that of the next check and the wait until then, using a plain 24
 * hours wherever local time gives no answer.
 */
#include "rules/DailyCheck.h"

#include <ctime>
#include <optional>

#include "system/LocalTime.h"

DailyCheckTime NextDailyCheck(int64_t now) {
    const DailyCheckTime fallback{now + 86400, 86400 * int64_t{1000}};
    std::tm day;
    if (!LocalTimeOf(now, day)) return fallback;  // no local date: again in a day
    day.tm_mday += 1;
    const std::optional<int64_t> target = FirstMomentAtOrAfter(day, 2, 0, 0);
    if (!target) return fallback;
    return {*target, (*target - now) * 1000};
}
