// The wall-clock timer: it fires at its moment through the main loop, at once
// when the clock is found set past it (as after a clock set or a wake), not
// before; and a window's wall-clock timer arrives as OnTimer like the others.
#include <thread>
#include <vector>

#include "platform/Clock.h"
#include "platform/Dialog.h"
#include "platform/WallClockTimer.h"
#include "res/Resources.h"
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

namespace {

class WallClockProbe : public CDialog {
public:
    WallClockProbe() : CDialog(IDD_DUEDATEKEEPER_DIALOG) {}
    void OnTimer(UINT_PTR id) override {
        m_firings.push_back(id);
        EndDialog(IDOK);
    }
    std::vector<UINT_PTR> m_firings;
};

}  // namespace

TEST(WallClockTimer, WindowTimerArrivesAsOnTimerAndKillTimerStopsIt) {
    WallClockProbe dialog;
    const INT_PTR result = RunModalDriven(dialog, [&](wxDialog*) {
        dialog.SetWallClockTimer(7, CurrentTime() + 3600);
        EXPECT_TRUE(dialog.IsTimerArmed(7));
        EXPECT_NEAR(dialog.GetTimerInterval(7), 3600 * 1000, 2000);
        EXPECT_TRUE(dialog.KillTimer(7));
        EXPECT_FALSE(dialog.IsTimerArmed(7));
        dialog.SetWallClockTimer(8, CurrentTime() + 1);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(dialog.m_firings, (std::vector<UINT_PTR>{8}));
    EXPECT_FALSE(dialog.IsTimerArmed(8));
}
