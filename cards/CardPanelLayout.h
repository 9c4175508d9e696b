// Where a card's panel and its controls stand, in pixels from the panel's
// top-left corner. The end-to-end tests read these lines from this file to
// find the badge and the Mark Paid button.
#pragma once

#include <cstdint>

inline constexpr int32_t PANEL_WIDTH = 200;
inline constexpr int32_t PANEL_HEIGHT = 150;

// The status badge: left, top, right and bottom edge.
inline constexpr int32_t PANEL_BADGE_LEFT = 40;
inline constexpr int32_t PANEL_BADGE_TOP = 80;
inline constexpr int32_t PANEL_BADGE_RIGHT = 160;
inline constexpr int32_t PANEL_BADGE_BOTTOM = 100;

// The Mark Paid button: left, top, right and bottom edge.
inline constexpr int32_t PANEL_MARK_PAID_LEFT = 63;
inline constexpr int32_t PANEL_MARK_PAID_TOP = 110;
inline constexpr int32_t PANEL_MARK_PAID_RIGHT = 130;
inline constexpr int32_t PANEL_MARK_PAID_BOTTOM = 135;
