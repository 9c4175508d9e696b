// Where a card's panel and its controls stand, in pixels from the panel's
// top-left corner, and their control IDs.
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

// Offsets of a panel's controls from its first control ID; the block of ten
// IDs ends at +9.
inline constexpr unsigned PANEL_GROUP_BOX_OFFSET = 0;
inline constexpr unsigned PANEL_DUE_LABEL_OFFSET = 1;
inline constexpr unsigned PANEL_PAID_LABEL_OFFSET = 2;
inline constexpr unsigned PANEL_BADGE_OFFSET = 3;
inline constexpr unsigned PANEL_MARK_PAID_OFFSET = 4;
inline constexpr unsigned PANEL_CLOSED_LABEL_OFFSET = 5;
