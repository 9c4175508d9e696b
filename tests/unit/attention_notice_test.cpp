/*
 * Checks the rules that send, keep or withdraw the notice about cards needing attention. The tests
 * build each standing by hand from descriptions and badges, turn it into a LastNotice with
 * NoticeSent, and compare the step chosen after a check or after a payment. A last test takes a
 * notice through its text record and back. Times are given in UTC, but a new day is judged on New
 * York's calendar.
 */
#include <gtest/gtest.h>

#include "rules/AttentionNotice.h"
#include "tests/common/TimeZoneTest.h"

namespace {

using AttentionNoticeTest = NewYorkTest;

// Cards needing attention, each given as {description, badge}.
CardsStanding StandingOf(std::initializer_list<std::pair<const char*, const char*>> cards) {
    CardsStanding standing;
    for (const auto& [description, badge] : cards) {
        CardEvaluation evaluation;
        // Any badge other than the exact text OVERDUE counts as due soon, so a misspelt one in a
        // case would quietly change the status.
        evaluation.status =
            std::string(badge) == "OVERDUE" ? CardStatus::Overdue : CardStatus::DueSoon;
        evaluation.badgeText = badge;
        evaluation.needsAttention = true;
        AddToStanding(standing, description, evaluation);
    }
    return standing;
}

const CardsStanding kFuelDue = StandingOf({{"Fuel card", "DUE in 19 days"}});
// Differs from kFuelDue in the badge alone, so a case using both shows that a changed day count is
// news by itself.
const CardsStanding kFuelDueSooner = StandingOf({{"Fuel card", "DUE in 18 days"}});
const CardsStanding kStoreOverdue = StandingOf({{"Store card", "OVERDUE"}});
const CardsStanding kTwoCards =
    StandingOf({{"Fuel card", "DUE in 19 days"}, {"Store card", "OVERDUE"}});

TEST_F(AttentionNoticeTest, AfterACheckSendsNewsOnlyWhenTheWindowWasAway) {
    // Sent at 02:00 on March 6 (New York).
    const int64_t sentAt = Utc(2024, 3, 6, 7);
    const LastNotice sent = NoticeSent(kFuelDue, sentAt);
    struct Case {
        const char* what;
        LastNotice last;
        CardsStanding standing;
        bool windowWasAway;
        int64_t now;
        NoticeStep step;
    };
    // The two later-day cases sit on either side of New York's midnight: 04:00 UTC on March 7 is
    // still 23:00 on March 6, and 05:00 is 00:00 on March 7. Both have the same UTC date and both
    // are under 24 hours after sending, so neither a UTC day nor elapsed time would pass.
    const Case cases[] = {
        {"first news, window away", {}, kFuelDue, true, sentAt, NoticeStep::Send},
        {"first news, window on the screen (or a start)",
         {},
         kFuelDue,
         false,
         sentAt,
         NoticeStep::Withdraw},
        {"news already sent, window back on the screen", sent, kTwoCards, false, sentAt,
         NoticeStep::Withdraw},
        {"nothing needs attention any more", sent, {}, true, sentAt, NoticeStep::Withdraw},
        {"same cards, same badges, later that day", sent, kFuelDue, true, Utc(2024, 3, 7, 4),
         NoticeStep::Keep},
        {"same cards, same badges, the next local day", sent, kFuelDue, true, Utc(2024, 3, 7, 5),
         NoticeStep::Send},
        {"a badge changed", sent, kFuelDueSooner, true, Utc(2024, 3, 6, 9), NoticeStep::Send},
        {"another card joined", sent, kTwoCards, true, Utc(2024, 3, 6, 9), NoticeStep::Send},
        {"a card left, another stays", NoticeSent(kTwoCards, sentAt), kStoreOverdue, true, sentAt,
         NoticeStep::Send},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(NoticeAfterCheck(c.last, c.standing, c.windowWasAway, c.now), c.step) << c.what;
    }
}

TEST_F(AttentionNoticeTest, APaymentWithdrawsTheNoticeOnceACardItNamesIsPaid) {
    const int64_t sentAt = Utc(2024, 3, 6, 7);
    struct Case {
        const char* what;
        LastNotice last;
        CardsStanding standing;
        NoticeStep step;
    };
    // Each standing is the one left after the payment. A notice is withdrawn even when another
    // card it names still needs attention, because its text would no longer be true.
    const Case cases[] = {
        {"the only card named was paid",
         NoticeSent(kStoreOverdue, sentAt),
         {},
         NoticeStep::Withdraw},
        {"one of the two cards named was paid", NoticeSent(kTwoCards, sentAt), kStoreOverdue,
         NoticeStep::Withdraw},
        {"a card the notice does not name was paid", NoticeSent(kStoreOverdue, sentAt),
         kStoreOverdue, NoticeStep::Keep},
        {"no notice sent", {}, {}, NoticeStep::Keep},
    };
    for (const Case& c : cases) EXPECT_EQ(NoticeAfterPayment(c.last, c.standing), c.step) << c.what;
}

TEST_F(AttentionNoticeTest, TheKeptNoticeReadsBackAsSentAndOddTextsAsNone) {
    const LastNotice two = NoticeSent(kTwoCards, Utc(2024, 3, 6, 7));
    EXPECT_EQ(ReadNoticeRecord(NoticeRecord(two)), two);
    // The same news after a restart is still the same news that day.
    EXPECT_EQ(
        NoticeAfterCheck(ReadNoticeRecord(NoticeRecord(two)), kTwoCards, true, Utc(2024, 3, 6, 9)),
        NoticeStep::Keep);
    // The last text has a line of news but an empty first line, and must not be read as a notice
    // in part.
    for (const char* text : {"", "\n", "no line end", "\nFuel card: DUE in 19 days\n"}) {
        EXPECT_EQ(ReadNoticeRecord(text), LastNotice{}) << '"' << text << '"';
    }
}

}  // namespace
