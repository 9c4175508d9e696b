// How many cards the program holds and how their ids are numbered.
#pragma once

#include <cstdint>

inline constexpr int32_t MAX_CARDS = 20;
// New cards get the lowest free id from here up.
inline constexpr int32_t FIRST_CARD_ID = 65;
