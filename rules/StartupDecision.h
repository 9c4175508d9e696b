// What the program does once the start-up check of all cards is done. The
// window side acts on it, and the start of the process asks it first: when
// nothing is to be shown, no window system is started at all.
#pragma once

#include <cstdint>

enum class StartupAction {
    OfferToAddCards,  // no cards: ask to add some, then arm the daily check
    ShowAndWatch,     // the window stays up and the daily check is armed
    HideAndWatch,     // run type 2, nothing due: hide (or minimise), daily check armed
    StayOpen,         // run type 1 with "stayopen", nothing due: window up, no daily check
    EndQuietly,       // run type 1, nothing due: end with exit code 0, showing nothing
};

// The decision by run type, number of cards, whether a card needs attention
// and the command-line word "stayopen".
StartupAction DecideStartup(int32_t runType, int32_t cardCount, bool needsAttention, bool stayOpen);
