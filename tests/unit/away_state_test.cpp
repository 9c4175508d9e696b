// Where the main window goes as the user, the checks and the desktop's tray
// come and go: never hidden with no icon to bring it back, back in front at
// the user's press, and hidden once an icon comes for a window that was put
// away without one.
#include <gtest/gtest.h>

#include "rules/AwayState.h"

namespace {

using E = AwayEvent;
using I = IconState;
using M = WindowMove;
using W = WindowState;

struct AwayCase {
    const char* label;
    AwayEvent event;
    WindowState window;
    IconState icon;
    bool hideWhenIconShows;
    WindowMove move;
    bool hideWhenIconShowsAfter;
};

const AwayCase kAwayCases[] = {
    // A press brings the window back from wherever it is, and it stays.
    {"press on a hidden window", E::Press, W::Hidden, I::OnScreen, false, M::BringToFront, false},
    {"press on a window waiting to hide", E::Press, W::Minimised, I::Gone, true, M::BringToFront,
     false},
    {"press on a shown window raises it", E::Press, W::Shown, I::OnScreen, false, M::BringToFront,
     false},
    {"press while the tray is still to answer", E::Press, W::Shown, I::Waiting, true,
     M::BringToFront, false},

    // A check that finds a card needing attention puts it in front.
    {"attention, window hidden", E::CheckAttention, W::Hidden, I::OnScreen, false, M::Show, false},
    {"attention, window minimised without an icon", E::CheckAttention, W::Minimised, I::Gone, true,
     M::Show, false},

    // A check that finds nothing puts the window away.
    {"clear with the icon on the screen: hidden", E::CheckClear, W::Shown, I::OnScreen, false,
     M::Hide, false},
    {"clear without an icon: minimised until one comes", E::CheckClear, W::Shown, I::Gone, false,
     M::Minimise, true},
    {"clear while a tray is to answer: left until it does", E::CheckClear, W::Shown, I::Waiting,
     false, M::Stay, true},
    {"clear, hidden already with the icon", E::CheckClear, W::Hidden, I::OnScreen, false, M::Hide,
     false},

    // The user's minimise becomes a hide only while the icon is there.
    {"minimise with the icon: hidden", E::Minimise, W::Minimised, I::OnScreen, false, M::Hide,
     false},
    {"minimise without an icon: stays minimised", E::Minimise, W::Minimised, I::Gone, false,
     M::Stay, false},
    {"minimise while a tray is to answer: stays minimised", E::Minimise, W::Minimised, I::Waiting,
     false, M::Stay, false},

    // The icon goes.
    {"icon gone, window hidden: minimised", E::IconGone, W::Hidden, I::Gone, false, M::Minimise,
     true},
    {"icon gone, window shown: stays", E::IconGone, W::Shown, I::Gone, false, M::Stay, false},
    {"icon gone, window minimised by the user: stays", E::IconGone, W::Minimised, I::Gone, false,
     M::Stay, false},
    {"icon gone, window left to hide: minimised", E::IconGone, W::Shown, I::Gone, true, M::Minimise,
     true},
    {"icon gone, hidden, another tray to answer: waits", E::IconGone, W::Hidden, I::Waiting, false,
     M::Stay, true},

    // An icon comes.
    {"icon shown, window left to hide: hidden", E::IconShown, W::Minimised, I::OnScreen, true,
     M::Hide, false},
    {"icon shown, deferred while waiting: hidden", E::IconShown, W::Shown, I::OnScreen, true,
     M::Hide, false},
    {"icon shown, window in use: stays", E::IconShown, W::Shown, I::OnScreen, false, M::Stay,
     false},

    // The start's wait for a tray ends.
    {"wait over, no tray, window left to hide: minimised", E::TrayWaitOver, W::Shown, I::Gone, true,
     M::Minimise, true},
    {"wait over, no tray, window in use: stays", E::TrayWaitOver, W::Shown, I::Gone, false, M::Stay,
     false},
    {"wait over, icon on the screen: stays", E::TrayWaitOver, W::Shown, I::OnScreen, true, M::Stay,
     true},
    {"wait over, a tray still to answer: stays", E::TrayWaitOver, W::Shown, I::Waiting, true,
     M::Stay, true},
};

}  // namespace

TEST(AwayState, EachEventMovesTheWindowAsTheTableSays) {
    for (const AwayCase& c : kAwayCases) {
        SCOPED_TRACE(c.label);
        const AwayStep step = NextAwayStep(c.event, c.window, c.icon, c.hideWhenIconShows);
        EXPECT_EQ(step.move, c.move);
        EXPECT_EQ(step.hideWhenIconShows, c.hideWhenIconShowsAfter);
    }
}

TEST(AwayState, NeverHidesWhileNoIconIsOnTheScreen) {
    const AwayEvent events[] = {E::Press,    E::CheckAttention, E::CheckClear,  E::Minimise,
                                E::IconGone, E::IconShown,      E::TrayWaitOver};
    const WindowState windows[] = {W::Shown, W::Hidden, W::Minimised};
    for (AwayEvent event : events) {
        if (event == E::IconShown) continue;  // the icon is on the screen then
        for (WindowState window : windows) {
            for (IconState icon : {I::Waiting, I::Gone}) {
                for (bool pending : {false, true}) {
                    EXPECT_NE(NextAwayStep(event, window, icon, pending).move, M::Hide)
                        << static_cast<int>(event) << " " << static_cast<int>(window) << " "
                        << static_cast<int>(icon) << " " << pending;
                }
            }
        }
    }
}

// A run as the desktop plays it: put away before the tray answers, minimised
// when it says no, hidden when a tray comes later, back at a press.
TEST(AwayState, RemembersToHideUntilTheIconComes) {
    AwayState state;
    EXPECT_EQ(state.On(E::CheckClear, W::Shown, I::Waiting), M::Stay);
    EXPECT_TRUE(state.HidesWhenIconShows());
    EXPECT_EQ(state.On(E::TrayWaitOver, W::Shown, I::Gone), M::Minimise);
    EXPECT_EQ(state.On(E::IconShown, W::Minimised, I::OnScreen), M::Hide);
    EXPECT_FALSE(state.HidesWhenIconShows());
    EXPECT_EQ(state.On(E::IconShown, W::Hidden, I::OnScreen), M::Stay);
    EXPECT_EQ(state.On(E::IconGone, W::Hidden, I::Gone), M::Minimise);
    EXPECT_EQ(state.On(E::Press, W::Minimised, I::Gone), M::BringToFront);
    EXPECT_EQ(state.On(E::IconShown, W::Shown, I::OnScreen), M::Stay);
}

// A card that comes to need attention while the window waits, minimised,
// for an icon: the window comes to the front and stays there when the tray
// comes back.
TEST(AwayState, AWindowShownForAttentionStaysWhenTheIconComes) {
    AwayState state;
    EXPECT_EQ(state.On(E::CheckClear, W::Shown, I::Gone), M::Minimise);
    EXPECT_EQ(state.On(E::CheckAttention, W::Minimised, I::Gone), M::Show);
    EXPECT_EQ(state.On(E::IconShown, W::Shown, I::OnScreen), M::Stay);
}
