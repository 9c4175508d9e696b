// What the card list editor says when a step cannot be taken. In English;
// each is translated where it is used.
#pragma once

#include "system/Translation.h"

inline constexpr char MUST_SELECT_MESSAGE[] =
    TRANSLATABLE("You must select an item in the list first.");
inline constexpr char LAST_ITEM_MESSAGE[] = TRANSLATABLE("The last item cannot be moved down.");
// "%1": the most cards the list can hold.
inline constexpr char TOO_MANY_CARDS_MESSAGE[] = TRANSLATABLE("You can enter at most %1 cards.");
