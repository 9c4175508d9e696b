// The card record and the card list against the real settings file, in a
// temporary working folder.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "cards/CardListSettings.h"
#include "cards/CardRecord.h"
#include "settings/IniAccess.h"
#include "settings/IniFile.h"
#include "tests/common/CardFields.h"
#include "tests/common/DescriptionCases.h"
#include "tests/common/TempFolder.h"
#include "tests/common/TimeZoneTest.h"

namespace {

// Runs each test in an empty working folder with an empty settings cache and
// the zone pinned to UTC; nothing of a test reaches the real working folder.
class CardSettingsTest : public UtcTest {
protected:
    void SetUp() override {
        UtcTest::SetUp();
        ASSERT_FALSE(m_working.Path().empty());
        theIniFile.Clear();
    }
    void TearDown() override {
        theIniFile.Clear();
        UtcTest::TearDown();
    }

    static void WriteSettingsFile(const std::string& text) {
        std::ofstream("Duedatekeeper.ini", std::ios::binary) << text;
    }

    // Writes the cache to the file and forgets it, so the next read comes
    // from the file.
    static void FlushAndForget() {
        ASSERT_TRUE(theIniFile.Flush());
        theIniFile.Clear();
    }

    static std::string SettingsFileText() {
        std::ifstream in("Duedatekeeper.ini", std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    static std::string StoredDescription(const char* section) {
        const IniEntry* entry = GetIniSection(section)->FindEntry(INI_KEY_DESCRIPTION, true);
        return entry->m_present ? entry->m_value : "<absent>";
    }

private:
    TempWorkingFolder m_working;
};

CardRecord Loaded(int32_t id) {
    CardRecord card(id);
    card.Load();
    return card;
}

TEST_F(CardSettingsTest, LoadsTheStoredRecord) {
    WriteSettingsFile(
        "[65]\nDescription=Home hardware card\nClosingDay=3\nDueDay=28\nLastPaid=1709631000\n");
    EXPECT_EQ(FieldsOf(Loaded(65)), (CardFields{65, "Home hardware card", 3, 28, 1709631000}));
}

TEST_F(CardSettingsTest, MissingOrMalformedValuesGiveDefaults) {
    WriteSettingsFile("[66]\nClosingDay=7th\nDueDay=abc\nLastPaid=soon\n");
    EXPECT_EQ(FieldsOf(Loaded(66)), (CardFields{66, "(blank)", 7, 1, 0}));

    // The slot default id -1 names a section that holds nothing.
    EXPECT_EQ(FieldsOf(Loaded(-1)), (CardFields{-1, "(blank)", 1, 1, 0}));
}

TEST_F(CardSettingsTest, AnEmptyDescriptionIsNotBlank) {
    WriteSettingsFile("[65]\nDescription=\n");
    EXPECT_EQ(Loaded(65).m_description, "");
}

// A description in the file, however long and in whatever encoding, loads
// whole and is written back byte for byte: saving a card the user did not
// change rewrites nothing of its text.
class StoredDescriptionTest : public CardSettingsTest,
                              public ::testing::WithParamInterface<DescriptionCase> {};

TEST_P(StoredDescriptionTest, LoadsWholeAndSavesBackUnchanged) {
    const std::string& text = GetParam().text;
    const std::string file =
        "[65]\nDescription=" + text + "\nClosingDay=3\nDueDay=28\nLastPaid=0\n";
    WriteSettingsFile(file);
    CardRecord card = Loaded(65);
    EXPECT_EQ(card.m_description, text);
    card.Save();
    FlushAndForget();
    EXPECT_EQ(SettingsFileText(), file);
}

INSTANTIATE_TEST_SUITE_P(Descriptions, StoredDescriptionTest,
                         ::testing::ValuesIn(DescriptionCases()),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(CardSettingsTest, SaveStoresTheWholeRecordAndLoadReadsItBack) {
    MakeCard({67, std::string(60, 'x'), 25, 10, 1709631000}).Save();
    FlushAndForget();

    EXPECT_EQ(StoredDescription("67"), std::string(60, 'x'));
    EXPECT_EQ(FieldsOf(Loaded(67)), (CardFields{67, std::string(60, 'x'), 25, 10, 1709631000}));
}

TEST_F(CardSettingsTest, SaveOverwritesEveryKeyOfAReusedSection) {
    WriteSettingsFile("[65]\nDescription=Old card\nClosingDay=3\nDueDay=28\nLastPaid=1709631000\n");
    const CardFields newCard{65, "New card", 17, 12, 0};
    MakeCard(newCard).Save();
    FlushAndForget();

    EXPECT_EQ(FieldsOf(Loaded(65)), newCard);
}

TEST_F(CardSettingsTest, MarkPaidRecordsTheMomentAndStoresOnlyThatCard) {
    WriteSettingsFile(
        "[65]\nDescription=Visa\nClosingDay=1\nDueDay=20\nLastPaid=0\n"
        "[66]\nDescription=Amex\nClosingDay=1\nDueDay=20\nLastPaid=0\n");
    CardRecord visa = Loaded(65);
    CardRecord amex = Loaded(66);
    const int64_t now = 1709631000;  // 09:30 UTC, March 5, 2024
    const CardEvaluation result = visa.MarkPaidAt(now);

    EXPECT_EQ(visa.m_lastPaid, now);
    EXPECT_EQ(result.status, CardStatus::Paid);
    EXPECT_EQ(result.badgeText, "OK");
    EXPECT_FALSE(result.needsAttention);
    EXPECT_EQ(result.paidLabel, "Last paid: 03/05/2024");
    EXPECT_EQ(ReadIniTime("65", INI_KEY_LAST_PAID, -1), now);
    EXPECT_EQ(ReadIniTime("66", INI_KEY_LAST_PAID, -1), 0);
    EXPECT_EQ(amex.m_lastPaid, 0);
    EXPECT_TRUE(amex.m_lastPaidText.empty());  // not evaluated

    FlushAndForget();
    EXPECT_EQ(Loaded(65).m_lastPaid, now);
}

TEST_F(CardSettingsTest, TheStoredCardCountIsKeptWithinTheCardTable) {
    struct Case {
        const char* stored;
        int32_t expected;
    } const cases[] = {
        {nullptr, 0}, {"0", 0}, {"7", 7}, {"20", 20}, {"21", 20}, {"-3", 0}, {"99999999999", 20},
    };
    // More positions than the table holds, each with its own card.
    std::string positions;
    for (int slot = 0; slot < 25; ++slot) {
        positions += "Card" + std::to_string(slot) + "=" + std::to_string(65 + slot) + "\n";
    }
    for (const Case& c : cases) {
        theIniFile.Clear();
        WriteSettingsFile("[Summary]\n" + positions +
                          (c.stored ? std::string("NCards=") + c.stored + "\n" : ""));
        EXPECT_EQ(ReadCardCount(), c.expected) << (c.stored ? c.stored : "missing");
    }
}

TEST_F(CardSettingsTest, AMissingSlotGivesIdMinusOne) {
    WriteSettingsFile("[Summary]\nNCards=2\nCard0=65\n");
    EXPECT_EQ(ReadCardSlotId(0), 65);
    EXPECT_EQ(ReadCardSlotId(1), -1);
}

TEST_F(CardSettingsTest, SavingAListWritesCountPositionsAndCards) {
    WriteSettingsFile(
        "[Summary]\nNCards=4\nCard0=65\nCard1=66\nCard2=67\nCard3=68\n"
        "[67]\nDescription=Deleted card\n");
    CardRecord first = MakeCard({68, "Travel rewards", 17, 12});
    CardRecord second = MakeCard({65, "Home hardware card", 3, 28});
    CardRecord* list[] = {&first, &second};
    SaveCardList(list);
    FlushAndForget();

    EXPECT_EQ(ReadCardCount(), 2);
    EXPECT_EQ(ReadCardSlotId(0), 68);
    EXPECT_EQ(ReadCardSlotId(1), 65);
    // Positions from the new count up and removed cards stay, unread.
    EXPECT_EQ(ReadCardSlotId(2), -1);
    EXPECT_EQ(ReadIniInt(INI_SECTION_SUMMARY, "Card2", -1), 67);
    EXPECT_EQ(ReadIniInt(INI_SECTION_SUMMARY, "Card3", -1), 68);
    EXPECT_EQ(StoredDescription("67"), "Deleted card");
    EXPECT_EQ(Loaded(68).m_description, "Travel rewards");
    EXPECT_EQ(Loaded(65).m_dueDay, 28);
}

TEST(CardListIdsTest, AnIdInSeveralPositionsIsHeldOnceInItsFirst) {
    struct Case {
        const char* name;
        std::vector<int32_t> slots;
        std::vector<int32_t> held;
    } const cases[] = {
        {"NoRepeats", {65, 66, 67}, {65, 66, 67}},
        {"TornWrite", {66, 66}, {66}},
        {"RepeatLater", {65, 66, 65, 67}, {65, 66, 67}},
        {"MissingPositions", {-1, 65, -1}, {-1, 65}},
        {"Empty", {}, {}},
    };
    for (const Case& c : cases) EXPECT_EQ(KeepFirstOfEachId(c.slots), c.held) << c.name;
}

// Card 66 in two positions: Mark Paid on the first panel, then the card list
// editor applies its list. The payment must survive; a second, stale record
// of the same card would write its old "LastPaid" back.
TEST_F(CardSettingsTest, APaymentSurvivesAnApplyWhenTheFileRepeatsACard) {
    WriteSettingsFile(
        "[Summary]\nNCards=3\nCard0=66\nCard1=66\nCard2=65\n"
        "[66]\nDescription=Amex\nClosingDay=1\nDueDay=20\nLastPaid=0\n"
        "[65]\nDescription=Visa\nClosingDay=3\nDueDay=28\nLastPaid=0\n");
    ASSERT_EQ(ReadCardCount(), 2);
    std::vector<CardRecord> cards;
    for (int32_t slot = 0; slot < ReadCardCount(); ++slot)
        cards.push_back(Loaded(ReadCardSlotId(slot)));
    ASSERT_EQ(cards[0].m_id, 66);
    ASSERT_EQ(cards[1].m_id, 65);

    const int64_t now = 1709631000;
    cards[0].MarkPaidAt(now);
    const CardRecord* list[] = {&cards[0], &cards[1]};
    SaveCardList(list);
    FlushAndForget();

    EXPECT_EQ(Loaded(66).m_lastPaid, now);
    EXPECT_EQ(ReadCardCount(), 2);
    EXPECT_EQ(ReadCardSlotId(0), 66);
    EXPECT_EQ(ReadCardSlotId(1), 65);
}

}  // namespace
