#include <gtest/gtest.h>

#include "cards/CardRecord.h"
#include "rules/CardsStanding.h"
#include "tests/common/CardFields.h"
#include "tests/common/TimeZoneTest.h"

namespace {

class CardsStandingTest : public UtcTest {
protected:
    // Closing day 10, due day 25, evaluated on June 20, 2024: due in 5 days
    // unless paid after June 10; on June 26 it is overdue.
    static CardEvaluation Evaluate(const char* description, int64_t lastPaid, int day) {
        CardRecord card = MakeCard({65, description, 10, 25, lastPaid});
        card.EvaluateAt(Utc(2024, 6, day, 12));
        return card.m_evaluation;
    }
};

TEST_F(CardsStandingTest, NamesEachCardThatNeedsAttentionWithItsBadgeAndMarksTheWorst) {
    struct Case {
        const char* what;
        std::vector<int64_t> lastPaid;  // one card per entry; all evaluated on `day`
        int day;
        CardsMark mark;
        std::vector<std::string> lines;
    };
    const int64_t paid = Utc(2024, 6, 11);
    const Case cases[] = {
        {"no cards", {}, 20, CardsMark::None, {}},
        {"all paid", {paid, paid}, 20, CardsMark::None, {}},
        {"one due", {paid, 0}, 20, CardsMark::Due, {"Card 1: DUE in 5 days"}},
        {"overdue wins", {0, 0}, 26, CardsMark::Overdue, {"Card 0: OVERDUE", "Card 1: OVERDUE"}},
    };
    for (const Case& c : cases) {
        CardsStanding standing;
        std::vector<std::string> names;
        for (size_t i = 0; i < c.lastPaid.size(); ++i) names.push_back("Card " + std::to_string(i));
        for (size_t i = 0; i < c.lastPaid.size(); ++i) {
            AddToStanding(standing, names[i], Evaluate(names[i].c_str(), c.lastPaid[i], c.day));
        }
        EXPECT_EQ(standing.Mark(), c.mark) << c.what;
        EXPECT_EQ(standing.Lines(), c.lines) << c.what;
        EXPECT_EQ(standing.NeedsAttention(), !c.lines.empty()) << c.what;
    }
}

TEST_F(CardsStandingTest, SummaryCountsTheCardsThatNeedAttention) {
    const int64_t paid = Utc(2024, 6, 11);
    const struct {
        std::vector<int64_t> lastPaid;
        const char* summary;
    } cases[] = {
        {{}, "No card needs attention"},
        {{paid, paid}, "No card needs attention"},
        {{paid, 0}, "1 card needs attention"},
        {{0, paid, 0}, "2 cards need attention"},
    };
    for (const auto& c : cases) {
        CardsStanding standing;
        for (int64_t lastPaid : c.lastPaid)
            AddToStanding(standing, "Visa", Evaluate("Visa", lastPaid, 20));
        EXPECT_EQ(standing.Summary(), c.summary);
    }
}

TEST_F(CardsStandingTest, KeepsAtMostTheGivenNumberOfLines) {
    CardsStanding standing;
    for (int i = 0; i < 25; ++i)
        AddToStanding(standing, "C" + std::to_string(i), Evaluate("", 0, 20));
    EXPECT_EQ(standing.Lines().size(), 20u);
    EXPECT_EQ(standing.Text(2), "C0: DUE in 5 days\nC1: DUE in 5 days");
}

TEST_F(CardsStandingTest, IsTheSameOnlyWhileTheSameCardsShowTheSameBadges) {
    CardsStanding first, same, later;
    AddToStanding(first, "Visa", Evaluate("Visa", 0, 20));
    AddToStanding(same, "Visa", Evaluate("Visa", 0, 20));
    AddToStanding(later, "Visa", Evaluate("Visa", 0, 21));
    EXPECT_TRUE(first == same);
    EXPECT_FALSE(first == later);
    EXPECT_FALSE(first == CardsStanding{});
}

}  // namespace

// The tray's tooltip and the notification's body are built from these lines:
// a description from a hand-edited file in Latin-1 is decoded as the window
// decodes it (valid UTF-8 is all a notification server takes), and a long one
// is cut as its panel's caption is.
TEST_F(CardsStandingTest, LinesShowDescriptionsAsThePanelsDo) {
    const std::string latin1 = "Caf\xE9 card";
    const std::string tooLong = std::string(49, 'x') + "yz";
    CardsStanding standing;
    AddToStanding(standing, latin1, Evaluate(latin1.c_str(), 0, 26));
    AddToStanding(standing, tooLong, Evaluate(tooLong.c_str(), 0, 26));
    EXPECT_EQ(standing.Lines(), (std::vector<std::string>{
                                    "Caf\xC3\xA9 card: OVERDUE",
                                    std::string(49, 'x') + "\xE2\x80\xA6: OVERDUE",
                                }));
}
