// Arithmetic of the main window's grid of card panels: how many columns and
// rows fit the screen, the window's size and position, where the row of
// buttons goes and where each panel stands. Pixels throughout.
#pragma once

#include <cstdint>
#include <string>

#include "cards/CardPanelLayout.h"
#include "system/Geometry.h"

// Panels (PANEL_WIDTH x PANEL_HEIGHT) stand 210 apart in a row and 160 apart
// in a column.
inline constexpr int32_t PANEL_PITCH_X = 210;
inline constexpr int32_t PANEL_PITCH_Y = 160;

// Each card slot owns ten control ids (see the offsets in CardPanelLayout.h).
inline constexpr int32_t FIRST_PANEL_CONTROL_ID = 2000;
inline constexpr int32_t PANEL_CONTROL_ID_STEP = 10;

// Measured once from the main dialog as its template laid it out.
struct GridMetrics {
    int32_t margin = 0;            // m: left edge of the Add / Edit button
    int32_t buttonBandHeight = 0;  // b: client height minus the buttons' top edge
    int32_t buttonRowWidth = 0;    // w: Add / Edit left edge to Help right edge
    int32_t frameWidth = 0;        // fw: window width minus client width
    int32_t frameHeight = 0;       // fh: window height minus client height
    int32_t buttonBottomGap = 0;   // from the buttons' bottom edge to the client area's
};

struct GridInput {
    GridMetrics metrics;
    int32_t cardCount = 0;     // already limited by ClampCardCount
    int32_t screenRight = 0;   // SR
    int32_t screenBottom = 0;  // SB
    Rect window;               // the window's normal (restored) rectangle now
    bool firstLayout = false;  // only then is the window placed on the screen
    int32_t storedX = -1;      // "X" and "Y"; -1 when not stored
    int32_t storedY = -1;
    int32_t addEditLeft = 0;     // left edge of the Add / Edit button now (client coordinates)
    int32_t scrollBarWidth = 0;  // what a vertical scroll bar takes from the card area
    int32_t noteHeight = 0;      // the line under a card area that scrolls
};

struct GridLayout {
    int32_t columns = 2;
    int32_t rows = 0;
    int32_t cardAreaHeight = 0;  // d: the height of the grid of panels
    // Where no grid fits the screen, the card area scrolls: it is then this
    // much of d high (and a scroll bar wider); otherwise it is d.
    bool scrolled = false;
    int32_t visibleCardAreaHeight = 0;
    // Under a card area that scrolls, a line this high (0 otherwise) says
    // how many cards are out of sight.
    int32_t noteHeight = 0;
    Rect window;               // the new normal rectangle
    int32_t clientWidth = 0;   // window width minus fw
    int32_t clientHeight = 0;  // d + b (and the note's line)
    int32_t buttonShift = 0;   // added to every button's left and right edge
    int32_t buttonBottom = 0;  // every button's new bottom edge (client coordinates)
};

// The grid, the window's new normal rectangle and the button row. The column
// search takes the fewest columns (two at least) whose card area fits the
// screen height; on a screen too short for that it stops once every card
// stands in one row. A grid that is then wider than the screen (a small or
// HiDPI screen, where no grid of these panels fits) gets as many columns as
// fit the screen's width, and a card area that does not fit the screen's
// height scrolls, so that the window, its title bar and its buttons stay on
// the screen.
GridLayout ComputeGridLayout(const GridInput& input);

// Shift that centres a row of buttons rowWidth wide in a client area
// clientWidth wide, given the current left edge of its first button.
int32_t ButtonRowShift(int32_t clientWidth, int32_t rowWidth, int32_t firstButtonLeft);

// The top-left corner of the panel in card slot index, in client coordinates:
// left to right, then top to bottom.
Point PanelOrigin(int32_t index, int32_t columns, int32_t margin);

// How many of count panels, laid out in columns from margin, are not wholly
// inside the part of the card area shown: viewHeight pixels from viewTop.
int32_t PanelsOutOfSight(int32_t count, int32_t columns, int32_t margin, int32_t viewTop,
                         int32_t viewHeight);
// The line under the cards for that many out of sight; empty for none.
std::string OutOfSightNote(int32_t outOfSight);

// First control id of card slot index, and the id of its Mark Paid button.
int32_t PanelFirstControlId(int32_t index);
int32_t MarkPaidControlId(int32_t index);
// The card slot whose Mark Paid button has controlId, or -1.
int32_t SlotOfMarkPaidControl(int32_t controlId);
