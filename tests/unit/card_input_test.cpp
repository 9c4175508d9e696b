/*
 * Checks how the card editor's texts become a card record and how a record becomes texts again.
 * CardInputTextsOf fills the texts, and ApplyCardInput either writes the record or leaves it alone
 * and returns a message with the control to focus. LastPaidFromInput is also called directly,
 * since its result separates a refused text (no value) from never paid (0). Typed dates stand for
 * local noon, so a test picks its zone before parsing.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <limits>
#include <optional>
#include <string>

#include "dialogs/CardInput.h"
#include "tests/common/CardFields.h"
#include "tests/common/TimeZoneTest.h"

namespace {

constexpr CardEditorMode kAddMode = CardEditorMode::Add;
constexpr CardEditorMode kEditMode = CardEditorMode::Edit;

// The stored time is 08:15 rather than noon, so a kept payment time can be told from one parsed
// again from its date.
CardRecord ExistingCard() {
    return MakeCard({66, "Old name", 3, 28, Utc(2017, 3, 5, 8, 15)});
}

// The closing day comes first here and the description last, unlike the order in CardInputTexts.
// The defaults pass their checks, so a test that gives one bad text sees that failure alone.
CardInputTexts Texts(const char* closingDay, const char* dueDay = "10",
                     const char* lastPaid = "Never", const char* description = "Visa") {
    return {description, closingDay, dueDay, lastPaid};
}

// Every case runs in UTC unless it picks another zone.
using CardInputTest = UtcTest;

// Reading stops at the first character that is no digit, so 25th gives 25 while x25 gives 0 and is
// refused. 4294967297 is 2^32 + 1 and would pass as day 1 if narrowed to 32 bits before the range
// check.
TEST_F(CardInputTest, DayTextsAreReadAsAtolDoes) {
    struct Case {
        const char* text;
        int expected;  // 0: refused
    } const cases[] = {
        {"25", 25}, {"25th", 25},      {" 7", 7},
        {"\t7", 7}, {"+7", 7},         {"07", 7},
        {"1", 1},   {"31", 31},        {"abc", 0},
        {"0", 0},   {"32", 0},         {"-3", 0},
        {"", 0},    {" ", 0},          {"x25", 0},
        {"- 3", 0}, {"4294967297", 0}, {"99999999999999999999999", 0},
    };
    for (const auto& c : cases) {
        CardRecord card = ExistingCard();
        const CardInputCheck check = ApplyCardInput(Texts(c.text), kAddMode, card);
        if (c.expected == 0) {
            EXPECT_FALSE(check.ok) << c.text;
            EXPECT_EQ(check.message, "The closing day must be between 1 and 31.") << c.text;
            EXPECT_EQ(check.focusControlId, IDC_CLOSING_DAY) << c.text;
            EXPECT_EQ(card.m_closingDay, 3) << c.text;
        } else {
            EXPECT_TRUE(check.ok) << c.text;
            EXPECT_EQ(card.m_closingDay, c.expected) << c.text;
        }
    }
}

TEST_F(CardInputTest, TheDueDayHasItsOwnMessage) {
    for (const char* text : {"0", "32", "abc", "-3", ""}) {
        CardRecord card = ExistingCard();
        const CardInputCheck check = ApplyCardInput(Texts("25", text), kAddMode, card);
        EXPECT_FALSE(check.ok) << text;
        EXPECT_EQ(check.message, "The due day must be between 1 and 31.") << text;
        EXPECT_EQ(check.focusControlId, IDC_DUE_DAY) << text;
    }
}

// Blanks may precede a number but not a slash. The day is checked against 1 to 31 and not against
// the month, so in 2017, with 28 days in February, 02/30 runs on to March 2. 4294969313 is 2^32 +
// 2017 and must not wrap round to 2017.
TEST_F(CardInputTest, LastPaidTexts) {
    struct Case {
        const char* text;
        std::optional<int64_t> expected;
    } const cases[] = {
        {"Never", 0},
        {"never", 0},
        {"NEVER", std::nullopt},
        {"Never ", std::nullopt},
        {"n/a", std::nullopt},
        {"", std::nullopt},
        {"1/2/2017", Utc(2017, 1, 2, 12)},
        {"01/02/2017", Utc(2017, 1, 2, 12)},
        {"12/25/2016 paid in full", Utc(2016, 12, 25, 12)},
        {" 12/ 25/ 2016", Utc(2016, 12, 25, 12)},
        {"12-25-2016", std::nullopt},
        {"12/25/16", std::nullopt},
        {"12 /25/2016", std::nullopt},
        {"12/25 /2016", std::nullopt},
        {"12/25", std::nullopt},
        {"12/25/", std::nullopt},
        {"02/30/2017", Utc(2017, 3, 2, 12)},
        {"0/1/2017", std::nullopt},
        {"13/1/2017", std::nullopt},
        {"1/0/2017", std::nullopt},
        {"1/32/2017", std::nullopt},
        {"1/31/2017", Utc(2017, 1, 31, 12)},
        {"1/1/1968", std::nullopt},
        {"1/1/3000", std::nullopt},
        {"12/31/2999", Utc(2999, 12, 31, 12)},
        {"-1/1/2017", std::nullopt},
        {"+1/1/2017", Utc(2017, 1, 1, 12)},
        {"99999999999999999999/1/2017", std::nullopt},
        {"1/1/4294969313", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(LastPaidFromInput(c.text), c.expected) << c.text;
}

// Noon of a 1969 date lies before the time scale begins; it is stored as the
// first second of 1970, never as 0 (never paid) nor as a negative time.
TEST_F(CardInputTest, DatesOf1969BecomeTheFirstSecond) {
    // Etc/GMT+12 is twelve hours behind UTC despite its plus sign, so noon of 12/31/1969 there is
    // exactly 0, the value for never paid, and has to be raised to 1 just like a negative time.
    for (const char* zone : {"UTC", "America/New_York", "Pacific/Kiritimati", "Etc/GMT+12"}) {
        UseZone(zone);
        EXPECT_EQ(LastPaidFromInput("1/1/1969"), 1) << zone;
        EXPECT_EQ(LastPaidFromInput("12/31/1969"), 1) << zone;
        EXPECT_GT(*LastPaidFromInput("1/2/1970"), 1) << zone;
    }
}

TEST_F(CardInputTest, NoonIsLocalWithTheDaylightFlagOfThatDate) {
    UseZone("America/New_York");
    // Noon is 17:00 UTC at five hours behind in winter and 16:00 at four hours behind in summer.
    // On March 12 the clocks change at 2 a.m., so noon already counts as summer time.
    EXPECT_EQ(LastPaidFromInput("1/2/2017"), Utc(2017, 1, 2, 17));
    EXPECT_EQ(LastPaidFromInput("7/4/2017"), Utc(2017, 7, 4, 16));
    EXPECT_EQ(LastPaidFromInput("3/12/2017"), Utc(2017, 3, 12, 16));  // day of the change
}

TEST_F(CardInputTest, AFailedLastPaidPointsToItsField) {
    CardRecord card = ExistingCard();
    const CardInputCheck check = ApplyCardInput(Texts("25", "10", "NEVER"), kEditMode, card);
    EXPECT_FALSE(check.ok);
    EXPECT_EQ(check.message, "Last paid date must be in mm/dd/yyyy format.");
    EXPECT_EQ(check.focusControlId, IDC_LAST_PAID);
    EXPECT_EQ(card.m_lastPaid, Utc(2017, 3, 5, 8, 15));
}

// Add mode does not read the last paid text: garbage, which edit mode would refuse, is ignored and
// 0 replaces the earlier 12345.
TEST_F(CardInputTest, AddModeStoresEverythingAndStartsNeverPaid) {
    CardRecord card(67);
    card.m_lastPaid = 12345;
    const CardInputCheck check = ApplyCardInput(Texts("25", "10", "garbage"), kAddMode, card);
    EXPECT_TRUE(check.ok);
    EXPECT_TRUE(check.message.empty());
    EXPECT_EQ(check.focusControlId, 0);
    EXPECT_EQ(FieldsOf(card), (CardFields{67, "Visa", 25, 10, 0}));
}

TEST_F(CardInputTest, ChecksStopAtTheFirstFailure) {
    CardRecord card = ExistingCard();
    CardInputCheck check = ApplyCardInput(Texts("0", "0", "n/a", ""), kEditMode, card);
    EXPECT_EQ(check.message, "The description cannot be empty.");
    EXPECT_EQ(check.focusControlId, 1008);
    EXPECT_EQ(card.m_description, "Old name");
    EXPECT_EQ(card.m_closingDay, 3);

    // A failure at any later check leaves every field of the record as it was.
    const CardInputTexts failingLate[] = {
        Texts("12", "0", "1/2/2017", "New name"),
        Texts("12", "20", "13/2/2017", "New name"),
    };
    // One set fails on due day 0, the other on month 13, both after a valid new description and
    // closing day 12, so a field stored before the last check would show up here.
    for (const CardInputTexts& texts : failingLate) {
        check = ApplyCardInput(texts, kEditMode, card);
        EXPECT_FALSE(check.ok);
        EXPECT_EQ(FieldsOf(card), FieldsOf(ExistingCard()));
    }
    check = ApplyCardInput(failingLate[0], kEditMode, card);
    EXPECT_EQ(check.message, "The due day must be between 1 and 31.");
    EXPECT_EQ(check.focusControlId, IDC_DUE_DAY);
}

// A description of blanks counts as filled in. A carriage return with a line feed gives one space,
// two line feeds give two. The euro case cuts 50 characters to 49, which take 48 + 3 = 51 bytes,
// so the limit counts characters.
TEST_F(CardInputTest, DescriptionsAreTakenAsTypedExceptLineBreaks) {
    struct Case {
        std::string typed;
        std::string stored;
    } const cases[] = {
        {"   ", "   "},
        {" Visa ", " Visa "},
        // A typed text is held to 49 characters, never splitting one.
        {std::string(60, 'v'), std::string(49, 'v')},
        {std::string(48, 'v') + "\xE2\x82\xAC\xE2\x82\xAC", std::string(48, 'v') + "\xE2\x82\xAC"},
        {"Visa\nGold", "Visa Gold"},
        {"Visa\r\nGold", "Visa Gold"},
        {"Visa\rGold\n", "Visa Gold "},
        {"\n\n", "  "},
        {"Caf\xC3\xA9", "Caf\xC3\xA9"},
    };
    for (const auto& c : cases) {
        CardRecord card(65);
        CardInputTexts texts = Texts("1", "2");
        texts.description = c.typed;
        EXPECT_TRUE(ApplyCardInput(texts, kAddMode, card).ok);
        EXPECT_EQ(card.m_description, c.stored);
    }
}

// Add mode opens blank even though a filled record is passed in.
TEST_F(CardInputTest, TheEditorOpensWithTheRecordsTexts) {
    const CardInputTexts add = CardInputTextsOf(ExistingCard(), kAddMode);
    EXPECT_EQ(add.description, "");
    EXPECT_EQ(add.closingDay, "");
    EXPECT_EQ(add.dueDay, "");
    EXPECT_EQ(add.lastPaid, "");

    CardRecord card = ExistingCard();
    const CardInputTexts edit = CardInputTextsOf(card, kEditMode);
    EXPECT_EQ(edit.description, "Old name");
    EXPECT_EQ(edit.closingDay, "3");
    EXPECT_EQ(edit.dueDay, "28");
    EXPECT_EQ(edit.lastPaid, "03/05/2017");

    card.m_lastPaid = 0;
    EXPECT_EQ(CardInputTextsOf(card, kEditMode).lastPaid, "Never");
}

// The stored time survives when the text equals the one the editor opened with, compared as text:
// 03/05/2017 keeps 08:15, while 3/5/2017 names the same day but is parsed again and gives noon.
// The largest int64_t also has to come back from its opening text unaltered.
TEST_F(CardInputTest, AnUnchangedPaymentDateKeepsItsStoredTime) {
    struct Case {
        const char* label;
        int64_t stored;
        const char* typed;  // null: the text the editor opened with
        int64_t expected;
    } const cases[] = {
        {"confirmed unchanged", Utc(2017, 3, 5, 8, 15), nullptr, Utc(2017, 3, 5, 8, 15)},
        {"the same date typed again", Utc(2017, 3, 5, 8, 15), "03/05/2017", Utc(2017, 3, 5, 8, 15)},
        {"the same date written otherwise", Utc(2017, 3, 5, 8, 15), "3/5/2017",
         Utc(2017, 3, 5, 12)},
        {"another date", Utc(2017, 3, 5, 8, 15), "03/06/2017", Utc(2017, 3, 6, 12)},
        {"never stays never", 0, nullptr, 0},
        {"a time without a date stays", std::numeric_limits<int64_t>::max(), nullptr,
         std::numeric_limits<int64_t>::max()},
    };
    for (const Case& c : cases) {
        CardRecord card = ExistingCard();
        card.m_lastPaid = c.stored;
        CardInputTexts texts = CardInputTextsOf(card, kEditMode);
        if (c.typed) texts.lastPaid = c.typed;
        EXPECT_TRUE(ApplyCardInput(texts, kEditMode, card).ok) << c.label;
        EXPECT_EQ(card.m_lastPaid, c.expected) << c.label;
    }
}

TEST_F(CardInputTest, AnOverflowingDayShowsTheDateItBecame) {
    CardRecord card = ExistingCard();
    ASSERT_TRUE(ApplyCardInput(Texts("25", "10", "02/30/2017"), kEditMode, card).ok);
    // The record holds noon of March 2 and not the typed text, so the editor reopens with the real
    // date.
    EXPECT_EQ(CardInputTextsOf(card, kEditMode).lastPaid, "03/02/2017");
}

}  // namespace
