// How many cards the program holds and how their ids are numbered.
#pragma once

#include <algorithm>
#include <cstdint>

inline constexpr int32_t MAX_CARDS = 20;
// New cards get the lowest free id from here up.
inline constexpr int32_t FIRST_CARD_ID = 65;

// A stored card count limited to what the card table holds: negative gives
// 0, above MAX_CARDS gives MAX_CARDS.
inline int32_t ClampCardCount(int32_t stored) {
    return std::clamp(stored, int32_t{0}, MAX_CARDS);
}
