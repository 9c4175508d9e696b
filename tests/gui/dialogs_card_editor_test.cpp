// The card editor on screen: its two modes, the fields it opens with, the
// order of its checks with the message and the field that gets the focus,
// and the values that reach the record before a later check fails.
#include <ostream>
#include <string>

#include "cards/CardRecord.h"
#include "dialogs/CAddEditDlg.h"
#include "platform/WinApp.h"
#include "res/Resources.h"
#include "system/LocalTime.h"
#include "tests/common/CardFields.h"
#include "tests/common/TimeZoneTest.h"
#include "tests/gui/dialogs_test_helpers.h"

using namespace dialogs_test;

namespace {

// Dates are shown and read in UTC.
using DialogsCardEditor = UtcTest;

CardRecord StoredCard() {
    return MakeCard({66, "Travel rewards", 17, 12, Utc(2017, 3, 5, 8, 15)});
}

// What the editor's four fields hold.
struct FieldTexts {
    std::string description;
    std::string closingDay;
    std::string dueDay;
    std::string lastPaid;
    bool operator==(const FieldTexts&) const = default;
};

std::ostream& operator<<(std::ostream& out, const FieldTexts& texts) {
    return out << "\"" << texts.description << "\", \"" << texts.closingDay << "\", \""
               << texts.dueDay << "\", \"" << texts.lastPaid << "\"";
}

void TypeFields(wxWindow* editor, const FieldTexts& texts) {
    SetText(editor, IDC_DESCRIPTION, texts.description);
    SetText(editor, IDC_CLOSING_DAY, texts.closingDay);
    SetText(editor, IDC_DUE_DAY, texts.dueDay);
    SetText(editor, IDC_LAST_PAID, texts.lastPaid);
}

FieldTexts FieldsShown(wxWindow* editor) {
    return {TextOf(editor, IDC_DESCRIPTION), TextOf(editor, IDC_CLOSING_DAY),
            TextOf(editor, IDC_DUE_DAY), TextOf(editor, IDC_LAST_PAID)};
}

// An input message as the editor shows it: an OK button, no icon (no icon
// flag at all), the application's name as caption.
ExpectMessageBox InputMessage(const std::string& text) {
    return ExpectMessageBox(wxID_OK, text, AfxGetAppName(), wxOK);
}

// The messages of the four checks.
const char kNoDescription[] = "The description cannot be empty.";
const char kBadClosingDay[] = "The closing day must be between 1 and 31.";
const char kBadDueDay[] = "The due day must be between 1 and 31.";
const char kBadDate[] = "Last paid date must be in mm/dd/yyyy format.";

}  // namespace

TEST_F(DialogsCardEditor, AddModeOpensEmptyWithTheDateFieldDisabledAndTheFocusInTheDescription) {
    CardRecord card(65);
    CAddEditDlg editor(nullptr, false, &card);
    const INT_PTR result = RunModalDriven(editor, [&](wxDialog* window) {
        EXPECT_EQ(window->GetTitle(), "Add a new card");
        EXPECT_EQ(FieldsShown(window), (FieldTexts{"", "", "", ""}));
        EXPECT_FALSE(window->FindWindow(IDC_LAST_PAID)->IsEnabled());
        EXPECT_FALSE(window->FindWindow(IDC_LAST_PAID_LABEL)->IsEnabled());
        EXPECT_TRUE(window->FindWindow(IDC_DUE_DAY)->IsEnabled());
        EXPECT_EQ(FocusedId(), IDC_DESCRIPTION);
        PressKey(window, WXK_ESCAPE);
    });
    EXPECT_EQ(result, IDCANCEL);
}

TEST_F(DialogsCardEditor, AddModeIgnoresTheDisabledDateField) {
    CardRecord card(65);
    card.m_lastPaid = 1709631000;  // must not survive: a new card is never paid
    CAddEditDlg editor(nullptr, false, &card);
    const INT_PTR result = RunModalDriven(editor, [&](wxDialog* window) {
        TypeFields(window, {"Visa", "25", "10", "not a date"});
        PressKey(window, WXK_RETURN);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(FieldsOf(card), (CardFields{65, "Visa", 25, 10, 0}));
}

TEST_F(DialogsCardEditor, EditModeOpensWithTheRecordAndKeepsAnUnchangedPaymentTime) {
    CardRecord card = StoredCard();
    CAddEditDlg editor(nullptr, true, &card);
    const INT_PTR result = RunModalDriven(editor, [&](wxDialog* window) {
        EXPECT_EQ(window->GetTitle(), "Edit an existing card");
        EXPECT_EQ(FieldsShown(window), (FieldTexts{"Travel rewards", "17", "12", "03/05/2017"}));
        EXPECT_TRUE(window->FindWindow(IDC_LAST_PAID)->IsEnabled());
        EXPECT_EQ(FocusedId(), IDC_DESCRIPTION);
        ClickOn(window->FindWindow(IDOK));
    });
    EXPECT_EQ(result, IDOK);
    // The date as shown, confirmed unchanged: the stored time of day stays.
    EXPECT_EQ(card.m_lastPaid, StoredCard().m_lastPaid);
    EXPECT_EQ(card.m_description, "Travel rewards");
}

TEST_F(DialogsCardEditor, EditModeShowsNeverForACardNeverPaid) {
    CardRecord card = StoredCard();
    card.m_lastPaid = 0;
    CAddEditDlg editor(nullptr, true, &card);
    RunModalDriven(editor, [&](wxDialog* window) {
        EXPECT_EQ(TextOf(window, IDC_LAST_PAID), "Never");
        PressKey(window, WXK_ESCAPE);
    });
}

struct CheckCase {
    const char* name;
    FieldTexts typed;
    const char* message;
    int focusedField;
};

class DialogsCardEditorChecks : public UtcTest, public ::testing::WithParamInterface<CheckCase> {};

// Each failure shows its message, moves the focus to its field and keeps the
// dialog open with every text as typed; the first failing check wins.
TEST_P(DialogsCardEditorChecks, RefuseWithTheMessageAndFocusTheField) {
    const CheckCase& check = GetParam();
    CardRecord card = StoredCard();
    CAddEditDlg editor(nullptr, true, &card);
    const INT_PTR result = RunModalDriven(editor, [&](wxDialog* window) {
        // Start with the focus elsewhere, so that moving it is seen.
        window->FindWindow(IDCANCEL)->SetFocus();
        TypeFields(window, check.typed);
        wxTEST_DIALOG(editor.SendCommand(IDOK), InputMessage(check.message));
        EXPECT_TRUE(window->IsModal());
        EXPECT_EQ(FocusedId(), check.focusedField);
        EXPECT_EQ(FieldsShown(window), check.typed);
        ClickOn(window->FindWindow(IDCANCEL));
    });
    EXPECT_EQ(result, IDCANCEL);
}

const CheckCase kChecks[] = {
    {"EmptyDescriptionBeforeABadClosingDay",
     {"", "0", "0", "n/a"},
     kNoDescription,
     IDC_DESCRIPTION},
    {"ClosingDayBeforeABadDueDay", {"Visa", "abc", "0", "n/a"}, kBadClosingDay, IDC_CLOSING_DAY},
    {"ClosingDayOutOfRange", {"Visa", "32", "10", "Never"}, kBadClosingDay, IDC_CLOSING_DAY},
    {"DueDayBeforeABadDate", {"Visa", "25th", "0", "n/a"}, kBadDueDay, IDC_DUE_DAY},
    {"DateInCapitals", {"Visa", "25", "10", "NEVER"}, kBadDate, IDC_LAST_PAID},
    {"EmptyDate", {"Visa", "25", "10", ""}, kBadDate, IDC_LAST_PAID},
};

INSTANTIATE_TEST_SUITE_P(DialogsCardEditor, DialogsCardEditorChecks, ::testing::ValuesIn(kChecks),
                         [](const ::testing::TestParamInfo<CheckCase>& test) {
                             return std::string(test.param.name);
                         });

// A failed check writes nothing into the record, so Cancel after it leaves
// the card exactly as it was.
TEST_F(DialogsCardEditor, CancelAfterAFailedCheckLeavesTheRecordAsItWas) {
    CardRecord card = StoredCard();
    CAddEditDlg editor(nullptr, true, &card);
    const INT_PTR result = RunModalDriven(editor, [&](wxDialog* window) {
        TypeFields(window, {"Gold card", "5", "0", "01/02/2017"});
        wxTEST_DIALOG(PressKey(window, WXK_RETURN), InputMessage(kBadDueDay));
        PressKey(window, WXK_ESCAPE);
    });
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_EQ(FieldsOf(card), FieldsOf(StoredCard()));
}

TEST_F(DialogsCardEditor, CorrectedInputPassesOnTheNextOk) {
    CardRecord card = StoredCard();
    CAddEditDlg editor(nullptr, true, &card);
    const INT_PTR result = RunModalDriven(editor, [&](wxDialog* window) {
        SetText(window, IDC_LAST_PAID, "02/30/2017");
        SetText(window, IDC_DUE_DAY, "-3");
        wxTEST_DIALOG(editor.SendCommand(IDOK), InputMessage(kBadDueDay));
        SetText(window, IDC_DUE_DAY, " 7");
        editor.SendCommand(IDOK);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(card.m_dueDay, 7);
    // The day past the month's end carries into March.
    EXPECT_EQ(card.m_lastPaid, Utc(2017, 3, 2, 12));
}

// Enter on the focused Cancel button cancels: the edit is not kept.
TEST_F(DialogsCardEditor, EnterOnTheFocusedCancelButtonCancels) {
    CardRecord card = StoredCard();
    CAddEditDlg editor(nullptr, true, &card);
    const INT_PTR result = RunModalDriven(editor, [&](wxDialog* window) {
        SetText(window, IDC_DESCRIPTION, "Renamed");
        window->FindWindow(IDCANCEL)->SetFocus();
        PressKey(window, WXK_RETURN);
    });
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_EQ(card.m_description, "Travel rewards");
}
