// The program's texts and dates in the user's language, with a stand-in for
// the catalogs: dates written and read back with each language's pattern,
// the date form named in the card editor's message, the word for "never".
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>

#include "cards/BillingCalendar.h"
#include "cards/CardRecord.h"
#include "dialogs/CardInput.h"
#include "system/DatePattern.h"
#include "system/Translation.h"
#include "tests/common/CardFields.h"
#include "tests/common/TimeZoneTest.h"

namespace {

using Catalog = std::map<std::string, std::string>;

// What the catalogs of res/po/ say for the texts dates depend on.
const Catalog kGerman = {{"%m/%d/%Y", "%d.%m.%Y"},
                         {"dd", "TT"},
                         {"mm", "MM"},
                         {"yyyy", "JJJJ"},
                         {"Never", "Nie"},
                         {"Last paid date must be in %1 format.",
                          "Das Datum der letzten Zahlung muss die Form %1 haben."}};
// The word for "mm" and the format message are left out on purpose of the lookup's fallback: both
// come out in English beside the French "jj" and "aaaa".
const Catalog kFrench = {
    {"%m/%d/%Y", "%d/%m/%Y"}, {"dd", "jj"}, {"yyyy", "aaaa"}, {"Never", "Jamais"}};
const Catalog kSpanish = {{"%m/%d/%Y", "%d/%m/%Y"}, {"yyyy", "aaaa"}, {"Never", "Nunca"}};
// Every lookup misses in an empty catalog, so each text stays as the program wrote it.
const Catalog kEnglish = {};

// LookUp receives nothing but the English text, so the catalog in force reaches it through this
// pointer. It is null until Use sets it, and LookUp must not run before that.
const Catalog* g_catalog = nullptr;

std::string LookUp(const char* english) {
    const auto found = g_catalog->find(english);
    return found == g_catalog->end() ? english : found->second;
}

class UserLanguageTest : public UtcTest {
protected:
    // Only the address is kept, so the catalog must live as long as texts are looked up. Calling
    // this again switches the language within one test.
    void Use(const Catalog& catalog) {
        g_catalog = &catalog;
        SetTextTranslator(&LookUp);
    }
    // Removing LookUp first means g_catalog is not read again until the next Use, even when it
    // points to a catalog that was local to a test. The base fixture is taken down last.
    void TearDown() override {
        SetTextTranslator(nullptr);
        UtcTest::TearDown();
    }
};

}  // namespace

TEST_F(UserLanguageTest, DatesGoToTextAndBackInEachLanguage) {
    struct Case {
        const char* language;
        const Catalog* catalog;
        int year, month, day;
        const char* text;
    } const cases[] = {
        {"English", &kEnglish, 2026, 3, 5, "03/05/2026"},
        {"English", &kEnglish, 2024, 12, 31, "12/31/2024"},
        {"German", &kGerman, 2026, 3, 5, "05.03.2026"},
        {"German", &kGerman, 2024, 2, 29, "29.02.2024"},
        {"German", &kGerman, 2999, 12, 31, "31.12.2999"},
        {"French", &kFrench, 2026, 3, 5, "05/03/2026"},
        {"French", &kFrench, 2024, 12, 31, "31/12/2024"},
        {"Spanish", &kSpanish, 2026, 3, 5, "05/03/2026"},
        {"Spanish", &kSpanish, 1970, 1, 2, "02/01/1970"},
    };
    for (const Case& c : cases) {
        Use(*c.catalog);
        // The text carries no time of day, and a date read back stands for noon. Starting from
        // noon lets the round trip give exactly the same number; 10:00 would come back as 12:00.
        const int64_t noon = Utc(c.year, c.month, c.day, 12);
        EXPECT_EQ(LastPaidText(noon), c.text) << c.language;
        EXPECT_EQ(LastPaidFromInput(c.text), noon) << c.language << " " << c.text;
    }
}

TEST_F(UserLanguageTest, ThePanelsDatesFollowTheLanguage) {
    Use(kGerman);
    CardRecord card = MakeCard({1, "Visa", 25, 10, 0});
    // On 15 March, with closing day 25 and due day 10, the last closing was 25 February and its
    // due date 10 March. The labels around the dates are not in kGerman, so they stay English
    // while the dates and "Nie" are German.
    const CardEvaluation evaluation = card.EvaluateAt(Utc(2026, 3, 15, 10));
    EXPECT_EQ(evaluation.closedLabel, "Closed on: 25.02.2026");
    EXPECT_EQ(evaluation.dueLabel, "Due on: 10.03.2026");
    EXPECT_EQ(evaluation.paidLabel, "Last paid: Nie");
}

// A date in another language's order is not taken for a different day.
TEST_F(UserLanguageTest, EachLanguageReadsOnlyItsOwnForm) {
    // German input may have blanks and single digits, so " 5. 3. 2026" is 5 March. A missing year,
    // a month 13 or another language's separator gives no value.
    struct Case {
        const char* language;
        const Catalog* catalog;
        const char* text;
        std::optional<int64_t> expected;
    } const cases[] = {
        {"German", &kGerman, "03/05/2026", std::nullopt},
        {"German", &kGerman, " 5. 3. 2026", Utc(2026, 3, 5, 12)},
        {"German", &kGerman, "5.3", std::nullopt},
        {"German", &kGerman, "13.13.2026", std::nullopt},
        {"French", &kFrench, "13/12/2026", Utc(2026, 12, 13, 12)},
        {"English", &kEnglish, "13/12/2026", std::nullopt},
        {"English", &kEnglish, "05.03.2026", std::nullopt},
    };
    for (const Case& c : cases) {
        Use(*c.catalog);
        EXPECT_EQ(LastPaidFromInput(c.text), c.expected) << c.language << " " << c.text;
    }
}

// Zero means never paid, while nullopt means the text was not understood. Letter case is matched
// only in part: "Nie" and "nie" are read but "NIE" is not. German input also takes "Never", yet
// English does not take "Nie".
TEST_F(UserLanguageTest, TheWordForNeverIsReadBackWithEnglishBesideIt) {
    struct Case {
        const Catalog* catalog;
        const char* text;
        std::optional<int64_t> expected;
    } const cases[] = {
        {&kGerman, "Nie", 0},
        {&kGerman, "nie", 0},
        {&kGerman, "Never", 0},
        {&kGerman, "NIE", std::nullopt},
        {&kFrench, "jamais", 0},
        {&kSpanish, "Nunca", 0},
        {&kEnglish, "Nie", std::nullopt},
    };
    for (const Case& c : cases) {
        Use(*c.catalog);
        EXPECT_EQ(LastPaidFromInput(c.text), c.expected) << c.text;
    }
}

TEST_F(UserLanguageTest, TheMessageNamesTheFormTheFieldReads) {
    struct Case {
        const Catalog* catalog;
        const char* message;
    } const cases[] = {
        {&kEnglish, "Last paid date must be in mm/dd/yyyy format."},
        {&kGerman, "Das Datum der letzten Zahlung muss die Form TT.MM.JJJJ haben."},
        {&kFrench, "Last paid date must be in jj/mm/aaaa format."},
    };
    for (const Case& c : cases) {
        Use(*c.catalog);
        CardRecord card = MakeCard({1, "Visa", 25, 10, 0});
        // The name and both days are acceptable, and the date fits none of the three patterns, so
        // the message is about the date. Its form follows the pattern with each part translated:
        // %d.%m.%Y becomes TT.MM.JJJJ.
        const CardInputCheck check =
            ApplyCardInput({"Visa", "25", "10", "2026-03-05"}, CardEditorMode::Edit, card);
        EXPECT_EQ(check.message, c.message);
    }
}

// A catalog whose pattern could not be read back (a field missing or twice)
// is not taken: the dates stay in English rather than become unreadable.
TEST_F(UserLanguageTest, AnUnusablePatternLeavesTheEnglishOne) {
    // "%d.%m." has no year, "%d.%d.%Y" has the day twice and no month, and "%d.%m.%y" has the
    // small y, which does not count as %Y.
    for (const char* pattern : {"%d.%m.", "%d.%d.%Y", "%d.%m.%y", "", "%m/%d/%Y/%Y"}) {
        // The catalog is local to one round of the loop and must outlive the two checks below,
        // which look texts up in it.
        const Catalog broken = {{"%m/%d/%Y", pattern}};
        Use(broken);
        EXPECT_EQ(LocalDatePattern(), "%m/%d/%Y") << pattern;
        EXPECT_EQ(LastPaidText(Utc(2026, 3, 5, 12)), "03/05/2026") << pattern;
    }
}
