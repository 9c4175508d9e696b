// The card list editor: the list mirroring the working array, the enabling
// rule, Add with the card editor, Delete, Edit, the moves and their messages,
// OK and Cancel with the changed flag, and the release of every record Add
// makes, exactly once, whichever way it leaves. Also the main window's list
// after Cancel.
#include <gtk/gtk.h>
#include <wx/listbox.h>
#include <wx/uiaction.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "app/CDuedatekeeperDlg.h"
#include "cards/CCardInfo.h"
#include "cards/CardListSettings.h"
#include "dialogs/EditConfig.h"
#include "platform/WinApp.h"
#include "res/Resources.h"
#include "settings/IniAccess.h"
#include "settings/IniFile.h"
#include "settings/RunSettings.h"
#include "tests/common/CardFields.h"
#include "tests/gui/FreshSettingsTest.h"
#include "tests/gui/MainWindowProbe.h"
#include "tests/gui/dialogs_test_helpers.h"

using namespace dialogs_test;

// Records the making and releasing of objects the size of a card record while
// a ReleaseWatch lives, so that a record leaked or released twice is seen.
namespace {

// One noted allocation. The address stays here after the block is freed, as a value to compare and
// not to follow, while releases counts the deletes seen for it: 0 is still held, 1 is released, 2
// or more is released again.
struct WatchedBlock {
    void* address;
    int releases;
};

// A fixed table, because entries are added from inside operator new: a growing container would
// allocate there and come back into the same code. Blocks past the 512th are not noted and are
// freed as usual.
constexpr size_t kMaxWatched = 512;
std::atomic<bool> g_watching{false};
// Guards the table and its count, since operator new and delete may run on several threads. It is
// held through WatchGuard.
std::atomic_flag g_watchLock = ATOMIC_FLAG_INIT;
WatchedBlock g_watched[kMaxWatched];
// Stays as it was when a watch ends; the next ReleaseWatch sets it back to 0 and so discards the
// old entries.
size_t g_watchedCount = 0;

// Spins until the flag is free and gives it back at the end of the scope, also on an early return.
// Code holding it must not allocate or delete while a watch lives: a noted allocation would come
// back here and wait for itself forever.
class WatchGuard {
public:
    WatchGuard() {
        while (g_watchLock.test_and_set(std::memory_order_acquire)) {
        }
    }
    ~WatchGuard() { g_watchLock.clear(std::memory_order_release); }
};

// Goes by size alone, so a block of another type with the size of CCardInfo counts as a record
// too, and a record placed in a larger block together with other data does not. The exact counts
// in the tests rest on this.
void NoteMade(void* address, std::size_t size) {
    if (!g_watching || size != sizeof(CCardInfo)) return;
    WatchGuard guard;
    if (g_watchedCount < kMaxWatched) g_watched[g_watchedCount++] = {address, 0};
}

// False when the block was released before: it must not be freed again.
bool NoteReleased(void* address) {
    if (!g_watching || !address) return true;
    WatchGuard guard;
    // Searches from the newest entry back, because malloc may hand out a freed address again and
    // the address then stands in the table twice. Say a record is made, deleted and another made
    // at the same place: the entries hold 1 and 0. From the back the next delete makes the 0 a 1;
    // from the front it would make the 1 a 2 and report a second release that never happened.
    for (size_t i = g_watchedCount; i-- > 0;) {
        if (g_watched[i].address == address) return ++g_watched[i].releases == 1;
    }
    // Not in the table: the block was made before the watch began, has another size or came when
    // the table was full. It is freed normally.
    return true;
}

}  // namespace

// Replaces the allocation function for the whole test program, so it also serves every ordinary
// new outside this test. It may be asked for 0 bytes, where malloc may return null; asking for 1
// byte instead keeps null as the sign of failure.
void* operator new(std::size_t size) {
    void* address = std::malloc(size ? size : 1);
    if (!address) throw std::bad_alloc();
    NoteMade(address, size);
    return address;
}

// The release is noted before the memory is freed. The other way round, another thread could get
// the same address in between and add a new entry, and this release would be counted against that
// one. A second delete of a noted block is counted but not passed to free, so the test can go on
// and report it.
void operator delete(void* address) noexcept {
    if (NoteReleased(address)) std::free(address);
}

// Since C++14 a delete may call this form, which also passes the size. It does the same as the one
// above, so the counts do not depend on which form is called.
void operator delete(void* address, std::size_t) noexcept {
    if (NoteReleased(address)) std::free(address);
}

namespace {

// Switches the noting on for its lifetime and reads the shared table. One may live at a time: a
// second would empty the table of the first, and its end would stop the noting for both.
class ReleaseWatch {
public:
    ReleaseWatch() {
        // Emptied before the noting starts, so that no block made in between is lost from the
        // count.
        g_watchedCount = 0;
        g_watching = true;
    }
    ~ReleaseWatch() { g_watching = false; }

    // Counts records ever made during the watch, released ones included; StillHeld gives those not
    // yet deleted.
    int Made() const { return static_cast<int>(g_watchedCount); }
    int StillHeld() const {
        return Count([](int releases) { return releases == 0; });
    }
    int ReleasedTwice() const {
        return Count([](int releases) { return releases > 1; });
    }
    // Looks from the oldest entry on and answers for the first one with this address. False means
    // either still held or never noted by this watch.
    bool IsReleased(const void* record) const {
        for (size_t i = 0; i < g_watchedCount; ++i) {
            if (g_watched[i].address == record) return g_watched[i].releases > 0;
        }
        return false;
    }

private:
    // Adds the test's true or false as 1 or 0 for each noted block, looking only at its number of
    // releases.
    template <class Test>
    int Count(Test test) const {
        int count = 0;
        for (size_t i = 0; i < g_watchedCount; ++i) count += test(g_watched[i].releases);
        return count;
    }
};

// Null when the dialog has no such control or it is not a list box. Entries allows for that and
// returns nothing; Selection and SelectEntry need the list to be there.
wxListBox* ListOf(wxWindow* dialog) {
    return dynamic_cast<wxListBox*>(dialog->FindWindow(IDC_CARD_LIST));
}

std::vector<std::string> Entries(wxWindow* dialog) {
    std::vector<std::string> entries;
    if (wxListBox* list = ListOf(dialog)) {
        for (unsigned i = 0; i < list->GetCount(); ++i)
            entries.push_back(FromWx(list->GetString(i)));
    }
    return entries;
}

int Selection(wxWindow* dialog) {
    return ListOf(dialog)->GetSelection();
}

// Selects entry index as a click on it does: the list tells the dialog.
void SelectEntry(wxWindow* dialog, int index) {
    wxListBox* list = ListOf(dialog);
    // SetSelection sends no event in wxWidgets, so the dialog would not learn of the change and
    // its buttons would keep their old state. The event made by hand below travels from the list
    // up to the dialog as a user's click would.
    list->SetSelection(index);
    wxCommandEvent changed(wxEVT_LISTBOX, IDC_CARD_LIST);
    changed.SetEventObject(list);
    changed.SetInt(index);
    list->ProcessWindowEvent(changed);
}

// The four buttons whose state depends on the selection, compared as a whole so that one check
// covers them all. Add card is not among them: it stays enabled even at the limit.
struct Buttons {
    bool deleteCard;
    bool editCard;
    bool moveUp;
    bool moveDown;
    bool operator==(const Buttons&) const = default;
};

// GoogleTest uses this to print both sides of a failed comparison; each state appears as 1 or 0.
std::ostream& operator<<(std::ostream& out, const Buttons& buttons) {
    return out << "delete " << buttons.deleteCard << ", edit " << buttons.editCard << ", up "
               << buttons.moveUp << ", down " << buttons.moveDown;
}

Buttons ButtonStates(wxWindow* dialog) {
    auto enabled = [dialog](int id) { return dialog->FindWindow(id)->IsEnabled(); };
    return {enabled(IDC_DELETE_CARD), enabled(IDC_EDIT_CARD), enabled(IDC_MOVE_UP),
            enabled(IDC_MOVE_DOWN)};
}

constexpr Buttons kNoneUsable{false, false, false, false};

ExpectMessageBox ListMessage(const std::string& text) {
    return ExpectMessageBox(wxID_OK, text, AfxGetAppName(), wxOK);
}

// Fills the card editor that has just opened and confirms it.
void FillCardEditor(wxDialog* editor, const std::string& description, const std::string& closing,
                    const std::string& due) {
    SetText(editor, IDC_DESCRIPTION, description);
    SetText(editor, IDC_CLOSING_DAY, closing);
    SetText(editor, IDC_DUE_DAY, due);
    // Return comes last: it confirms the card editor with the texts set above, and a driver has
    // nothing left to do with that window afterwards.
    PressKey(editor, WXK_RETURN);
}

// The caller's side of the list editor: its own records (as the main window
// holds them), the working list sharing them and the changed flag.
class DialogsListEditor : public ::testing::Test {
protected:
    // Appends to m_own, so a test that calls it again in a loop has to clear m_own first, or the
    // second round would hold the cards of both.
    void MakeCards(const std::vector<int32_t>& ids) {
        for (int32_t id : ids) {
            // No parent and no control id: these records serve as data and get no panel. The
            // description carries the id, so that the list's entries show which record stands
            // where.
            auto card = std::make_unique<CCardInfo>(nullptr, id, 0, nullptr);
            card->m_description = "Card " + std::to_string(id);
            card->m_closingDay = 25;
            card->m_dueDay = 10;
            m_own.push_back(std::move(card));
        }
        // Copies the pointers, not the records. Comparing the two lists later therefore checks
        // that the same records stand in the same order, and a change made through one list shows
        // in the other.
        m_working = m_own;
    }

    // Runs the editor to its end and destroys it before returning. Checks inside action see the
    // open dialog; checks after this call see only what outlived it, so a record still held then
    // is held by the test's lists.
    INT_PTR RunEditor(std::function<void(wxDialog*)> action) {
        EditConfig editor(nullptr, &m_working, &m_changed, nullptr);
        m_editor = &editor;
        const INT_PTR result = RunModalDriven(editor, std::move(action));
        m_editor = nullptr;
        return result;
    }

    // Runs the command's handler directly, whether or not its button is enabled or focused. Usable
    // only inside RunEditor's action: m_editor is null at other times.
    void Command(int id) { m_editor->SendCommand(id); }

    int WorkingCount() const { return static_cast<int>(m_working.size()); }

    CardList m_own;
    CardList m_working;
    // Starting at true makes a later false meaningful: the editor must have written it.
    bool m_changed = true;  // the editor clears it
    EditConfig* m_editor = nullptr;
};

}  // namespace

TEST_F(DialogsListEditor, OpensWithTheDescriptionsInOrderAndNothingSelected) {
    // Ids out of order on purpose: a list sorted by id or by text would show Card 65 first and
    // fail.
    MakeCards({66, 65, 70});
    const INT_PTR result = RunEditor([&](wxDialog* window) {
        EXPECT_EQ(window->GetTitle(), "Edit Credit Cards");
        EXPECT_EQ(Entries(window), (std::vector<std::string>{"Card 66", "Card 65", "Card 70"}));
        EXPECT_EQ(Selection(window), wxNOT_FOUND);
        EXPECT_EQ(ButtonStates(window), kNoneUsable);
        EXPECT_TRUE(window->FindWindow(IDC_ADD_CARD)->IsEnabled());
        // With nothing selected Return confirms the dialog. On a selected entry with the focus in
        // the list it opens the card editor instead, as a later test shows.
        PressKey(window, WXK_RETURN);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_FALSE(m_changed);
    EXPECT_EQ(m_working, m_own);
}

// A list of count cards, the entry selected in it counted from 0, and the buttons expected then.
struct SelectionCase {
    int count;
    int selection;
    Buttons buttons;
};

class DialogsListEditorEnabling : public DialogsListEditor,
                                  public ::testing::WithParamInterface<SelectionCase> {};

// Delete and Edit need a selection, Move up needs an entry above and Move down one below. In a
// list of three, entry 0 has only Move down, entry 1 both and entry 2 only Move up; a single card
// has neither.
TEST_P(DialogsListEditorEnabling, FollowsTheSelection) {
    std::vector<int32_t> ids;
    for (int i = 0; i < GetParam().count; ++i) ids.push_back(65 + i);
    MakeCards(ids);
    RunEditor([&](wxDialog* window) {
        SelectEntry(window, GetParam().selection);
        EXPECT_EQ(ButtonStates(window), GetParam().buttons);
        PressKey(window, WXK_ESCAPE);
    });
    EXPECT_FALSE(m_changed);
}

INSTANTIATE_TEST_SUITE_P(DialogsListEditor, DialogsListEditorEnabling,
                         ::testing::Values(SelectionCase{3, 0, {true, true, false, true}},
                                           SelectionCase{3, 1, {true, true, true, true}},
                                           SelectionCase{3, 2, {true, true, true, false}},
                                           SelectionCase{1, 0, {true, true, false, false}}),
                         [](const ::testing::TestParamInfo<SelectionCase>& test) {
                             // Gives names such as Entry0Of3. They have to differ from case to
                             // case, so two cases with the same count and selection would clash.
                             return "Entry" + std::to_string(test.param.selection) + "Of" +
                                    std::to_string(test.param.count);
                         });

TEST_F(DialogsListEditor, AddGivesTheLowestFreeIdAndSelectsTheNewLastEntry) {
    // The gap at 67 is the point: the new card takes the lowest free id, not 69, and still goes to
    // the end of the list instead of between 66 and 68.
    MakeCards({65, 66, 68});
    ReleaseWatch watch;
    RunEditor([&](wxDialog* window) {
        SelectEntry(window, 0);
        // Set up before the command, because Add runs the card editor as a modal dialog: Command
        // returns only once that editor has closed, so nothing after it could fill the fields. The
        // other tests that open a card editor keep the same order.
        DriveNextDialog([](wxDialog* editor) {
            EXPECT_EQ(editor->GetTitle(), "Add a new card");
            FillCardEditor(editor, "Visa", "25", "10");
        });
        Command(IDC_ADD_CARD);
        EXPECT_EQ(Entries(window),
                  (std::vector<std::string>{"Card 65", "Card 66", "Card 68", "Visa"}));
        EXPECT_EQ(Selection(window), 3);
        EXPECT_EQ(ButtonStates(window), (Buttons{true, true, true, false}));
        EXPECT_TRUE(m_changed);
        ClickOn(window->FindWindow(IDOK));  // the focus left with the card editor
    });
    ASSERT_EQ(WorkingCount(), 4);
    EXPECT_EQ(FieldsOf(*m_working[3]), (CardFields{67, "Visa", 25, 10, 0}));
    // OK with a change: the new record passes to the caller.
    EXPECT_TRUE(m_changed);
    EXPECT_EQ(watch.Made(), 1);
    // The list editor is gone by now, so the one holder left is the working list. A 0 here would
    // mean that m_working[3] points to a deleted record.
    EXPECT_EQ(watch.StillHeld(), 1);
}

TEST_F(DialogsListEditor, AddIntoAnEmptyListWorks) {
    ReleaseWatch watch;
    RunEditor([&](wxDialog* window) {
        EXPECT_EQ(ButtonStates(window), kNoneUsable);
        DriveNextDialog([](wxDialog* editor) { FillCardEditor(editor, "First", "1", "2"); });
        ClickOn(window->FindWindow(IDC_ADD_CARD));
        EXPECT_EQ(Entries(window), (std::vector<std::string>{"First"}));
        EXPECT_EQ(ButtonStates(window), (Buttons{true, true, false, false}));
        ClickOn(window->FindWindow(IDOK));  // the focus left with the card editor
    });
    ASSERT_EQ(WorkingCount(), 1);
    EXPECT_EQ(m_working[0]->m_id, FIRST_CARD_ID);
}

// Add makes its record before the card editor opens, which is why one was made although the user
// cancelled. It has to be released at once, while the list editor is still open, and the old
// selection has to stay.
TEST_F(DialogsListEditor, AddCancelledInTheCardEditorChangesNothingAndLeavesNoRecord) {
    MakeCards({65});
    ReleaseWatch watch;
    RunEditor([&](wxDialog* window) {
        SelectEntry(window, 0);
        DriveNextDialog([](wxDialog* editor) {
            SetText(editor, IDC_DESCRIPTION, "Half typed");
            PressKey(editor, WXK_ESCAPE);
        });
        Command(IDC_ADD_CARD);
        EXPECT_EQ(Entries(window), (std::vector<std::string>{"Card 65"}));
        EXPECT_EQ(Selection(window), 0);
        EXPECT_FALSE(m_changed);
        EXPECT_EQ(watch.Made(), 1);
        EXPECT_EQ(watch.StillHeld(), 0);
        ClickOn(window->FindWindow(IDOK));  // the focus left with the card editor
    });
    EXPECT_EQ(m_working, m_own);
    EXPECT_FALSE(m_changed);
    EXPECT_EQ(watch.ReleasedTwice(), 0);
}

TEST_F(DialogsListEditor, AtTwentyCardsAddOnlySaysSo) {
    std::vector<int32_t> ids;
    for (int i = 0; i < MAX_CARDS; ++i) ids.push_back(65 + i);
    MakeCards(ids);
    ReleaseWatch watch;
    RunEditor([&](wxDialog* window) {
        // The button stays enabled at the limit so that the user can press it and read why no card
        // can be added. The limit is checked before a record is made: the watch must count none.
        wxTEST_DIALOG(Command(IDC_ADD_CARD), ListMessage("You can enter at most 20 cards."));
        EXPECT_EQ(Entries(window).size(), 20u);
        EXPECT_TRUE(window->FindWindow(IDC_ADD_CARD)->IsEnabled());
        EXPECT_FALSE(m_changed);
        PressKey(window, WXK_RETURN);
    });
    EXPECT_EQ(WorkingCount(), MAX_CARDS);
    EXPECT_EQ(m_working, m_own);
    EXPECT_EQ(watch.Made(), 0);
}

// A list of count cards, the entry deleted from it, and the entries, selection and buttons
// expected afterwards. The selection keeps its index when another entry moves up into it: deleting
// 1 of three leaves 1, now Card 67. Deleting the last, 2 of three, falls back to 1, and deleting
// the only card leaves nothing selected.
struct DeleteCase {
    const char* name;
    int count;
    int deleted;
    std::vector<std::string> entries;
    int selection;
    Buttons buttons;
};

class DialogsListEditorDelete : public DialogsListEditor,
                                public ::testing::WithParamInterface<DeleteCase> {};

// The caller's own record leaves the working list but is not released: the
// caller still holds it.
TEST_P(DialogsListEditorDelete, SelectsTheEntryThatTakesItsPlace) {
    const DeleteCase& step = GetParam();
    std::vector<int32_t> ids;
    for (int i = 0; i < step.count; ++i) ids.push_back(65 + i);
    MakeCards(ids);
    // Taken before the editor runs, for comparing addresses afterwards. m_own keeps the record
    // alive, so no new record can get the same address in the meantime.
    const CCardInfo* deleted = m_own[step.deleted].get();
    ReleaseWatch watch;
    RunEditor([&](wxDialog* window) {
        SelectEntry(window, step.deleted);
        ClickOn(window->FindWindow(IDC_DELETE_CARD));
        EXPECT_EQ(Entries(window), step.entries);
        EXPECT_EQ(Selection(window), step.selection);
        EXPECT_EQ(ButtonStates(window), step.buttons);
        EXPECT_TRUE(m_changed);
        // Enter would press Delete card, which has the focus now.
        ClickOn(window->FindWindow(IDOK));
    });
    EXPECT_TRUE(m_changed);
    EXPECT_EQ(WorkingCount(), step.count - 1);
    for (const auto& card : m_working) EXPECT_NE(card.get(), deleted);
    EXPECT_FALSE(watch.IsReleased(deleted));
}

INSTANTIATE_TEST_SUITE_P(
    DialogsListEditor, DialogsListEditorDelete,
    ::testing::Values(
        DeleteCase{"LastOfThree", 3, 2, {"Card 65", "Card 66"}, 1, {true, true, true, false}},
        DeleteCase{"MiddleOfThree", 3, 1, {"Card 65", "Card 67"}, 1, {true, true, true, false}},
        DeleteCase{"FirstOfThree", 3, 0, {"Card 66", "Card 67"}, 0, {true, true, false, true}},
        DeleteCase{"Only", 1, 0, {}, wxNOT_FOUND, kNoneUsable}),
    [](const ::testing::TestParamInfo<DeleteCase>& test) { return std::string(test.param.name); });

// From 65, 66, 67 with 66 selected, Move up gives 66, 65, 67. The first Move down brings back the
// starting order and the second gives 65, 67, 66. The selection goes 1, 0, 1, 2 and so follows
// Card 66, which is what lets the second Move down act on the same card.
TEST_F(DialogsListEditor, MovesSwapEntriesAndRecordsAndKeepTheMovedOneSelected) {
    MakeCards({65, 66, 67});
    RunEditor([&](wxDialog* window) {
        SelectEntry(window, 1);
        ClickOn(window->FindWindow(IDC_MOVE_UP));
        EXPECT_EQ(Entries(window), (std::vector<std::string>{"Card 66", "Card 65", "Card 67"}));
        EXPECT_EQ(Selection(window), 0);
        EXPECT_EQ(ButtonStates(window), (Buttons{true, true, false, true}));
        ClickOn(window->FindWindow(IDC_MOVE_DOWN));
        ClickOn(window->FindWindow(IDC_MOVE_DOWN));
        EXPECT_EQ(Entries(window), (std::vector<std::string>{"Card 65", "Card 67", "Card 66"}));
        EXPECT_EQ(Selection(window), 2);
        EXPECT_EQ(ButtonStates(window), (Buttons{true, true, true, false}));
        // Move down went grey under the focus, which went to the list, where
        // Enter edits: OK is pressed by its command.
        Command(IDOK);
    });
    EXPECT_TRUE(m_changed);
    // Compares records, not texts: the working list must have been reordered along with the
    // entries shown. m_own keeps the old order, since the editor works on the copied list.
    EXPECT_EQ(m_working, (CardList{m_own[0], m_own[2], m_own[1]}));
}

TEST_F(DialogsListEditor, MoveDownSaysWhyItCannotMove) {
    MakeCards({65, 66});
    RunEditor([&](wxDialog* window) {
        // The button is disabled in both states; the command still answers.
        wxTEST_DIALOG(Command(IDC_MOVE_DOWN),
                      ListMessage("You must select an item in the list first."));
        SelectEntry(window, 1);
        wxTEST_DIALOG(Command(IDC_MOVE_DOWN), ListMessage("The last item cannot be moved down."));
        // The first Move up turns 65, 66 into 66, 65 and the selection follows to 0. The second
        // finds the entry at the top and does nothing, without a message, unlike Move down at the
        // bottom.
        Command(IDC_MOVE_UP);
        Command(IDC_MOVE_UP);  // already first: nothing
        EXPECT_EQ(Entries(window), (std::vector<std::string>{"Card 66", "Card 65"}));
        EXPECT_EQ(Selection(window), 0);
        PressKey(window, WXK_RETURN);
    });
    EXPECT_EQ(m_working, (CardList{m_own[1], m_own[0]}));
}

TEST_F(DialogsListEditor, EditByButtonRenamesTheEntryInPlace) {
    MakeCards({65, 66, 67});
    RunEditor([&](wxDialog* window) {
        SelectEntry(window, 1);
        DriveNextDialog([](wxDialog* editor) {
            EXPECT_EQ(editor->GetTitle(), "Edit an existing card");
            EXPECT_EQ(TextOf(editor, IDC_DESCRIPTION), "Card 66");
            SetText(editor, IDC_DESCRIPTION, "Renamed");
            SetText(editor, IDC_DUE_DAY, "3");
            PressKey(editor, WXK_RETURN);
        });
        // Returns after the card editor driven above has closed, so the list can be checked at
        // once.
        ClickOn(window->FindWindow(IDC_EDIT_CARD));
        EXPECT_EQ(Entries(window), (std::vector<std::string>{"Card 65", "Renamed", "Card 67"}));
        EXPECT_EQ(Selection(window), 1);
        EXPECT_TRUE(m_changed);
        ClickOn(window->FindWindow(IDOK));  // the focus left with the card editor
    });
    // The edited copy stands in the working list; the caller's own record is
    // untouched until the caller applies the list.
    EXPECT_EQ(m_working[1]->m_description, "Renamed");
    EXPECT_EQ(m_working[1]->m_dueDay, 3);
    EXPECT_EQ(m_working[1]->m_id, 66);
    EXPECT_EQ(m_own[1]->m_description, "Card 66");
    EXPECT_EQ(m_own[1]->m_dueDay, 10);
    EXPECT_TRUE(m_changed);
}

TEST_F(DialogsListEditor, CancelAfterAnAcceptedEditLeavesTheCardAsItWas) {
    MakeCards({65, 66});
    // Set through m_own but seen by the editor too, since both lists point to the same record. A
    // payment time lets the final check show that this field survives as well.
    m_own[0]->m_lastPaid = 1718013600;  // 10:00 of its day
    ReleaseWatch watch;
    RunEditor([&](wxDialog* window) {
        SelectEntry(window, 0);
        DriveNextDialog([](wxDialog* editor) {
            SetText(editor, IDC_DESCRIPTION, "Cancelled name");
            SetText(editor, IDC_CLOSING_DAY, "9");
            PressKey(editor, WXK_RETURN);
        });
        Command(IDC_EDIT_CARD);
        // A second edit of the same entry changes the copy again.
        DriveNextDialog([](wxDialog* editor) {
            EXPECT_EQ(TextOf(editor, IDC_DESCRIPTION), "Cancelled name");
            SetText(editor, IDC_DUE_DAY, "4");
            PressKey(editor, WXK_RETURN);
        });
        Command(IDC_EDIT_CARD);
        EXPECT_EQ(Entries(window), (std::vector<std::string>{"Cancelled name", "Card 66"}));
        ClickOn(window->FindWindow(IDCANCEL));
    });
    EXPECT_FALSE(m_changed);
    EXPECT_EQ(FieldsOf(*m_own[0]), (CardFields{65, "Card 65", 25, 10, 1718013600}));
    // One record for two accepted edits: the first makes a copy to work on and the second goes on
    // with that copy. Cancel drops it, so none is held once the editor has ended.
    EXPECT_EQ(watch.Made(), 1);
    EXPECT_EQ(watch.StillHeld(), 0);
    EXPECT_EQ(watch.ReleasedTwice(), 0);
}

TEST_F(DialogsListEditor, DoubleClickOnAnEntryEditsItAndCancelChangesNothingInTheList) {
    MakeCards({65, 66});
    RunEditor([&](wxDialog* window) {
        wxListBox* list = ListOf(window);
        // Set by the driver when the card editor opens. The simulated click reaches the program
        // later as a real event, so the test has to wait for this instead of expecting the editor
        // as soon as the call returns.
        bool opened = false;
        DriveNextDialog([&](wxDialog* editor) {
            opened = true;
            EXPECT_EQ(TextOf(editor, IDC_DESCRIPTION), "Card 65");
            PressKey(editor, WXK_ESCAPE);
        });
        // A real double-click on the first entry.
        const wxRect rect = list->GetScreenRect();
        wxUIActionSimulator mouse;
        // Screen coordinates, a little inside the list's top left corner, so that the pointer is
        // over the first row. The events are handled before the double-click, so that the move has
        // arrived by then.
        mouse.MouseMove(rect.x + 20, rect.y + 8);
        PumpEvents(std::chrono::milliseconds(50));
        mouse.MouseDblClick();
        EXPECT_TRUE(WaitFor([&] { return opened; }));
        PumpEvents(std::chrono::milliseconds(100));
        EXPECT_EQ(Selection(window), 0);
        EXPECT_FALSE(m_changed);
        ClickOn(window->FindWindow(IDOK));  // the focus left with the card editor
    });
    EXPECT_FALSE(m_changed);
}

// The three new cards stand at entries 2, 3 and 4. Deleting entry 3, New two, must release it at
// once, since no one else holds it: two remain. Deleting entry 0 then removes the caller's Card
// 65, and Move down puts New one above Card 66. Cancel has to deal with a list that mixes old and
// new records in a changed order.
TEST_F(DialogsListEditor, CancelClearsTheFlagAndReleasesTheRecordsAddMade) {
    MakeCards({65, 66});
    ReleaseWatch watch;
    const INT_PTR result = RunEditor([&](wxDialog* window) {
        for (const char* description : {"New one", "New two", "New three"}) {
            DriveNextDialog([description](wxDialog* editor) {
                FillCardEditor(editor, description, "5", "20");
            });
            Command(IDC_ADD_CARD);
        }
        // One new record leaves by Delete at once, the others with Cancel.
        SelectEntry(window, 3);
        Command(IDC_DELETE_CARD);
        EXPECT_EQ(watch.StillHeld(), 2);
        SelectEntry(window, 0);
        Command(IDC_DELETE_CARD);
        Command(IDC_MOVE_DOWN);
        EXPECT_TRUE(m_changed);
        ClickOn(window->FindWindow(IDCANCEL));
    });
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_FALSE(m_changed);
    EXPECT_EQ(watch.Made(), 3);
    EXPECT_EQ(watch.StillHeld(), 0);
    EXPECT_EQ(watch.ReleasedTwice(), 0);
    // The working list keeps no record Add made.
    for (const auto& card : m_working) {
        EXPECT_TRUE(card == m_own[0] || card == m_own[1]);
    }
    EXPECT_FALSE(watch.IsReleased(m_own[0].get()));
}

// The flag tells that the user changed something, not that the result differs: the list ends as it
// began and the flag is still true. The new record is released by Delete and not again when the
// editor ends.
TEST_F(DialogsListEditor, OkAfterAddAndDeleteOfTheNewCardReportsAChangeAndHoldsNoNewRecord) {
    MakeCards({65});
    ReleaseWatch watch;
    RunEditor([&](wxDialog*) {
        DriveNextDialog([](wxDialog* editor) { FillCardEditor(editor, "Gone soon", "5", "20"); });
        Command(IDC_ADD_CARD);
        Command(IDC_DELETE_CARD);  // the new entry is selected
        EXPECT_EQ(watch.StillHeld(), 0);
        Command(IDOK);
    });
    EXPECT_TRUE(m_changed);
    EXPECT_EQ(m_working, m_own);
    EXPECT_EQ(watch.Made(), 1);
    EXPECT_EQ(watch.ReleasedTwice(), 0);
}

namespace {

// Runs the list editor from the real main window, with cards read from the settings.
// StoreThreeCards has to come before the window runs, since the window takes its cards from there.
class DialogsListEditorInMainWindow : public FreshSettingsTest {
protected:
    // Three cards, none needing attention, in a run type without a tray icon.
    static void StoreThreeCards() {
        WriteIniInt(INI_SECTION_SUMMARY, INI_KEY_RUNTYPE, 3);
        WriteCardCount(3);
        for (int32_t slot = 0; slot < 3; ++slot) {
            // The ids are 65 to 67 in slots 0 to 2, so a slot's id shows whether the stored order
            // has changed.
            WriteCardSlot(slot, MakeCard({65 + slot, "Card " + std::to_string(65 + slot), 1, 28}));
        }
    }
};

}  // namespace

TEST_F(DialogsListEditorInMainWindow, CancelKeepsTheMainWindowsCardsInTheirOrder) {
    StoreThreeCards();
    CDuedatekeeperDlg mainWindow;
    std::vector<CCardInfo*> before;
    std::vector<CCardInfo*> after;
    // Started before the window runs, so the window's own three records are noted too and belong
    // to the counts below. Being declared last, the watch ends before mainWindow is destroyed, and
    // that clean-up is not counted.
    ReleaseWatch watch;
    RunModalDriven(mainWindow, [&](wxDialog*) {
        before = mainWindow.Grid().Cards();
        DriveNextDialog([](wxDialog* editor) {
            // Card 67 moves up to entry 1, stays selected and is deleted there; then a new card is
            // added. So one Cancel has to undo a move, a deletion and an addition together.
            SelectEntry(editor, 2);
            ClickOn(editor->FindWindow(IDC_MOVE_UP));
            ClickOn(editor->FindWindow(IDC_DELETE_CARD));
            // Set from inside the list editor's own driver, once that dialog is open, so that it
            // waits for the card editor opened by the click on Add below.
            DriveNextDialog(
                [](wxDialog* cardEditor) { FillCardEditor(cardEditor, "Never kept", "2", "3"); });
            ClickOn(editor->FindWindow(IDC_ADD_CARD));
            ClickOn(editor->FindWindow(IDCANCEL));
        });
        mainWindow.SendCommand(IDC_ADD_EDIT);
        after = mainWindow.Grid().Cards();
        mainWindow.EndDialog(IDOK);
    });
    // Compares the addresses of the records as well as their order: the window must hold the very
    // same ones, not equal copies.
    EXPECT_EQ(after, before);
    EXPECT_EQ(mainWindow.Grid().CardCount(), 3);
    EXPECT_FALSE(MainWindowProbe(mainWindow).Changed());
    for (CCardInfo* card : before) EXPECT_FALSE(watch.IsReleased(card));
    EXPECT_EQ(watch.StillHeld(), 3);  // the main window's own, nothing new
    // Nothing reached the settings.
    EXPECT_EQ(ReadCardCount(), 3);
    EXPECT_EQ(ReadCardSlotId(1), 66);
    EXPECT_EQ(ReadCardSlotId(2), 67);
}

// Cancel after an accepted card edit and an Exit later: the file, the panels
// and the daily check keep the card as it was stored.
TEST_F(DialogsListEditorInMainWindow, CancelAfterAnAcceptedEditKeepsTheFileAndThePanels) {
    StoreThreeCards();
    WriteIniTime("65", LAST_PAID_SETTING, 1718013600);  // 10:00 of its day
    theIniFile.Flush();
    // After the flush the values are in the file; clearing the copy in memory makes the window
    // start from what the file holds.
    theIniFile.Clear();
    CDuedatekeeperDlg mainWindow;
    std::string caption;
    RunModalDriven(mainWindow, [&](wxDialog* window) {
        DriveNextDialog([](wxDialog* editor) {
            SelectEntry(editor, 0);
            DriveNextDialog([](wxDialog* cardEditor) {
                SetText(cardEditor, IDC_DESCRIPTION, "Cancelled name");
                SetText(cardEditor, IDC_CLOSING_DAY, "9");
                PressKey(cardEditor, WXK_RETURN);
            });
            ClickOn(editor->FindWindow(IDC_EDIT_CARD));
            ClickOn(editor->FindWindow(IDCANCEL));
        });
        mainWindow.SendCommand(IDC_ADD_EDIT);
        // Read after the Cancel and before the second visit to the list editor, so it shows what
        // the cancelled edit alone did to the panel.
        caption =
            FromWx(window->FindWindow(mainWindow.Grid().Card(0).m_firstControlId)->GetLabel());
        // A later accepted move writes the list: still the stored values.
        DriveNextDialog([](wxDialog* editor) {
            SelectEntry(editor, 0);
            // Puts Card 65 second, so the accepted list is written as 66, 65, 67. If the cancelled
            // edit had stayed in a record, this write would carry it into the settings.
            ClickOn(editor->FindWindow(IDC_MOVE_DOWN));
            ClickOn(editor->FindWindow(IDOK));
        });
        mainWindow.SendCommand(IDC_ADD_EDIT);
        mainWindow.EndDialog(IDOK);
    });
    EXPECT_EQ(caption, "Card 65");
    // Written out and then cleared from memory, so the reads below get what is in the file and not
    // values left from the run.
    ASSERT_TRUE(theIniFile.Flush());
    theIniFile.Clear();
    EXPECT_EQ(ReadCardSlotId(1), 65);
    // A new record with nothing but the id: the other fields compared below come from Load.
    CardRecord stored(65);
    stored.Load();
    EXPECT_EQ(FieldsOf(stored), (CardFields{65, "Card 65", 1, 28, 1718013600}));
}

// The program ending (PostQuitMessage) while the list editor is open applies
// nothing and still releases the record Add made, once.
TEST_F(DialogsListEditorInMainWindow, ProgramEndDuringTheListEditorReleasesTheNewRecordOnce) {
    StoreThreeCards();
    CDuedatekeeperDlg mainWindow;
    std::vector<CCardInfo*> before;
    ReleaseWatch watch;
    const INT_PTR result = RunModalDriven(mainWindow, [&](wxDialog*) {
        before = mainWindow.Grid().Cards();
        DriveNextDialog([](wxDialog* editor) {
            DriveNextDialog([](wxDialog* cardEditor) {
                FillCardEditor(cardEditor, "Added just before the end", "2", "3");
            });
            ClickOn(editor->FindWindow(IDC_ADD_CARD));
            // Asked for while the list editor is still open and the new card stands in its list.
            // No driver closes either dialog: the quit has to end the list editor and then the
            // main window, which returns IDABORT_BY_QUIT.
            PostQuitMessage(0);
        });
        mainWindow.SendCommand(IDC_ADD_EDIT);
    });
    // Takes the quit request back, so that it does not carry over to dialogs run by later tests.
    ClearQuitMessage();
    EXPECT_EQ(result, IDABORT_BY_QUIT);
    EXPECT_EQ(mainWindow.Grid().Cards(), before);
    EXPECT_FALSE(MainWindowProbe(mainWindow).Changed());
    // The main window's three records and the one Add made. Three still held and none released
    // twice means that exactly the added one was released, once.
    EXPECT_EQ(watch.Made(), 4);
    EXPECT_EQ(watch.StillHeld(), 3);
    EXPECT_EQ(watch.ReleasedTwice(), 0);
    EXPECT_EQ(ReadCardCount(), 3);
}

// A description longer than the list is wide can still be read whole: the
// entry under the pointer shows as the list's tip, and a horizontal scroll
// bar, a classic one rather than an overlay that shows only while the
// pointer moves, scrolls to its end.
TEST_F(DialogsListEditor, AnEntryUnderThePointerShowsWholeAsTheTip) {
    MakeCards({65, 66});
    m_own[0]->m_description = "Travel rewards platinum card of the first bank XY";
    RunEditor([&](wxDialog* window) {
        auto* list = dynamic_cast<wxListBox*>(window->FindWindow(IDC_CARD_LIST));
        ASSERT_TRUE(list);
        // Checks the test's own premise: if the text fitted, a missing tip or scroll bar would say
        // nothing.
        EXPECT_GT(list->GetTextExtent(m_own[0]->m_description).x, list->GetClientSize().x)
            << "the description fits the list: nothing to show";
        EXPECT_FALSE(
            gtk_scrolled_window_get_overlay_scrolling(GTK_SCROLLED_WINDOW(list->GetHandle())));
        // The horizontal bar scrolls the whole width of the longest entry.
        auto* scrolled = GTK_SCROLLED_WINDOW(list->GetHandle());
        GtkAdjustment* across = gtk_scrolled_window_get_hadjustment(scrolled);
        // In a GtkAdjustment upper is the full width of the content and the page size the part in
        // view, so the list has something to scroll sideways only when upper is larger.
        EXPECT_GT(gtk_adjustment_get_upper(across), gtk_adjustment_get_page_size(across));
        EXPECT_TRUE(gtk_widget_get_visible(gtk_scrolled_window_get_hscrollbar(scrolled)));
        wxUIActionSimulator pointer;
        const wxPoint corner = list->GetScreenPosition();
        // An estimate of a row's height from the font. With a character height of 16 a row counts
        // as 20, and the pointer goes to 12 for entry 0 and 32 for entry 1, near the middle of
        // each row.
        const int rowHeight = list->GetCharHeight() + 4;
        // Two entries, so that a tip set once for the whole list would not pass: it has to change
        // with the row under the pointer.
        for (int entry : {0, 1}) {
            pointer.MouseMove(corner + wxPoint(20, rowHeight * entry + rowHeight / 2 + 2));
            EXPECT_TRUE(WaitFor([&] {
                return list->GetToolTip() &&
                       list->GetToolTipText() == m_own[static_cast<size_t>(entry)]->m_description;
            })) << "entry "
                << entry
                << "; tip: " << (list->GetToolTip() ? list->GetToolTipText() : wxString("none"));
        }
        Command(IDCANCEL);
    });
}

// The list editor by keyboard alone: Enter on an entry, buttons that go grey
// under the focus, the jump keys and Tab.
namespace {

// Puts the keyboard in the list with entry index selected, as Up and Down
// leave it.
void FocusListAt(wxWindow* dialog, int index) {
    // The focus goes to the list first, since keys sent afterwards act on the focused control. The
    // short wait lets the focus change be handled before a test presses one.
    ListOf(dialog)->SetFocus();
    SelectEntry(dialog, index);
    PumpEvents(std::chrono::milliseconds(50));
}

}  // namespace

TEST_F(DialogsListEditor, EnterOnAnEntryEditsItAndTheListEditorStaysOpenWhateverTheAnswer) {
    for (const bool confirm : {true, false}) {
        SCOPED_TRACE(confirm ? "card editor confirmed" : "card editor escaped");
        // MakeCards adds to m_own, so without this the second round would start with four cards,
        // two of them with ids used twice.
        m_own.clear();
        MakeCards({65, 66});
        int opened = 0;
        bool stillOpen = false;
        const INT_PTR result = RunEditor([&](wxDialog* window) {
            FocusListAt(window, 1);
            DriveNextDialog([&](wxDialog* editor) {
                ++opened;
                EXPECT_EQ(TextOf(editor, IDC_DESCRIPTION), "Card 66");
                if (confirm) {
                    FillCardEditor(editor, "Renamed", "25", "10");
                } else {
                    PressKey(editor, WXK_ESCAPE);
                }
            });
            PressKey(window, WXK_RETURN);
            // Waits until the card editor has opened once and closed again, leaving the list
            // editor in front.
            EXPECT_TRUE(WaitFor([&] { return opened == 1 && InnermostDialog() == window; }));
            // Time for a late effect of the same Return: if it also reached the OK button, or
            // opened the card editor again, that would show in stillOpen or opened.
            PumpEvents(std::chrono::milliseconds(300));
            // Noted while the window exists and checked after it has gone. The Cancel that follows
            // gives the run a result of its own, so an editor that had ended with OK is told
            // apart.
            stillOpen = window->IsModal() && window->IsShown();
            Command(IDCANCEL);
        });
        EXPECT_TRUE(stillOpen);
        EXPECT_EQ(opened, 1);
        EXPECT_EQ(result, IDCANCEL) << "the list editor ended by itself";
    }
}

// A list and a selection for which pressing the button makes that same button unusable. With 65,
// 66 and entry 1 selected, Move up brings the entry to the top, where Move up is disabled.
struct GreyedCase {
    const char* what;
    std::vector<int32_t> cards;
    int selected;
    int button;
};

TEST_F(DialogsListEditor, AButtonGreyedUnderTheFocusHandsItToTheList) {
    const GreyedCase cases[] = {
        {"Move up to the top", {65, 66}, 1, IDC_MOVE_UP},
        {"Move down to the bottom", {65, 66}, 0, IDC_MOVE_DOWN},
        {"Delete of the only card", {65}, 0, IDC_DELETE_CARD},
    };
    for (const GreyedCase& c : cases) {
        SCOPED_TRACE(c.what);
        m_own.clear();
        MakeCards(c.cards);
        int focusAfter = 0;
        RunEditor([&](wxDialog* window) {
            SelectEntry(window, c.selected);
            window->FindWindow(c.button)->SetFocus();
            // Makes sure the button really has the focus: otherwise Return would go elsewhere and
            // the check on the focus afterwards would prove nothing.
            EXPECT_EQ(FocusedId(), c.button);
            PressKey(window, WXK_RETURN);  // presses the focused button
            focusAfter = FocusedId();
            Command(IDCANCEL);
        });
        EXPECT_EQ(focusAfter, IDC_CARD_LIST);
    }
}

TEST_F(DialogsListEditor, HomeEndAndPageKeysMoveTheSelectionThatDeleteActsOn) {
    // Sixteen cards, entries 0 to 15, enough that one page key does not go from one end to the
    // other. How far it goes depends on how many rows fit, so the checks below give only bounds
    // for it.
    MakeCards({65, 66, 67, 68, 69, 70, 71, 72, 73, 74, 75, 76, 77, 78, 79, 80});
    std::vector<int> selections;
    Buttons atHome{}, atEnd{};
    RunEditor([&](wxDialog* window) {
        FocusListAt(window, 3);
        PressKey(window, WXK_HOME);
        selections.push_back(Selection(window));
        // The buttons are read after the key as well, because moving the highlight is not enough:
        // the dialog has to be told of the new selection to enable the right ones.
        atHome = ButtonStates(window);
        PressKey(window, WXK_PAGEDOWN);
        selections.push_back(Selection(window));
        PressKey(window, WXK_END);
        selections.push_back(Selection(window));
        atEnd = ButtonStates(window);
        PressKey(window, WXK_PAGEUP);
        selections.push_back(Selection(window));
        PressKey(window, WXK_END);
        // Acts on the entry End selected, number 15 with id 80. Fifteen cards remain and the last
        // has id 79; if Delete still used an older selection, 80 would be last.
        Command(IDC_DELETE_CARD);
        Command(IDOK);
    });
    ASSERT_EQ(selections.size(), 4u);
    EXPECT_EQ(selections[0], 0);
    EXPECT_GT(selections[1], 0) << "page down moved nothing";
    EXPECT_LT(selections[1], 15);
    EXPECT_EQ(selections[2], 15);
    EXPECT_LT(selections[3], 15) << "page up moved nothing";
    EXPECT_EQ(atHome, (Buttons{true, true, false, true}));
    EXPECT_EQ(atEnd, (Buttons{true, true, true, false}));
    ASSERT_EQ(WorkingCount(), 15);
    EXPECT_EQ(m_working[14]->m_id, 79) << "Delete removed another card than End selected";
}

TEST_F(DialogsListEditor, TabGoesDownTheButtonsInTheOrderTheyStand) {
    MakeCards({65, 66, 67});
    std::vector<int> order;
    RunEditor([&](wxDialog* window) {
        // The middle entry of three enables all four buttons below Add card. Tab passes over
        // disabled controls, so with the first or last entry selected one of the moves would be
        // missing from the order.
        SelectEntry(window, 1);
        window->FindWindow(IDC_ADD_CARD)->SetFocus();
        order.push_back(FocusedId());
        // Four presses after the starting button give the five ids compared below.
        for (int press = 0; press < 4; ++press) {
            PressKey(window, WXK_TAB);
            order.push_back(FocusedId());
        }
        Command(IDCANCEL);
    });
    EXPECT_EQ(order, (std::vector<int>{IDC_ADD_CARD, IDC_DELETE_CARD, IDC_EDIT_CARD, IDC_MOVE_UP,
                                       IDC_MOVE_DOWN}));
}
