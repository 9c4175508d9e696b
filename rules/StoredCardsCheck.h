// The start-up check from the settings alone, with no window: the stored
// cards are loaded and evaluated exactly as their panels do it.
#pragma once

#include <cstdint>

// Whether any of the stored cards needs attention at now.
bool StoredCardsNeedAttention(int64_t now);

// Whether the start-up decision at now is to end quietly, showing nothing.
// The cards are read only when that decision depends on them.
bool StartEndsQuietly(bool stayOpen, int64_t now);
