// The start-up check from the settings alone, with no window: the stored
// cards are loaded and evaluated exactly as their panels do it.
#pragma once

#include <cstdint>

#include "app/StartupDecision.h"

// Whether any of the stored cards needs attention at now.
bool StoredCardsNeedAttention(int64_t now);

// The start-up decision the main window would take at now, read from the
// settings cache.
StartupAction DecideStartupFromSettings(bool stayOpen, int64_t now);
