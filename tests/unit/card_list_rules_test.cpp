/*
 * Checks the rules behind the card list editor: new ids, button states, adding, deleting, moving
 * and jumps of the selection. The rules work on a vector of card pointers plus a selected index,
 * and a change returns a step that says whether the list changed and which index to select next.
 * That selection feeds the following call. WorkingList supplies the vector and owns the cards, so
 * a deleted card can still be inspected through the returned pointer.
 */
#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <vector>

#include "cards/CardRecord.h"
#include "dialogs/CardListRules.h"

namespace {

// The window side keeps pointers to a class derived from CardRecord; the
// rules must work on lists of those as they are.
class PanelCard : public CardRecord {
public:
    explicit PanelCard(int32_t id) : CardRecord(id) {}
};

// A working list as the editor sees it: the cards in order.
class WorkingList {
public:
    explicit WorkingList(std::initializer_list<int32_t> ids) {
        for (int32_t id : ids) {
            m_owned.push_back(std::make_unique<PanelCard>(id));
            m_cards.push_back(m_owned.back().get());
        }
    }
    // The new card is owned here but not yet in m_cards; the caller passes it to AddCard, which
    // may refuse it.
    PanelCard* Make(int32_t id) {
        m_owned.push_back(std::make_unique<PanelCard>(id));
        return m_owned.back().get();
    }
    std::vector<int32_t> Ids() const {
        std::vector<int32_t> ids;
        for (const PanelCard* card : m_cards) ids.push_back(card->m_id);
        return ids;
    }
    int Count() const { return static_cast<int>(m_cards.size()); }

    std::vector<PanelCard*> m_cards;

private:
    // Holds each card until the list goes away, deleted and refused ones too, which keeps
    // step.removed readable after DeleteCard. Growing this vector moves the unique_ptrs and not
    // the cards, so pointers in m_cards stay valid.
    std::vector<std::unique_ptr<PanelCard>> m_owned;
};

using Ids = std::vector<int32_t>;

// The order of the list does not matter and ids below 65 are passed over. 65, 66, 68 leaves the
// gap 67; 66, 67 leaves 65 free; 65 to 68 without a gap gives 69.
TEST(NewCardIdTest, TakesTheLowestFreeIdFrom65) {
    struct Case {
        std::initializer_list<int32_t> ids;
        int32_t expected;
    } const cases[] = {
        {{}, 65},         {{65}, 66},     {{65, 66, 68}, 67},
        {{66, 65}, 67},   {{66, 67}, 65}, {{68, 67, 66, 65}, 69},
        {{1, 2, 64}, 65}, {{-1, 65}, 66},
    };
    for (const auto& c : cases) {
        WorkingList list(c.ids);
        EXPECT_EQ(NewCardId(list.m_cards), c.expected);
    }
}

// Index 0 holds card 65, and its id is handed out again at once, so a new card can land in the
// settings section of a deleted one.
TEST(NewCardIdTest, AnIdFreedByDeletionIsGivenAgain) {
    WorkingList list{65, 66, 67};
    DeleteCard(list.m_cards, 0);
    EXPECT_EQ(NewCardId(list.m_cards), 65);
}

// Move up needs an entry before the selection and Move down one after it. Index 3 of 3 is past the
// end and counts as no selection.
TEST(ListButtonStatesTest, FollowTheSelection) {
    struct Case {
        int selection, count;
        bool deleteCard, editCard, moveUp, moveDown;
    } const cases[] = {
        {NO_SELECTION, 0, false, false, false, false},
        {NO_SELECTION, 3, false, false, false, false},
        {0, 1, true, true, false, false},
        {0, 3, true, true, false, true},
        {1, 3, true, true, true, true},
        {2, 3, true, true, true, false},
        {3, 3, false, false, false, false},
    };
    for (const auto& c : cases) {
        const ListButtons buttons = ListButtonStates(c.selection, c.count);
        EXPECT_EQ(buttons.deleteCard, c.deleteCard) << c.selection << " of " << c.count;
        EXPECT_EQ(buttons.editCard, c.editCard) << c.selection << " of " << c.count;
        EXPECT_EQ(buttons.moveUp, c.moveUp) << c.selection << " of " << c.count;
        EXPECT_EQ(buttons.moveDown, c.moveDown) << c.selection << " of " << c.count;
    }
}

TEST(AddCardTest, AppendsAndSelectsTheNewCard) {
    WorkingList list{65, 66};
    PanelCard* added = list.Make(NewCardId(list.m_cards));
    const ListStep step = AddCard(list.m_cards, added, 0);
    EXPECT_TRUE(step.changed);
    EXPECT_EQ(step.selection, 2);
    EXPECT_TRUE(step.message.empty());
    EXPECT_EQ(list.Ids(), (Ids{65, 66, 67}));
    EXPECT_EQ(list.m_cards[2], added);
}

TEST(AddCardTest, RefusesATwentyFirstCard) {
    WorkingList list{};
    // NewCardId looks at the list as it stands, so each card has to be added before the next id is
    // asked for. The twenty cards get the ids 65 to 84.
    for (int i = 0; i < MAX_CARDS; ++i) {
        AddCard(list.m_cards, list.Make(NewCardId(list.m_cards)), i);
    }
    ASSERT_EQ(list.Count(), 20);
    EXPECT_EQ(AddCardRefusal(list.Count()), "You can enter at most 20 cards.");
    EXPECT_EQ(AddCardRefusal(19), "");

    // Id 100 lies outside 65 to 84, so the last entry still being 84 shows that the refused card
    // did not take its place. The selection stays at 4.
    const ListStep step = AddCard(list.m_cards, list.Make(100), 4);
    EXPECT_FALSE(step.changed);
    EXPECT_EQ(step.selection, 4);
    EXPECT_EQ(step.message, "You can enter at most 20 cards.");
    EXPECT_EQ(list.Count(), 20);
    EXPECT_EQ(list.m_cards[19]->m_id, 84);
}

// The index stays where it is while an entry remains there, so deleting index 1 of three selects
// the former third card. Deleting index 2 leaves two cards and moves the selection to 1.
TEST(DeleteCardTest, SelectsTheEntryThatTakesThePlaceOrTheNewLast) {
    struct Case {
        const char* what;
        std::initializer_list<int32_t> ids;
        int selection;
        Ids remaining;
        int newSelection;
        int32_t removedId;
    } const cases[] = {
        {"last of three", {65, 66, 67}, 2, {65, 66}, 1, 67},
        {"middle of three", {65, 66, 67}, 1, {65, 67}, 1, 66},
        {"first of three", {65, 66, 67}, 0, {66, 67}, 0, 65},
        {"the only one", {65}, 0, {}, NO_SELECTION, 65},
    };
    for (const auto& c : cases) {
        WorkingList list(c.ids);
        // Taken before the delete, because the index then refers to the next card or to nothing.
        PanelCard* expectedRemoved = list.m_cards[c.selection];
        const DeleteStep<PanelCard*> step = DeleteCard(list.m_cards, c.selection);
        EXPECT_TRUE(step.changed) << c.what;
        EXPECT_EQ(step.selection, c.newSelection) << c.what;
        EXPECT_EQ(step.removed, expectedRemoved) << c.what;
        EXPECT_EQ(step.removed->m_id, c.removedId) << c.what;
        EXPECT_EQ(list.Ids(), c.remaining) << c.what;
    }
}

TEST(DeleteCardTest, TheNewSelectionEnablesTheRightButtons) {
    WorkingList list{65, 66, 67};
    const DeleteStep<PanelCard*> step = DeleteCard(list.m_cards, 2);
    // Deleting index 2 gives selection 1 of 2, the new last entry, so only the way up is open.
    const ListButtons buttons = ListButtonStates(step.selection, list.Count());
    EXPECT_TRUE(buttons.moveUp);
    EXPECT_FALSE(buttons.moveDown);

    WorkingList single{65};
    const DeleteStep<PanelCard*> last = DeleteCard(single.m_cards, 0);
    const ListButtons none = ListButtonStates(last.selection, single.Count());
    EXPECT_FALSE(none.deleteCard || none.editCard || none.moveUp || none.moveDown);
}

// Index 3 is the first past the end of three cards and counts as no selection, just like 7 further
// out.
TEST(DeleteCardTest, DoesNothingWithoutASelection) {
    for (int selection : {NO_SELECTION, 3, 7}) {
        WorkingList list{65, 66, 67};
        const DeleteStep<PanelCard*> step = DeleteCard(list.m_cards, selection);
        EXPECT_FALSE(step.changed);
        EXPECT_EQ(step.removed, nullptr);
        EXPECT_EQ(list.Ids(), (Ids{65, 66, 67}));
    }
}

// Moving the first entry up is refused without a message, unlike moving the last one down.
TEST(MoveCardTest, MovesUpUnlessFirst) {
    struct Case {
        int selection;
        bool changed;
        int newSelection;
        Ids ids;
    } const cases[] = {
        {1, true, 0, {66, 65, 67}},
        {2, true, 1, {65, 67, 66}},
        {0, false, 0, {65, 66, 67}},
        {NO_SELECTION, false, NO_SELECTION, {65, 66, 67}},
    };
    for (const auto& c : cases) {
        WorkingList list{65, 66, 67};
        const ListStep step = MoveCardUp(list.m_cards, c.selection);
        EXPECT_EQ(step.changed, c.changed) << c.selection;
        EXPECT_EQ(step.selection, c.newSelection) << c.selection;
        EXPECT_TRUE(step.message.empty());
        EXPECT_EQ(list.Ids(), c.ids) << c.selection;
    }
    // The second entry moved up is first: Move up off, Move down on.
    const ListButtons buttons = ListButtonStates(0, 3);
    EXPECT_FALSE(buttons.moveUp);
    EXPECT_TRUE(buttons.moveDown);
}

TEST(MoveCardTest, MovesDownOrSaysWhyNot) {
    struct Case {
        int selection;
        bool changed;
        int newSelection;
        const char* message;
        Ids ids;
    } const cases[] = {
        {0, true, 1, "", {66, 65, 67}},
        {1, true, 2, "", {65, 67, 66}},
        {2, false, 2, "The last item cannot be moved down.", {65, 66, 67}},
        {NO_SELECTION,
         false,
         NO_SELECTION,
         "You must select an item in the list first.",
         {65, 66, 67}},
    };
    for (const auto& c : cases) {
        WorkingList list{65, 66, 67};
        const ListStep step = MoveCardDown(list.m_cards, c.selection);
        EXPECT_EQ(step.changed, c.changed) << c.selection;
        EXPECT_EQ(step.selection, c.newSelection) << c.selection;
        EXPECT_EQ(step.message, c.message) << c.selection;
        EXPECT_EQ(list.Ids(), c.ids) << c.selection;
    }
    // An empty list has no last item either, so the missing selection is what has to be reported.
    WorkingList empty{};
    EXPECT_EQ(MoveCardDown(empty.m_cards, NO_SELECTION).message,
              "You must select an item in the list first.");
}

// The changed flag tells that a swap took place, not that the order differs from the start. The
// second call needs up.selection, 1, to move the same card back.
TEST(MoveCardTest, UpAndBackDownRestoresTheOrderButCountsAsChanges) {
    WorkingList list{65, 66, 67};
    const ListStep up = MoveCardUp(list.m_cards, 2);
    const ListStep down = MoveCardDown(list.m_cards, up.selection);
    EXPECT_TRUE(up.changed && down.changed);
    EXPECT_EQ(down.selection, 2);
    EXPECT_EQ(list.Ids(), (Ids{65, 66, 67}));
}

// A page step adds or subtracts pageRows and is held within the list: 5 - 4 = 1, while 6 + 4 = 10
// becomes 7. Without a selection, page down goes to the last row of the first page, 3. Zero rows
// count as one, so the selection still moves. A stale 9 in a list of 3 ends at 2.
TEST(ListJumpTest, SelectsTheEndsOrAPageAwayStoppingAtTheEnds) {
    struct Case {
        const char* what;
        ListJump jump;
        int selection, count, pageRows, expected;
    };
    const Case cases[] = {
        {"home", ListJump::First, 3, 8, 4, 0},
        {"end", ListJump::Last, 3, 8, 4, 7},
        {"page up", ListJump::PageUp, 5, 8, 4, 1},
        {"page up stops at the first", ListJump::PageUp, 2, 8, 4, 0},
        {"page down", ListJump::PageDown, 1, 8, 4, 5},
        {"page down stops at the last", ListJump::PageDown, 6, 8, 4, 7},
        {"home without selection", ListJump::First, NO_SELECTION, 8, 4, 0},
        {"end without selection", ListJump::Last, NO_SELECTION, 8, 4, 7},
        {"page down without selection", ListJump::PageDown, NO_SELECTION, 8, 4, 3},
        {"page up without selection", ListJump::PageUp, NO_SELECTION, 8, 4, 0},
        {"a page of no rows moves one", ListJump::PageDown, 2, 8, 0, 3},
        {"empty list", ListJump::Last, NO_SELECTION, 0, 4, NO_SELECTION},
        {"stale selection", ListJump::PageDown, 9, 3, 4, 2},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SelectionAfterJump(c.jump, c.selection, c.count, c.pageRows), c.expected)
            << c.what;
    }
}

}  // namespace
