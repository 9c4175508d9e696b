// The wall-clock timer: it fires at its moment through the main loop, at once
// when the clock is found set past it (as after a clock set or a wake), not
// before, and never once disarmed.
#include <thread>

#include "desktop/WallClockTimer.h"
#include "system/Clock.h"
#include "tests/gui/GuiTestSupport.h"

namespace {

using std::chrono::milliseconds;

struct CountingTimer {
    int firings = 0;
    WallClockTimer timer{[this] { ++firings; }};
};

}  // namespace

TEST(WallClockTimer, FiresAtItsMomentFromTheMainLoopOnce) {
    CountingTimer probe;
    probe.timer.ArmAt(CurrentTime() + 1);
    EXPECT_TRUE(probe.timer.IsArmed());
    EXPECT_TRUE(WaitFor([&] { return probe.firings > 0; }, milliseconds(10000)));
    EXPECT_FALSE(probe.timer.IsArmed());
    PumpEvents(milliseconds(300));
    EXPECT_EQ(probe.firings, 1);
}

// The kernel cancels the wait when the clock is set; the timer then looks at
// the clock again. Here the clock it is shown stands in for the set one.
TEST(WallClockTimer, ClockSetPastTheMomentFiresAtOnceAndBeforeItWaitsOn) {
    CountingTimer probe;
    const int64_t target = CurrentTime() + 6 * 3600;
    probe.timer.ArmAt(target);

    probe.timer.ReconsiderAt(target - 60);  // set forward, still before
    PumpEvents(milliseconds(200));
    EXPECT_EQ(probe.firings, 0);
    EXPECT_TRUE(probe.timer.IsArmed());
    EXPECT_EQ(probe.timer.Target(), target);

    probe.timer.ReconsiderAt(target + 3600);  // set past it
    EXPECT_EQ(probe.firings, 1);
    EXPECT_FALSE(probe.timer.IsArmed());

    probe.timer.ReconsiderAt(target + 7200);  // nothing armed: nothing more
    EXPECT_EQ(probe.firings, 1);
}

TEST(WallClockTimer, DisarmedItNeverFiresAndArmedAgainItDoes) {
    CountingTimer probe;
    probe.timer.ArmAt(CurrentTime() + 3600);
    EXPECT_NEAR(probe.timer.Target(), CurrentTime() + 3600, 2);
    probe.timer.Disarm();
    EXPECT_FALSE(probe.timer.IsArmed());
    EXPECT_EQ(probe.timer.Target(), 0);
    probe.timer.ArmAt(CurrentTime() - 1);  // a moment already past
    probe.timer.Disarm();
    PumpEvents(milliseconds(300));
    EXPECT_EQ(probe.firings, 0);
    probe.timer.ArmAt(CurrentTime() + 1);
    EXPECT_TRUE(WaitFor([&] { return probe.firings == 1; }, milliseconds(10000)));
}
