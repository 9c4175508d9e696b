// When the daily check runs next: at 02:00 local time.
#pragma once

#include <cstdint>

struct DailyCheckTime {
    int64_t target = 0;      // seconds since 1970 (UTC)
    int64_t intervalMs = 0;  // from now to target, in milliseconds
};

// 02:00 on the calendar day of the moment 24 hours after now, never on the
// current day even before 02:00. The daylight saving flag is the one of that
// moment, so on the nights of a change the time library's normalisation
// decides the exact target.
DailyCheckTime NextDailyCheck(int64_t now);
