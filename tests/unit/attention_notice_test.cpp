#include <gtest/gtest.h>

#include "app/AttentionNotice.h"
#include "tests/common/TimeZoneTest.h"

namespace {

using AttentionNoticeTest = NewYorkTest;

// Cards needing attention, each given as {description, badge}.
CardsStanding StandingOf(std::initializer_list<std::pair<const char*, const char*>> cards) {
    CardsStanding standing;
    for (const auto& [description, badge] : cards) {
        CardEvaluation evaluation;
        evaluation.status =
            std::string(badge) == "OVERDUE" ? CardStatus::Overdue : CardStatus::DueSoon;
        evaluation.badgeText = badge;
        evaluation.needsAttention = true;
        AddToStanding(standing, description, evaluation);
    }
    return standing;
}

TEST_F(AttentionNoticeTest, NotifiesNewsOnceADayAndOnlyWhenTheWindowWasNotShown) {
    const CardsStanding fuelDue = StandingOf({{"Fuel card", "DUE in 19 days"}});
    const CardsStanding fuelDueSooner = StandingOf({{"Fuel card", "DUE in 18 days"}});
    const CardsStanding twoCards =
        StandingOf({{"Fuel card", "DUE in 19 days"}, {"Store card", "OVERDUE"}});
    // Sent at 02:00 on March 6 (New York).
    const int64_t sentAt = Utc(2024, 3, 6, 7);
    const LastNotice sent = NoticeSent(fuelDue, sentAt);
    struct Case {
        const char* what;
        LastNotice last;
        CardsStanding standing;
        bool windowWasShown;
        int64_t now;
        bool notify;
    };
    const Case cases[] = {
        {"first news, window hidden", {}, fuelDue, false, sentAt, true},
        {"first news, window already shown", {}, fuelDue, true, sentAt, false},
        {"nothing needs attention", {}, {}, false, sentAt, false},
        {"same cards, same badges, later that day", sent, fuelDue, false, Utc(2024, 3, 7, 4),
         false},
        {"same cards, same badges, the next local day", sent, fuelDue, false, Utc(2024, 3, 7, 5),
         true},
        {"a badge changed", sent, fuelDueSooner, false, Utc(2024, 3, 6, 9), true},
        {"another card joined", sent, twoCards, false, Utc(2024, 3, 6, 9), true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ShouldNotify(c.last, c.standing, c.windowWasShown, c.now), c.notify) << c.what;
    }
}

}  // namespace
