#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>

#include "rules/DailyCheck.h"
#include "tests/common/TimeZoneTest.h"

namespace {

class DailyCheckTest : public TimeZoneTest {};

struct NextCheckCase {
    const char* what;
    int64_t now;
    int64_t target;
    int64_t intervalMs;
};

void ExpectNextChecks(const NextCheckCase* begin, const NextCheckCase* end) {
    for (const NextCheckCase* c = begin; c != end; ++c) {
        const DailyCheckTime next = NextDailyCheck(c->now);
        EXPECT_EQ(next.target, c->target) << c->what;
        EXPECT_EQ(next.intervalMs, c->intervalMs) << c->what;
    }
}

constexpr int64_t kHourMs = 3600 * 1000;
constexpr int64_t kMinuteMs = 60 * 1000;

TEST_F(DailyCheckTest, NextCheckIsAtTwoOnTheNextDay) {
    UseZone("UTC");
    const NextCheckCase cases[] = {
        {"armed at 01:30: not today", Utc(2024, 6, 5, 1, 30), Utc(2024, 6, 6, 2),
         24 * kHourMs + 30 * kMinuteMs},
        {"armed at 23:59", Utc(2024, 6, 5, 23, 59), Utc(2024, 6, 6, 2), 2 * kHourMs + kMinuteMs},
        {"fired at 02:00", Utc(2024, 6, 5, 2), Utc(2024, 6, 6, 2), 24 * kHourMs},
        {"over the year's end", Utc(2024, 12, 31, 12), Utc(2025, 1, 1, 2), 14 * kHourMs},
    };
    ExpectNextChecks(std::begin(cases), std::end(cases));
}

// On the nights of the changes the check comes at the first 02:00 the clock
// shows, or just after the jump over it.
TEST_F(DailyCheckTest, NightsOfTheDaylightSavingChanges) {
    UseZone("America/New_York");
    const NextCheckCase cases[] = {
        // 02:00 EST does not exist on March 10: the clocks go to 03:00 EDT.
        {"spring: fired at 02:00 the day before", Utc(2024, 3, 9, 7), Utc(2024, 3, 10, 7),
         24 * kHourMs},
        {"spring: armed at 01:00 EST on the night", Utc(2024, 3, 10, 6), Utc(2024, 3, 11, 6),
         24 * kHourMs},
        {"spring: armed at 01:30 on the night", Utc(2024, 3, 10, 6, 30), Utc(2024, 3, 11, 6),
         23 * kHourMs + 30 * kMinuteMs},
        {"autumn: fired at 02:00 EDT the day before", Utc(2024, 11, 2, 6), Utc(2024, 11, 3, 7),
         25 * kHourMs},
        {"autumn: the firing at 02:00 EST", Utc(2024, 11, 3, 7), Utc(2024, 11, 4, 7), 24 * kHourMs},
        // 24 hours on from 00:30 EDT is still November 3: not the same day.
        {"autumn: armed at 00:30 EDT on the night", Utc(2024, 11, 3, 4, 30), Utc(2024, 11, 4, 7),
         26 * kHourMs + 30 * kMinuteMs},
    };
    ExpectNextChecks(std::begin(cases), std::end(cases));
}

// A zone whose clocks jump at midnight: the check still comes at 02:00.
TEST_F(DailyCheckTest, ADayThatStartsWithAJump) {
    UseZone("America/Havana");  // 2024-03-10 00:00 CST became 01:00 CDT
    const NextCheckCase cases[] = {
        {"the day before", Utc(2024, 3, 9, 17), Utc(2024, 3, 10, 6), 13 * kHourMs},
    };
    ExpectNextChecks(std::begin(cases), std::end(cases));
}

}  // namespace
