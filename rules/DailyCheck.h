// When the daily check runs next: at 02:00 local time.
#pragma once

#include <cstdint>

struct DailyCheckTime {
    int64_t target = 0;      // seconds since 1970 (UTC)
    int64_t intervalMs = 0;  // from now to target, in milliseconds
};

// 02:00 on the calendar day after now's, never on the current day even before
// 02:00. On a night when the clocks jump over 02:00 it is the first moment
// the clock shows after the jump (03:00 summer time); on a night when 01:00 to
// 02:00 repeats it is the one 02:00 that follows.
DailyCheckTime NextDailyCheck(int64_t now);
