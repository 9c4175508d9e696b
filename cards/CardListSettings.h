// The card list in the settings: how many cards there are ("NCards") and the
// id shown in each position ("Card0", "Card1", ...), all in section "Summary".
#pragma once

#include <cstdint>
#include <iterator>
#include <vector>

#include "cards/CardRecord.h"

// The ids of the stored positions in order, each id held once, in its first
// position. Two positions with the same id (a hand edit, or a file written
// half by an older version) would give two records of one card, and the stale
// one would write its old values over the other's changes.
std::vector<int32_t> KeepFirstOfEachId(const std::vector<int32_t>& slotIds);

// The ids of the cards in display order: the first "NCards" positions
// (limited to 0..MAX_CARDS; a missing position gives -1), each id once.
std::vector<int32_t> ReadCardIds();
// How many cards ReadCardIds gives.
int32_t ReadCardCount();
// The id of the card in display position slot; -1 beyond the list. (Reads
// the whole list: a loop over the slots reads ReadCardIds once instead.)
int32_t ReadCardSlotId(int32_t slot);

void WriteCardCount(int32_t count);
// Stores the card's id in position slot, then the card's own record.
void WriteCardSlot(int32_t slot, const CardRecord& card);

// Stores a whole list: its count, then each position and card in order.
// Positions from count up and the sections of removed cards stay as they are.
// cards: pointers of any kind to CardRecord, in display order.
template <typename CardPointers>
void SaveCardList(const CardPointers& cards) {
    WriteCardCount(static_cast<int32_t>(std::size(cards)));
    int32_t slot = 0;
    for (const auto& card : cards) WriteCardSlot(slot++, *card);
}
