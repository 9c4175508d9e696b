// The program's dialogs with the keyboard alone: where the focus starts, the
// order Tab and Shift+Tab go through, typing into the card editor without a
// click, Enter on a field and on a focused button, and F1.
#include <wx/defs.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "cards/CardRecord.h"
#include "dialogs/CAboutDlg.h"
#include "dialogs/CAddEditDlg.h"
#include "dialogs/EditConfig.h"
#include "dialogs/OptionsDlg.h"
#include "platform/HtmlHelp.h"
#include "platform/ResourceLookup.h"
#include "res/Resources.h"
#include "settings/RunSettings.h"
#include "system/LocalTime.h"
#include "tests/common/CardFields.h"
#include "tests/common/TimeZoneTest.h"
#include "tests/gui/FreshSettingsTest.h"
#include "tests/gui/RecordingHelpViewer.h"
#include "tests/gui/dialogs_test_helpers.h"

using namespace dialogs_test;

namespace {

// What the dialogs of a case work on, kept alive while the dialog runs.
struct DialogWork {
    // Stands as it is in add mode. CardEditor puts a filled card in its place for edit mode.
    CardRecord card{65};
    // Left empty, so the list editor opens with nothing to select and its Tab cycle holds only one
    // of the list's buttons.
    CardList cards;
    bool changed = false;
};

// One row of the table below. The fixture puts runType in place first, the test body then calls
// make, and the remaining fields are what the keyboard has to produce in that dialog.
struct DialogCase {
    const char* name;
    int32_t runType;
    // The dialog made may hold pointers into the DialogWork it is given, so that object has to
    // outlive the dialog.
    std::function<std::unique_ptr<CDialog>(DialogWork&)> make;
    // The controls the focus stands on: first where it starts, then after
    // each Tab until it comes back.
    std::vector<int> tabCycle;
    // What F1 opens: the table of contents (0) or a context topic, and
    // the page of the help file that shows that topic.
    UINT helpContext;
    const char* helpPage;
};

// The editor gets the address of work.card, not a copy. The card is therefore filled in before the
// editor is built, and work must stay alive until the editor is gone.
std::unique_ptr<CDialog> CardEditor(DialogWork& work, bool editMode) {
    if (editMode) work.card = MakeCard({66, "Travel rewards", 17, 12, Utc(2017, 3, 5, 8, 15)});
    return std::make_unique<CAddEditDlg>(nullptr, editMode, &work.card);
}

// A marked pair of radio buttons is a single Tab stop, so OptionsDaily lists IDC_RUN_DAILY alone,
// while run type 0 marks neither and gives both. Edit mode of the card editor has one stop more
// than add mode, IDC_LAST_PAID.
const DialogCase kDialogs[] = {
    {"About",
     RUNTYPE_DAILY,
     [](DialogWork&) { return std::make_unique<CAboutDlg>(); },
     {IDOK},
     0,
     ""},
    {"OptionsDaily",
     RUNTYPE_DAILY,
     [](DialogWork&) { return std::make_unique<OptionsDlg>(); },
     {IDOK, IDCANCEL, IDC_RUN_DAILY, IDC_OPTIONS_HELP},
     IDH_OPTIONS,
     "options.html"},
    // With neither choice marked Tab stops at each.
    {"OptionsNoChoice",
     0,
     [](DialogWork&) { return std::make_unique<OptionsDlg>(); },
     {IDOK, IDCANCEL, IDC_RUN_ONCE, IDC_RUN_DAILY, IDC_OPTIONS_HELP},
     IDH_OPTIONS,
     "options.html"},
    {"CardEditorAdd",
     RUNTYPE_DAILY,
     [](DialogWork& work) { return CardEditor(work, false); },
     {IDC_DESCRIPTION, IDC_CLOSING_DAY, IDC_DUE_DAY, IDOK, IDCANCEL},
     IDH_EDITING_CARDS,
     "editing-cards.html"},
    {"CardEditorEdit",
     RUNTYPE_DAILY,
     [](DialogWork& work) { return CardEditor(work, true); },
     {IDC_DESCRIPTION, IDC_CLOSING_DAY, IDC_DUE_DAY, IDC_LAST_PAID, IDOK, IDCANCEL},
     IDH_EDITING_CARDS,
     "editing-cards.html"},
    // Without a selection only Add new card of the list's buttons is enabled.
    {"ListEditor",
     RUNTYPE_DAILY,
     [](DialogWork& work) {
         // Both pointers lead into work, which the test keeps until after the dialog.
         return std::make_unique<EditConfig>(nullptr, &work.cards, &work.changed, nullptr);
     },
     {IDOK, IDCANCEL, IDC_CARD_LIST, IDC_ADD_CARD},
     IDH_EDITING_CARDS,
     "editing-cards.html"},
};

// Runs each test once per row of kDialogs. The run type is a global the dialogs share, so it is
// set for the case and put back afterwards, or a later test would start with this row's value.
class KeyboardDialogs : public FreshSettingsTest, public ::testing::WithParamInterface<DialogCase> {
protected:
    void SetUp() override {
        // The base goes first, so that nothing in its set-up can overwrite the run type of the
        // case.
        FreshSettingsTest::SetUp();
        m_runType = g_runType;
        g_runType = GetParam().runType;
    }
    void TearDown() override {
        // Undone in the reverse order of SetUp: the global first, then the base.
        g_runType = m_runType;
        FreshSettingsTest::TearDown();
    }

private:
    int32_t m_runType = 0;
};

std::string Names(const std::vector<int>& ids) {
    std::string text;
    for (int id : ids) text += std::to_string(id) + " ";
    return text;
}

}  // namespace

// Goes once round the cycle forwards and once backwards. Each walk has as many presses as the
// dialog has stops, so it also proves that the focus wraps round to where it began.
TEST_P(KeyboardDialogs, TabAndShiftTabGoThroughTheControlsInTemplateOrder) {
    // Declared before the dialog, so it is destroyed after it.
    DialogWork work;
    std::unique_ptr<CDialog> dialog = GetParam().make(work);
    const std::vector<int>& cycle = GetParam().tabCycle;
    RunModalDriven(*dialog, [&](wxDialog* window) {
        EXPECT_EQ(FocusedId(), cycle.front()) << "where the focus starts";
        std::vector<int> forward;
        for (size_t press = 0; press < cycle.size(); ++press) {
            PressKey(window, WXK_TAB);
            forward.push_back(FocusedId());
        }
        // The walk starts on the first stop, so the first press reaches the second: stops A, B, C
        // give B, C, A. With the single stop of About this is just that stop again.
        std::vector<int> expected(cycle.begin() + 1, cycle.end());
        expected.push_back(cycle.front());
        EXPECT_EQ(forward, expected) << Names(forward);
        std::vector<int> backward;
        for (size_t press = 0; press < cycle.size(); ++press) {
            PressKey(window, WXK_TAB, wxMOD_SHIFT);
            backward.push_back(FocusedId());
        }
        // Backwards from the first stop the walk wraps to the last one at once: stops A, B, C give
        // C, B, A.
        expected.clear();
        for (size_t back = 1; back <= cycle.size(); ++back) {
            expected.push_back(cycle[(cycle.size() - back) % cycle.size()]);
        }
        EXPECT_EQ(backward, expected) << Names(backward);
        dialog->EndDialog(IDCANCEL);
    });
}

TEST_P(KeyboardDialogs, F1OpensTheHelpAtTheDialogsTopic) {
    RecordingHelpViewer viewer;
    const std::string helpFile = "/opt/duedatekeeper/Duedatekeeper.chm";
    // This setting outlasts the dialog, so it is cleared again at the end of the test.
    SetDialogHelpFile(helpFile);
    DialogWork work;
    std::unique_ptr<CDialog> dialog = GetParam().make(work);
    const UINT context = GetParam().helpContext;
    // The arguments expected below are built by the program's own HelpViewerArguments. The page is
    // therefore checked here on its own, against the name written out in the table.
    EXPECT_EQ(LoadHelpPageResource(context), GetParam().helpPage);
    RunModalDriven(*dialog, [&](wxDialog* window) {
        PressKey(window, WXK_F1);
        std::vector<std::string> expected =
            HelpViewerArguments(helpFile, context ? HH_HELP_CONTEXT : HH_DISPLAY_TOC, context);
        expected.erase(expected.begin());  // the program's name
        EXPECT_EQ(viewer.Arguments(), expected);
        // Help must leave the dialog running, not end its loop.
        EXPECT_TRUE(window->IsModal());
        dialog->EndDialog(IDCANCEL);
    });
    SetDialogHelpFile({});
}

// The row's name becomes the end of the test's name, so each row needs a different one, made of
// letters and digits.
INSTANTIATE_TEST_SUITE_P(EveryDialog, KeyboardDialogs, ::testing::ValuesIn(kDialogs),
                         [](const auto& test) { return std::string(test.param.name); });

namespace {

using KeyboardCardEditor = UtcTest;

}  // namespace

// Typing starts without a click or a Tab, so it works only if the focus begins in the description.
// Enter is pressed in the due day, which must act as OK and write all three fields to the card.
TEST_F(KeyboardCardEditor, AddModeIsFilledInByTypingAloneAndEnterInAFieldIsOk) {
    CardRecord card(65);
    CAddEditDlg editor(nullptr, false, &card);
    const INT_PTR result = RunModalDriven(editor, [&](wxDialog* window) {
        TypeText(window, "Visa");
        PressKey(window, WXK_TAB);
        TypeText(window, "25");
        PressKey(window, WXK_TAB);
        TypeText(window, "10");
        PressKey(window, WXK_RETURN);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(card.m_description, "Visa");
    EXPECT_EQ(card.m_closingDay, 25);
    EXPECT_EQ(card.m_dueDay, 10);
}

// A field reached by the keyboard has its old text selected, so typing replaces it: 17 becomes 3,
// not 173 or 317. The due day is never reached and stays 12.
TEST_F(KeyboardCardEditor, EditModeTypingReplacesTheSelectedDescription) {
    CardRecord card = MakeCard({66, "Travel rewards", 17, 12, Utc(2017, 3, 5, 8, 15)});
    CAddEditDlg editor(nullptr, true, &card);
    const INT_PTR result = RunModalDriven(editor, [&](wxDialog* window) {
        TypeText(window, "X");
        EXPECT_EQ(TextOf(window, IDC_DESCRIPTION), "X");
        PressKey(window, WXK_TAB);  // into the closing day, its text selected
        TypeText(window, "3");
        PressKey(window, WXK_RETURN);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(card.m_description, "X");
    EXPECT_EQ(card.m_closingDay, 3);
    EXPECT_EQ(card.m_dueDay, 12);
}

// Shift+Tab from the description wraps to Cancel. Enter there must press Cancel and not the
// default OK, and the typed text must not reach the card.
TEST_F(KeyboardCardEditor, EnterOnTheFocusedCancelCancels) {
    CardRecord card = MakeCard({66, "Travel rewards", 17, 12, Utc(2017, 3, 5, 8, 15)});
    CAddEditDlg editor(nullptr, true, &card);
    const INT_PTR result = RunModalDriven(editor, [&](wxDialog* window) {
        TypeText(window, "Changed");
        PressKey(window, WXK_TAB, wxMOD_SHIFT);  // Cancel, the last control
        EXPECT_EQ(FocusedId(), IDCANCEL);
        PressKey(window, WXK_RETURN);
    });
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_EQ(card.m_description, "Travel rewards");
}
