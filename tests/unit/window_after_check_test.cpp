// Where the main window goes after a check: never hidden without an icon to
// bring it back.
#include <gtest/gtest.h>

#include "rules/WindowAfterCheck.h"

namespace {

// Checks two decisions as plain inputs and results, with no real window: what follows a check, by
// attention and tray icon, and what putting the window away does, by the icon alone.
struct AfterCheckCase {
    const char* label;
    bool needsAttention;
    bool trayIcon;
    WindowAction expected;
};

// Covers all four combinations of the two flags; attention outweighs the icon.
const AfterCheckCase kAfterCheckCases[] = {
    {"attention with the icon: in front", true, true, WindowAction::Show},
    {"attention without the icon: in front", true, false, WindowAction::Show},
    {"nothing due with the icon: hidden", false, true, WindowAction::Hide},
    {"nothing due without the icon: minimised, never hidden", false, false, WindowAction::Minimise},
};

}  // namespace

TEST(WindowAfterCheck, ShowsWhatNeedsAttentionAndHidesOnlyWhileTheIconIsThere) {
    for (const AfterCheckCase& c : kAfterCheckCases) {
        // Adds the row's label to a failure, which would otherwise not tell which row broke.
        SCOPED_TRACE(c.label);
        EXPECT_EQ(DecideWindowAfterCheck(c.needsAttention, c.trayIcon), c.expected);
    }
}

TEST(WindowAfterCheck, MinimisingHidesOnlyWhileTheIconIsThere) {
    EXPECT_EQ(DecideWindowPutAway(true), WindowAction::Hide);
    EXPECT_EQ(DecideWindowPutAway(false), WindowAction::Minimise);
}
