#include "app/DailyCheck.h"

#include <ctime>

#include "system/LocalTime.h"

DailyCheckTime NextDailyCheck(int64_t now) {
    std::tm local;
    if (!LocalTimeOf(now + 86400, local)) {
        // No local date a day from now: check again in a day.
        return {now + 86400, 86400 * int64_t{1000}};
    }
    local.tm_hour = 2;
    local.tm_min = 0;
    local.tm_sec = 0;
    DailyCheckTime next;
    next.target = MakeLocalTime(local).value_or(now + 86400);
    next.intervalMs = (next.target - now) * 1000;
    return next;
}
