#include "rules/PanelGrid.h"

#include <algorithm>

#include "cards/CardLimits.h"
#include "res/MainWindowTexts.h"

int32_t ButtonRowShift(int32_t clientWidth, int32_t rowWidth, int32_t firstButtonLeft) {
    return (clientWidth - rowWidth) / 2 - firstButtonLeft;
}

namespace {

// The height of rows of panels: the design's margin plus a margin and a panel
// per row, yet never less than the panels need, standing PANEL_PITCH_Y apart
// with a margin below the last, where a small font makes the margin less
// than the gap between rows.
int32_t CardAreaHeight(int32_t rows, int32_t m) {
    const int32_t designed = m + rows * (m + PANEL_HEIGHT);
    if (rows <= 0) return designed;
    const int32_t needed = PanelOrigin(rows - 1, 1, m).y + PANEL_HEIGHT + m;
    return std::max(designed, needed);
}

}  // namespace

GridLayout ComputeGridLayout(const GridInput& input) {
    const GridMetrics& metrics = input.metrics;
    const int32_t m = metrics.margin;
    const int32_t n = input.cardCount;
    GridLayout layout;

    // More columns than cards change nothing, so the search ends there at the
    // latest, even when no grid fits the screen.
    const int32_t lastColumns = std::max(int32_t{2}, n);
    for (int32_t columns = 2;; ++columns) {
        layout.columns = columns;
        layout.rows = (n - 1 + columns) / columns;
        layout.cardAreaHeight = CardAreaHeight(layout.rows, m);
        if (metrics.frameHeight + layout.cardAreaHeight <= input.screenBottom) break;
        if (columns >= lastColumns) break;
    }

    const auto windowWidth = [&](int32_t columns) {
        return metrics.frameWidth + 2 * (105 * columns + m) - 10;
    };
    int32_t scrollBar = 0;
    layout.visibleCardAreaHeight = layout.cardAreaHeight;
    if (windowWidth(layout.columns) > input.screenRight) {
        const int32_t fitting =
            (input.screenRight - metrics.frameWidth - 2 * m + 10 - input.scrollBarWidth) /
            PANEL_PITCH_X;
        const int32_t columns = std::max(int32_t{2}, std::min(layout.columns, fitting));
        layout.columns = columns;
        layout.rows = (n - 1 + columns) / columns;
        layout.cardAreaHeight = CardAreaHeight(layout.rows, m);
        layout.visibleCardAreaHeight = layout.cardAreaHeight;
    }
    if (metrics.frameHeight + layout.cardAreaHeight + metrics.buttonBandHeight >
        input.screenBottom) {
        layout.scrolled = true;
        scrollBar = input.scrollBarWidth;
        layout.noteHeight = input.noteHeight;
        layout.visibleCardAreaHeight =
            std::max(m + PANEL_PITCH_Y, input.screenBottom - metrics.frameHeight -
                                            metrics.buttonBandHeight - layout.noteHeight);
    }

    Rect window = input.window;
    window.right = window.left + windowWidth(layout.columns) + scrollBar;
    window.bottom = window.top + metrics.buttonBandHeight + metrics.frameHeight +
                    layout.visibleCardAreaHeight + layout.noteHeight;

    if (input.firstLayout) {
        const int64_t width = window.right - window.left;
        const int64_t x = input.storedX;
        const int64_t y = input.storedY;
        int32_t shiftX;
        int32_t shiftY;
        if (x >= 0 && y >= 0 && x + width <= input.screenRight &&
            y + layout.visibleCardAreaHeight <= input.screenBottom) {
            shiftX = input.storedX;
            shiftY = input.storedY;
        } else {
            shiftX = (input.screenRight - window.right) / 2;
            shiftY = (input.screenBottom - window.bottom) / 2;
        }
        window.left += shiftX;
        window.right += shiftX;
        window.top += shiftY;
        window.bottom += shiftY;
    }
    layout.window = window;

    layout.clientWidth = (window.right - window.left) - metrics.frameWidth;
    layout.buttonShift =
        ButtonRowShift(layout.clientWidth, metrics.buttonRowWidth, input.addEditLeft);
    layout.clientHeight =
        layout.visibleCardAreaHeight + layout.noteHeight + metrics.buttonBandHeight;
    // The row keeps the gap below it that the template gives it, whatever
    // frame the window manager draws: measured from the outer height, the
    // row would cover the last row of panels wherever the frame is thinner
    // than the one the arithmetic was drawn for.
    layout.buttonBottom = layout.clientHeight - metrics.buttonBottomGap;
    return layout;
}

Point PanelOrigin(int32_t index, int32_t columns, int32_t margin) {
    return {margin + PANEL_PITCH_X * (index % columns), margin + PANEL_PITCH_Y * (index / columns)};
}

int32_t PanelsOutOfSight(int32_t count, int32_t columns, int32_t margin, int32_t viewTop,
                         int32_t viewHeight) {
    int32_t hidden = 0;
    for (int32_t index = 0; index < count; ++index) {
        const int32_t top = PanelOrigin(index, columns, margin).y;
        if (top < viewTop || top + PANEL_HEIGHT > viewTop + viewHeight) ++hidden;
    }
    return hidden;
}

std::string OutOfSightNote(int32_t outOfSight) {
    if (outOfSight <= 0) return {};
    if (outOfSight == 1) return Tr(ONE_CARD_OUT_OF_SIGHT);
    return FillPlaceholders(Tr(CARDS_OUT_OF_SIGHT), {std::to_string(outOfSight)});
}

int32_t PanelFirstControlId(int32_t index) {
    return FIRST_PANEL_CONTROL_ID + PANEL_CONTROL_ID_STEP * index;
}

int32_t MarkPaidControlId(int32_t index) {
    return PanelFirstControlId(index) + static_cast<int32_t>(PANEL_MARK_PAID_OFFSET);
}

int32_t SlotOfMarkPaidControl(int32_t controlId) {
    const int32_t offset = controlId - MarkPaidControlId(0);
    if (offset < 0 || offset % PANEL_CONTROL_ID_STEP != 0) return -1;
    const int32_t slot = offset / PANEL_CONTROL_ID_STEP;
    return slot < MAX_CARDS ? slot : -1;
}
