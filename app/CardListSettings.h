// The card list in the settings: how many cards there are ("NCards") and the
// id shown in each position ("Card0", "Card1", ...), all in section "Summary".
#pragma once

#include <cstdint>

#include "cards/CardRecord.h"

// "NCards", limited to 0..MAX_CARDS; 0 when not stored.
int32_t ReadCardCount();
// The id of the card in position slot; -1 when not stored.
int32_t ReadCardSlotId(int32_t slot);

void WriteCardCount(int32_t count);
// Stores the card's id in position slot, then the card's own record.
void WriteCardSlot(int32_t slot, const CardRecord& card);

// Stores a whole list: its count, then each position and card in order.
// Positions from count up and the sections of removed cards stay as they are.
template <typename CardPtr>
void SaveCardList(CardPtr const* cards, int32_t count) {
    WriteCardCount(count);
    for (int32_t slot = 0; slot < count; ++slot) WriteCardSlot(slot, *cards[slot]);
}
