// The rules of the card list editor, on the working list of card pointers
// and the index of the selected entry (-1 for none). The list box only
// mirrors the list, entry for entry. Templates over the pointer type, so
// that the same rules serve any class derived from CardRecord, held by any
// kind of pointer.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "cards/CardLimits.h"
#include "res/CardListTexts.h"
#include "system/Translation.h"

inline constexpr int NO_SELECTION = -1;

template <typename CardPtr>
int CountOf(const std::vector<CardPtr>& cards) {
    return static_cast<int>(cards.size());
}

// Which of the editor's buttons can be used; Add new card always can.
struct ListButtons {
    bool deleteCard = false;
    bool editCard = false;
    bool moveUp = false;
    bool moveDown = false;
};

// The outcome of one editing step: whether the list changed, the entry to
// select afterwards (the one given when nothing changed) and, when the step
// was refused, the message to show.
struct ListStep {
    bool changed = false;
    int selection = NO_SELECTION;
    std::string message;
};

// "You can enter at most 20 cards."
inline std::string TooManyCardsMessage() {
    return FillPlaceholders(Tr(TOO_MANY_CARDS_MESSAGE), {std::to_string(MAX_CARDS)});
}

inline bool IsValidSelection(int selection, int count) {
    return selection >= 0 && selection < count;
}

inline ListButtons ListButtonStates(int selection, int count) {
    ListButtons buttons;
    if (!IsValidSelection(selection, count)) return buttons;
    buttons.deleteCard = true;
    buttons.editCard = true;
    buttons.moveUp = selection != 0;
    buttons.moveDown = selection != count - 1;
    return buttons;
}

// The message that refuses a new card when the list is full, or empty.
inline std::string AddCardRefusal(int count) {
    return count >= MAX_CARDS ? TooManyCardsMessage() : std::string();
}

// The smallest id from FIRST_CARD_ID up that no card in the list uses; ids
// of deleted cards are free again.
template <typename CardPtr>
int32_t NewCardId(const std::vector<CardPtr>& cards) {
    const auto taken = [&cards](int32_t id) {
        return std::any_of(cards.begin(), cards.end(), [id](const CardPtr& card) {
            return card != nullptr && card->m_id == id;
        });
    };
    int32_t candidate = FIRST_CARD_ID;
    while (taken(candidate)) ++candidate;
    return candidate;
}

// Puts card at the end of the list and selects it. Refused, with the message,
// when the list is full; ask AddCardRefusal before making the card.
template <typename CardPtr>
ListStep AddCard(std::vector<CardPtr>& cards, CardPtr card, int selection) {
    ListStep step;
    step.selection = selection;
    step.message = AddCardRefusal(CountOf(cards));
    if (!step.message.empty()) return step;
    step.selection = CountOf(cards);
    cards.push_back(std::move(card));
    step.changed = true;
    return step;
}

// A deletion also hands back the card taken out of the list (null when
// nothing was selected); the caller decides whether to release it.
template <typename CardPtr>
struct DeleteStep : ListStep {
    CardPtr removed = nullptr;
};

// Takes the selected card out of the list; the cards after it close up. The
// entry that moved into its place is selected, or the new last one, or none
// when the list is empty. Nothing happens without a selection.
template <typename CardPtr>
DeleteStep<CardPtr> DeleteCard(std::vector<CardPtr>& cards, int selection) {
    DeleteStep<CardPtr> step;
    step.selection = selection;
    if (!IsValidSelection(selection, CountOf(cards))) return step;
    const auto place = cards.begin() + selection;
    step.removed = std::move(*place);
    cards.erase(place);
    const int count = CountOf(cards);
    step.selection = selection < count ? selection : count - 1;
    step.changed = true;
    return step;
}

// Swaps the selected card with the one above it; nothing for the first entry
// or no selection.
template <typename CardPtr>
ListStep MoveCardUp(std::vector<CardPtr>& cards, int selection) {
    ListStep step;
    step.selection = selection;
    if (!IsValidSelection(selection, CountOf(cards)) || selection == 0) return step;
    std::swap(cards[selection - 1], cards[selection]);
    step.selection = selection - 1;
    step.changed = true;
    return step;
}

// Swaps the selected card with the one below it. Refused, with a message,
// when nothing is selected or the last entry is.
template <typename CardPtr>
ListStep MoveCardDown(std::vector<CardPtr>& cards, int selection) {
    ListStep step;
    step.selection = selection;
    if (!IsValidSelection(selection, CountOf(cards))) {
        step.message = Tr(MUST_SELECT_MESSAGE);
        return step;
    }
    if (selection == CountOf(cards) - 1) {
        step.message = Tr(LAST_ITEM_MESSAGE);
        return step;
    }
    std::swap(cards[selection], cards[selection + 1]);
    step.selection = selection + 1;
    step.changed = true;
    return step;
}

// The keys that jump through the list.
enum class ListJump { First, Last, PageUp, PageDown };

// The entry a jump selects from selection in a list of count entries of
// which pageRows show at once: the first or last entry, or one page up or
// down, stopping at the ends (from no selection a page down selects the
// last entry of the first page). An empty list has no selection.
inline int SelectionAfterJump(ListJump jump, int selection, int count, int pageRows) {
    if (count <= 0) return NO_SELECTION;
    const int page = pageRows > 1 ? pageRows : 1;
    const int from = IsValidSelection(selection, count) ? selection : NO_SELECTION;
    int to = 0;
    switch (jump) {
        case ListJump::First:
            to = 0;
            break;
        case ListJump::Last:
            to = count - 1;
            break;
        case ListJump::PageUp:
            to = from - page;
            break;
        case ListJump::PageDown:
            to = from + page;
            break;
    }
    return to < 0 ? 0 : to >= count ? count - 1 : to;
}
