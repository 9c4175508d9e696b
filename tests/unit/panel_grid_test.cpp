#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "cards/CardLimits.h"
#include "rules/PanelGrid.h"

namespace {

// The main dialog's metrics in the layout examples: m = 10, b = 34, w = 415,
// fw = 6, fh = 30, an 11-pixel gap below the buttons, on a 1366 x 768 screen, the dialog at 0, 0
// and the Add / Edit button at its template position.
GridInput FirstLayout(int32_t cardCount) {
    GridInput input;
    input.metrics = {10, 34, 415, 6, 30, 11};
    input.cardCount = cardCount;
    input.screenRight = 1366;
    input.screenBottom = 768;
    input.window = {0, 0, 430, 78};
    input.firstLayout = true;
    input.storedX = -1;
    input.storedY = -1;
    input.addEditLeft = 10;
    return input;
}

TEST(PanelGridTest, WorkedExampleOnA1366x768Screen) {
    struct Case {
        int32_t n, columns, rows, d, width, height, left, top, buttonBottom, buttonShift;
    } const cases[] = {
        {0, 2, 0, 10, 436, 74, 465, 347, 33, -3},
        {1, 2, 1, 170, 436, 234, 465, 267, 193, -3},
        {20, 5, 4, 650, 1066, 714, 150, 27, 673, 312},
    };
    for (const auto& c : cases) {
        const GridLayout layout = ComputeGridLayout(FirstLayout(c.n));
        EXPECT_EQ(layout.columns, c.columns) << "n = " << c.n;
        EXPECT_EQ(layout.rows, c.rows) << "n = " << c.n;
        EXPECT_EQ(layout.cardAreaHeight, c.d) << "n = " << c.n;
        EXPECT_EQ(layout.window.right - layout.window.left, c.width) << "n = " << c.n;
        EXPECT_EQ(layout.window.bottom - layout.window.top, c.height) << "n = " << c.n;
        EXPECT_EQ(layout.window.left, c.left) << "n = " << c.n;
        EXPECT_EQ(layout.window.top, c.top) << "n = " << c.n;
        EXPECT_EQ(layout.buttonBottom, c.buttonBottom) << "n = " << c.n;
        EXPECT_EQ(layout.buttonShift, c.buttonShift) << "n = " << c.n;
    }
}

// A small font measures a margin under the 10 pixels between rows: the card
// area still holds every row whole, with the margin below the last panel.
TEST(PanelGridTest, ASmallMarginStillHoldsTheLastRowWhole) {
    struct Case {
        int32_t margin, n, rows;
    } const cases[] = {{6, 4, 2}, {6, 8, 4}, {3, 20, 4}, {6, 1, 1}, {10, 8, 4}};
    for (const auto& c : cases) {
        GridInput input = FirstLayout(c.n);
        input.metrics.margin = c.margin;
        input.addEditLeft = c.margin;
        const GridLayout layout = ComputeGridLayout(input);
        ASSERT_EQ(layout.rows, c.rows) << c.n << " cards";
        const int32_t lastBottom = PanelOrigin(c.n - 1, layout.columns, c.margin).y + PANEL_HEIGHT;
        EXPECT_EQ(layout.cardAreaHeight, lastBottom + c.margin)
            << "margin " << c.margin << ", " << c.n << " cards";
        EXPECT_FALSE(layout.scrolled);
        EXPECT_EQ(layout.clientHeight, layout.cardAreaHeight + 34);
    }
}

TEST(PanelGridTest, ThreeCardsOnATallScreenMakeTwoRows) {
    GridInput input = FirstLayout(3);
    input.screenBottom = 1200;
    const GridLayout layout = ComputeGridLayout(input);
    EXPECT_EQ(layout.columns, 2);
    EXPECT_EQ(layout.rows, 2);
    const Point third = PanelOrigin(2, layout.columns, 10);
    EXPECT_EQ(third.x, 10);
    EXPECT_EQ(third.y, 170);
}

TEST(PanelGridTest, PanelsGoLeftToRightThenTopToBottom) {
    const int32_t m = 7;
    struct Case {
        int32_t index, columns, x, y;
    } const cases[] = {
        {0, 2, m, m},       {1, 2, m + 210, m},       {2, 2, m, m + 160},
        {4, 5, m + 840, m}, {7, 5, m + 420, m + 160}, {19, 5, m + 840, m + 480},
    };
    for (const auto& c : cases) {
        const Point origin = PanelOrigin(c.index, c.columns, m);
        EXPECT_EQ(origin.x, c.x) << "slot " << c.index;
        EXPECT_EQ(origin.y, c.y) << "slot " << c.index;
    }
}

TEST(PanelGridTest, StoredPositionIsUsedOnlyWhenTheCardAreaFits) {
    // One card: the window is 436 x 234 with a card area of 170.
    struct Case {
        const char* what;
        int32_t x, y, left, top;
    } const cases[] = {
        {"top-left corner", 0, 0, 0, 0},
        {"somewhere on screen", 412, 186, 412, 186},
        {"nothing stored", -1, -1, 465, 267},
        {"x not stored", -1, 186, 465, 267},
        {"y not stored", 412, -1, 465, 267},
        {"right edge exactly at the screen's", 1366 - 436, 0, 1366 - 436, 0},
        {"right edge one pixel past the screen's", 1366 - 435, 0, 465, 267},
        {"window below the screen, card area on it", 0, 768 - 170, 0, 768 - 170},
        {"card area one pixel below the screen", 0, 768 - 169, 465, 267},
        {"far off", std::numeric_limits<int32_t>::max(), std::numeric_limits<int32_t>::max(), 465,
         267},
    };
    for (const auto& c : cases) {
        GridInput input = FirstLayout(1);
        input.storedX = c.x;
        input.storedY = c.y;
        const GridLayout layout = ComputeGridLayout(input);
        EXPECT_EQ(layout.window.left, c.left) << c.what;
        EXPECT_EQ(layout.window.top, c.top) << c.what;
        EXPECT_EQ(layout.window.right - layout.window.left, 436) << c.what;
    }
}

TEST(PanelGridTest, LaterLayoutsKeepTheTopLeftCornerAndCentreTheButtonsAgain) {
    GridInput input = FirstLayout(20);
    input.firstLayout = false;
    input.storedX = 0;
    input.storedY = 0;
    input.window = {465, 267, 901, 501};  // where the one-card window stood
    input.addEditLeft = 7;                // the row as centred for one card
    const GridLayout layout = ComputeGridLayout(input);
    EXPECT_EQ(layout.window.left, 465);
    EXPECT_EQ(layout.window.top, 267);
    EXPECT_EQ(layout.window.right, 465 + 1066);
    EXPECT_EQ(layout.window.bottom, 267 + 714);
    EXPECT_EQ(layout.clientWidth, 1060);
    EXPECT_EQ(layout.buttonShift, 322 - 7);
    EXPECT_EQ(layout.buttonBottom, 673);
}

// Whatever frame the window manager draws (none, openbox's, a thick one), the
// client area is the grid plus the button band and the buttons stand below
// the last row of panels.
TEST(PanelGridTest, TheFrameChangesTheWindowButNeverTheClientArea) {
    for (const int32_t frameHeight : {0, 22, 30, 60}) {
        GridInput input = FirstLayout(3);
        input.screenBottom = 1200;
        input.metrics.frameHeight = frameHeight;
        const GridLayout layout = ComputeGridLayout(input);
        EXPECT_EQ(layout.clientHeight, 330 + 34) << "fh = " << frameHeight;
        EXPECT_EQ(layout.window.bottom - layout.window.top, 330 + 34 + frameHeight);
        const int32_t lastPanelBottom = PanelOrigin(2, layout.columns, 10).y + PANEL_HEIGHT;
        EXPECT_GT(layout.buttonBottom - 23, lastPanelBottom) << "fh = " << frameHeight;
        EXPECT_LE(layout.buttonBottom, layout.clientHeight) << "fh = " << frameHeight;
    }
}

TEST(PanelGridTest, ColumnSearchEndsOnAScreenTooShortForOneRow) {
    struct Case {
        int32_t n, screenBottom, columns, rows;
    } const cases[] = {
        {5, 100, 5, 1},
        {20, 100, 20, 1},
        {1, 100, 2, 1},
        {0, 20, 2, 0},
        {0, 39, 2, 0},
        // Just tall enough for one row of five.
        {5, 30 + 10 + 160, 5, 1},
    };
    for (const auto& c : cases) {
        GridInput input = FirstLayout(c.n);
        input.screenBottom = c.screenBottom;
        input.screenRight = 10000;  // wide enough for every grid: the search alone
        const GridLayout layout = ComputeGridLayout(input);
        EXPECT_EQ(layout.columns, c.columns) << c.n << " cards, screen " << c.screenBottom;
        EXPECT_EQ(layout.rows, c.rows) << c.n << " cards, screen " << c.screenBottom;
    }
}

// A 1366 x 768 screen at GDK_SCALE=2 is 683 x 384 in the window's units: no
// grid of 200 x 150 panels holding 8 or 20 cards fits it. The window keeps to
// the screen: as many columns as its width holds, and a card area that
// scrolls, with a line under it that says how many cards are out of sight.
TEST(PanelGridTest, WhereNoGridFitsTheWindowStaysOnTheScreenAndTheCardsScroll) {
    struct Case {
        int32_t n, columns, rows;
        bool scrolled;
    } const cases[] = {
        {1, 2, 1, false},
        {3, 2, 2, true},
        {8, 3, 3, true},
        {20, 3, 7, true},
    };
    for (const auto& c : cases) {
        GridInput input = FirstLayout(c.n);
        input.screenRight = 683;
        input.screenBottom = 384;
        input.scrollBarWidth = 15;
        input.noteHeight = 20;
        const GridLayout layout = ComputeGridLayout(input);
        EXPECT_EQ(layout.columns, c.columns) << c.n << " cards";
        EXPECT_EQ(layout.rows, c.rows) << c.n << " cards";
        EXPECT_EQ(layout.scrolled, c.scrolled) << c.n << " cards";
        EXPECT_EQ(layout.cardAreaHeight, 10 + c.rows * 160) << c.n << " cards";
        EXPECT_GE(layout.window.left, 0) << c.n << " cards";
        EXPECT_GE(layout.window.top, 0) << c.n << " cards";
        EXPECT_LE(layout.window.right, 683) << c.n << " cards";
        EXPECT_LE(layout.window.bottom, 384) << c.n << " cards";
        const int32_t note = c.scrolled ? 20 : 0;
        EXPECT_EQ(layout.noteHeight, note) << c.n << " cards";
        EXPECT_EQ(layout.clientHeight, layout.visibleCardAreaHeight + note + 34) << c.n << " cards";
        EXPECT_EQ(layout.buttonBottom, layout.clientHeight - 11) << c.n << " cards";
        if (!c.scrolled) {
            EXPECT_EQ(layout.visibleCardAreaHeight, layout.cardAreaHeight);
        }
    }
}

// Panels stand 160 apart from y = 10 and are 150 high: a view 330 high shows
// two rows whole.
TEST(PanelGridTest, PanelsOutOfSightAreThoseNotWhollyShown) {
    struct Case {
        const char* what;
        int32_t count, columns, viewTop, viewHeight, outOfSight;
    } const cases[] = {
        {"all rows shown", 6, 3, 0, 490, 0},
        {"the third row below the view", 8, 3, 0, 330, 2},
        {"the third row cut by the view's bottom edge", 8, 3, 0, 479, 2},
        {"the third row just inside the view", 8, 3, 0, 480, 0},
        {"scrolled to the end: the first row above the view", 8, 3, 170, 330, 3},
        {"the first row cut by the view's top edge", 8, 3, 11, 479, 3},
        {"twenty cards, two rows of three shown", 20, 3, 0, 330, 14},
        {"no cards", 0, 3, 0, 330, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PanelsOutOfSight(c.count, c.columns, 10, c.viewTop, c.viewHeight), c.outOfSight)
            << c.what;
    }
    EXPECT_EQ(OutOfSightNote(0), "");
    EXPECT_EQ(OutOfSightNote(1), "1 card out of sight: scroll to see it");
    EXPECT_EQ(OutOfSightNote(14), "14 cards out of sight: scroll to see them");
}

TEST(PanelGridTest, StoredCardCountIsKeptWithinTheTable) {
    struct Case {
        int32_t stored, expected;
    } const cases[] = {
        {0, 0},
        {1, 1},
        {20, 20},
        {21, 20},
        {-1, 0},
        {std::numeric_limits<int32_t>::min(), 0},
        {std::numeric_limits<int32_t>::max(), 20},
    };
    for (const auto& c : cases) EXPECT_EQ(ClampCardCount(c.stored), c.expected) << c.stored;
}

TEST(PanelGridTest, ControlIdsOfTheSlots) {
    EXPECT_EQ(PanelFirstControlId(0), 2000);
    EXPECT_EQ(PanelFirstControlId(19), 2190);
    EXPECT_EQ(MarkPaidControlId(0), 2004);
    EXPECT_EQ(MarkPaidControlId(7), 2074);
    EXPECT_EQ(MarkPaidControlId(19), 2194);
    struct Case {
        int32_t controlId, slot;
    } const cases[] = {
        {2004, 0}, {2074, 7}, {2194, 19}, {2000, -1}, {2075, -1}, {2204, -1}, {1, -1}, {-2006, -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SlotOfMarkPaidControl(c.controlId), c.slot) << c.controlId;
}

}  // namespace
