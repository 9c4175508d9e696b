#include <gtest/gtest.h>

#include <iterator>

#include "rules/DailyCheck.h"
#include "system/WallClockDeadline.h"
#include "tests/common/TimeZoneTest.h"

namespace {

class WallClockDeadlineTest : public TimeZoneTest {};

struct WakeCase {
    const char* what;
    int64_t now;  // when the machine wakes or the clock is set
    bool dueNow;
};

// The daily check armed at armedAt (in the zone in force) against wakes and
// clock sets at several moments: due from its target on, never before, and
// waiting for the very same target otherwise.
void ExpectWakes(int64_t armedAt, int64_t expectedTarget, const WakeCase* begin,
                 const WakeCase* end) {
    const WallClockDeadline armed = DeadlineAt(NextDailyCheck(armedAt).target, armedAt);
    ASSERT_EQ(armed.target, expectedTarget);
    for (const WakeCase* c = begin; c != end; ++c) {
        const DeadlineDecision decision = DecideDeadline(armed, c->now);
        EXPECT_EQ(decision.dueNow, c->dueNow) << c->what;
        EXPECT_EQ(decision.deadline.target, armed.target) << c->what;
    }
}

TEST_F(WallClockDeadlineTest, DueFromTheArmedTwoOClockOn) {
    UseZone("UTC");
    const WakeCase cases[] = {
        {"wake the evening before", Utc(2024, 3, 5, 23), false},
        {"wake a second before 02:00", Utc(2024, 3, 6, 1, 59) + 59, false},
        {"wake at 02:00", Utc(2024, 3, 6, 2), true},
        {"slept through 02:00, wake at 08:00", Utc(2024, 3, 6, 8), true},
        {"clock set days ahead", Utc(2024, 3, 9, 12), true},
        {"clock set back, still after the arming", Utc(2024, 3, 5, 10, 30), false},
    };
    ExpectWakes(Utc(2024, 3, 5, 10), Utc(2024, 3, 6, 2), std::begin(cases), std::end(cases));
}

// On the night daylight saving ends 01:00 to 01:59 comes twice; the check
// armed for 02:00 EST fires on neither, only an hour after the second.
TEST_F(WallClockDeadlineTest, AutumnNightRepeatsAnHourWithoutFiringEarly) {
    UseZone("America/New_York");
    const WakeCase cases[] = {
        {"01:30 EDT", Utc(2024, 11, 3, 5, 30), false},
        {"01:30 EST, the same reading again", Utc(2024, 11, 3, 6, 30), false},
        {"02:00 EST", Utc(2024, 11, 3, 7), true},
        {"slept to 07:00 EST", Utc(2024, 11, 3, 12), true},
    };
    ExpectWakes(Utc(2024, 11, 2, 14), Utc(2024, 11, 3, 7), std::begin(cases), std::end(cases));
}

// On the night daylight saving begins the hour 02:00-03:00 does not exist:
// the check is armed for 03:00 EDT, the first moment after the jump.
TEST_F(WallClockDeadlineTest, SpringNightDecidesByTheArmedInstant) {
    UseZone("America/New_York");
    const WakeCase cases[] = {
        {"01:00 EST", Utc(2024, 3, 10, 6), false},
        {"01:59 EST", Utc(2024, 3, 10, 6, 59), false},
        {"03:00 EDT, after the jump", Utc(2024, 3, 10, 7), true},
    };
    ExpectWakes(Utc(2024, 3, 9, 14), Utc(2024, 3, 10, 7), std::begin(cases), std::end(cases));
}

// A clock set back before the moment the check was armed: the check moves to
// 02:00 on the day after the new date, read on the clock as it is now; set
// forward past it, the check is due at once (and is then armed from there).
TEST_F(WallClockDeadlineTest, AClockSetEitherWayGivesTheNextTwoOClockOnTheNewClock) {
    struct Case {
        const char* what;
        const char* zone;
        int64_t armedAt;
        int64_t now;
        bool dueNow;
        int64_t target;
    };
    const Case cases[] = {
        {"a year back", "UTC", Utc(2025, 6, 5, 10), Utc(2024, 6, 5, 10), false, Utc(2024, 6, 6, 2)},
        {"a day back, before 02:00", "UTC", Utc(2024, 6, 5, 10), Utc(2024, 6, 4, 1), false,
         Utc(2024, 6, 5, 2)},
        {"an hour back on the same day", "UTC", Utc(2024, 6, 5, 10), Utc(2024, 6, 5, 9), false,
         Utc(2024, 6, 6, 2)},
        {"a year forward", "UTC", Utc(2024, 6, 5, 10), Utc(2025, 6, 5, 10), true,
         Utc(2024, 6, 6, 2)},
        {"back into the spring-forward night", "America/New_York", Utc(2024, 6, 5, 14),
         Utc(2024, 3, 9, 14), false, Utc(2024, 3, 10, 7)},
        {"back a year in New York", "America/New_York", Utc(2025, 1, 10, 14), Utc(2024, 1, 10, 14),
         false, Utc(2024, 1, 11, 7)},
    };
    for (const Case& c : cases) {
        UseZone(c.zone);
        const WallClockDeadline armed = DeadlineAt(NextDailyCheck(c.armedAt).target, c.armedAt);
        const DeadlineDecision decision = DecideDeadline(armed, c.now);
        EXPECT_EQ(decision.dueNow, c.dueNow) << c.what;
        EXPECT_EQ(decision.deadline.target, c.target) << c.what;
        if (c.dueNow) continue;
        // The moved deadline is the one the check arms from now, and stays.
        EXPECT_EQ(decision.deadline.target, NextDailyCheck(c.now).target) << c.what;
        EXPECT_EQ(DecideDeadline(decision.deadline, c.now + 60).deadline.target, c.target)
            << c.what;
    }
}

// A zone change keeps 02:00 on the local clock: the instant moves.
TEST_F(WallClockDeadlineTest, ZoneChangeKeepsTheLocalReading) {
    struct Case {
        const char* what;
        const char* newZone;
        int64_t now;
        bool dueNow;
        int64_t target;
    };
    const Case cases[] = {
        {"unchanged zone", "America/New_York", Utc(2024, 6, 6, 5), false, Utc(2024, 6, 6, 6)},
        {"west: 02:00 New York is 23:00 the day before in Los Angeles", "America/Los_Angeles",
         Utc(2024, 6, 6, 6, 30), false, Utc(2024, 6, 6, 9)},
        {"east: 02:00 in Berlin has already passed", "Europe/Berlin", Utc(2024, 6, 6, 1), true,
         Utc(2024, 6, 6, 0)},
    };
    for (const Case& c : cases) {
        UseZone("America/New_York");
        const WallClockDeadline armed =
            DeadlineAt(NextDailyCheck(Utc(2024, 6, 5, 14)).target, Utc(2024, 6, 5, 14));
        ASSERT_EQ(armed.target, Utc(2024, 6, 6, 6));
        UseZone(c.newZone);
        const DeadlineDecision decision = DecideDeadline(armed, c.now);
        EXPECT_EQ(decision.dueNow, c.dueNow) << c.what;
        EXPECT_EQ(decision.deadline.target, c.target) << c.what;
        // Moved once, the deadline stays put in the new zone.
        EXPECT_EQ(DecideDeadline(decision.deadline, c.now).deadline.target, c.target) << c.what;
    }
}

}  // namespace
