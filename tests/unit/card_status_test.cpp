/*
 * Checks how a card's closing day, due day and last payment become a status, a badge and labels at
 * a given moment. The table tests build a card per row, evaluate it at a fixed time and compare
 * the returned evaluation; others also read the members that the evaluation fills in on the card,
 * or call the text helpers directly. Times are given in UTC, and the fixture sets the zone in
 * which they are turned into calendar days: UTC at first, New York for the last tests.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <limits>
#include <string>

#include "cards/CardRecord.h"
#include "tests/common/CardFields.h"
#include "tests/common/TimeZoneTest.h"

namespace {

// Fixes the fields that no case here varies. "Visa" is the description that
// SetsTheComputedMembersAndLabels expects to find unchanged after an evaluation.
CardRecord Card(int closingDay, int dueDay, int64_t lastPaid) {
    return MakeCard({65, "Visa", closingDay, dueDay, lastPaid});
}

struct StatusCase {
    const char* what;
    // In seconds since 1970. 0 means never paid, while 1 and negative values are real payment
    // times.
    int64_t lastPaid;
    int64_t now;
    CardStatus status;
    const char* badge;
    bool needsAttention;
};

using CardStatusTest = UtcTest;

// Closing day 10, due day 25: the June cycle closes on June 10 and is due on
// June 25.
TEST_F(CardStatusTest, DecidesPaidOverdueOrDueSoon) {
    // The cycle is the one opened by the latest closing at or before now. On June 5 that is May
    // 10, due May 25, so an unpaid card is overdue; on June 20 it is June 10, leaving 5 days to
    // June 25. A payment counts from the closing midnight itself, and one second earlier it
    // belongs to the cycle before.
    const StatusCase cases[] = {
        {"never paid, after the due day", 0, Utc(2024, 6, 5), CardStatus::Overdue, "OVERDUE", true},
        {"never paid, before the due day", 0, Utc(2024, 6, 20), CardStatus::DueSoon,
         "DUE in 5 days", true},
        {"paid at the closing midnight", Utc(2024, 6, 10), Utc(2024, 6, 12), CardStatus::Paid, "OK",
         false},
        {"paid one second before the closing midnight", Utc(2024, 6, 10) - 1, Utc(2024, 6, 10),
         CardStatus::DueSoon, "DUE in 15 days", true},
        {"paid the day before closing, now on the closing day", Utc(2024, 6, 9, 12),
         Utc(2024, 6, 10, 8), CardStatus::DueSoon, "DUE in 15 days", true},
        {"two days ahead", 0, Utc(2024, 6, 23, 22), CardStatus::DueSoon, "DUE in 2 days", true},
        {"due tomorrow", 0, Utc(2024, 6, 24), CardStatus::DueSoon, "DUE tomorrow", true},
        {"the due day itself, in the morning", 0, Utc(2024, 6, 25), CardStatus::DueSoon,
         "DUE TODAY", true},
        {"the due day itself, late at night", 0, Utc(2024, 6, 25, 23, 59), CardStatus::DueSoon,
         "DUE TODAY", true},
        {"the day after the due day", 0, Utc(2024, 6, 26), CardStatus::Overdue, "OVERDUE", true},
        {"paid stays paid until the next closing", Utc(2024, 6, 12), Utc(2024, 7, 9, 23),
         CardStatus::Paid, "OK", false},
        {"the next closing ends it", Utc(2024, 6, 12), Utc(2024, 7, 10), CardStatus::DueSoon,
         "DUE in 15 days", true},
    };
    for (const StatusCase& c : cases) {
        // EvaluateAt writes computed members into the card, so each row gets a new one and nothing
        // carries over from the row before.
        CardRecord card = Card(10, 25, c.lastPaid);
        const CardEvaluation result = card.EvaluateAt(c.now);
        EXPECT_EQ(result.status, c.status) << c.what;
        EXPECT_EQ(result.badgeText, c.badge) << c.what;
        EXPECT_EQ(result.needsAttention, c.needsAttention) << c.what;
    }
}

// A payment dated after now (marked while the clock ran ahead) pays the cycle
// that holds now only when it lies before that cycle's end; the panel still
// shows it as stored.
TEST_F(CardStatusTest, AFuturePaymentPaysTheCycleOfNowAtMost) {
    // A cycle includes its own closing midnight but not the next one. With now at June 12, a
    // payment one second before July 10 pays it, while one at July 10 leaves 13 days to June 25.
    // The December rows check the same limit across the year's end, where it is January 10.
    const StatusCase cases[] = {
        {"later in the same cycle", Utc(2024, 6, 30), Utc(2024, 6, 12), CardStatus::Paid, "OK",
         false},
        {"the last second of the cycle", Utc(2024, 7, 10) - 1, Utc(2024, 6, 12), CardStatus::Paid,
         "OK", false},
        {"the next closing midnight", Utc(2024, 7, 10), Utc(2024, 6, 12), CardStatus::DueSoon,
         "DUE in 13 days", true},
        {"a year ahead", Utc(2025, 6, 12), Utc(2024, 6, 12), CardStatus::DueSoon, "DUE in 13 days",
         true},
        {"a year ahead, past the due day", Utc(2025, 6, 12), Utc(2024, 6, 26), CardStatus::Overdue,
         "OVERDUE", true},
        {"the cycle after, from its closing on", Utc(2024, 6, 30), Utc(2024, 7, 10),
         CardStatus::DueSoon, "DUE in 15 days", true},
        {"a December cycle ends at the January closing", Utc(2025, 1, 9), Utc(2024, 12, 20),
         CardStatus::Paid, "OK", false},
        {"a December cycle, paid after the January closing", Utc(2025, 1, 10), Utc(2024, 12, 20),
         CardStatus::DueSoon, "DUE in 5 days", true},
    };
    for (const StatusCase& c : cases) {
        CardRecord card = Card(10, 25, c.lastPaid);
        const CardEvaluation result = card.EvaluateAt(c.now);
        EXPECT_EQ(result.status, c.status) << c.what;
        EXPECT_EQ(result.badgeText, c.badge) << c.what;
        EXPECT_EQ(result.needsAttention, c.needsAttention) << c.what;
        // Holds for the rows that stay unpaid too: a payment a year ahead is shown with its 2025
        // date beside a badge that still says DUE.
        EXPECT_EQ(result.paidLabel, "Last paid: " + LastPaidText(c.lastPaid)) << c.what;
    }
}

TEST_F(CardStatusTest, SetsTheComputedMembersAndLabels) {
    // Paid at noon on June 9, half a day before the June 10 closing, so the payment is shown but
    // the card is still due.
    CardRecord card = Card(10, 25, Utc(2024, 6, 9, 12));
    const CardEvaluation result = card.EvaluateAt(Utc(2024, 6, 12, 9, 30));
    // Both dates are the midnight that starts their day, although the card is evaluated at 09:30.
    EXPECT_EQ(card.m_closingDate, Utc(2024, 6, 10));
    EXPECT_EQ(card.m_dueDate, Utc(2024, 6, 25));
    EXPECT_EQ(card.m_closingText, "06/10/2024");
    EXPECT_EQ(card.m_dueText, "06/25/2024");
    EXPECT_EQ(card.m_lastPaidText, "06/09/2024");
    EXPECT_EQ(result.closedLabel, "Closed on: 06/10/2024");
    EXPECT_EQ(result.dueLabel, "Due on: 06/25/2024");
    EXPECT_EQ(result.paidLabel, "Last paid: 06/09/2024");
    // The line is the badge text followed by the two dates, so it changes whenever the badge does.
    EXPECT_EQ(result.stateLine, "DUE in 13 days, due 06/25/2024, last paid 06/09/2024");
    // The stored record is left alone.
    EXPECT_EQ(card.m_lastPaid, Utc(2024, 6, 9, 12));
    EXPECT_EQ(card.m_description, "Visa");
}

TEST_F(CardStatusTest, NeverPaidReadsNever) {
    // One card is evaluated twice here, on June 12 and June 27: the second result must follow the
    // new time, not the members left by the first.
    CardRecord card = Card(10, 25, 0);
    const CardEvaluation result = card.EvaluateAt(Utc(2024, 6, 12));
    EXPECT_EQ(result.paidLabel, "Last paid: Never");
    EXPECT_EQ(card.m_lastPaidText, "Never");
    EXPECT_EQ(result.stateLine, "DUE in 13 days, due 06/25/2024, last paid Never");
    // Overdue once the due day has passed, in the badge's own words.
    EXPECT_EQ(card.EvaluateAt(Utc(2024, 6, 27)).stateLine,
              "OVERDUE, due 06/25/2024, last paid Never");
}

TEST_F(CardStatusTest, ATimeWithoutLocalDateReadsUnknown) {
    // As seconds, both limits lie billions of years away, beyond the year that a tm can hold, so
    // no calendar date exists for them.
    const int64_t times[] = {std::numeric_limits<int64_t>::max(),
                             std::numeric_limits<int64_t>::min()};
    for (int64_t lastPaid : times) {
        CardRecord card = Card(10, 25, lastPaid);
        const CardEvaluation result = card.EvaluateAt(Utc(2024, 6, 12));
        EXPECT_EQ(result.paidLabel, "Last paid: Unknown") << lastPaid;
        // Far outside every cycle of the present: it pays none of them.
        EXPECT_EQ(result.status, CardStatus::DueSoon) << lastPaid;
    }
}

TEST_F(CardStatusTest, PaymentsBefore1970StillShowTheirDate) {
    // Exactly one day before 0, which is why a negative time must not be taken for never paid. The
    // expected dates hold in UTC; a zone west of it would show the day before.
    EXPECT_EQ(LastPaidText(-86400), "12/31/1969");
    EXPECT_EQ(LastPaidText(1), "01/01/1970");
}

// 0 and 1 have wordings of their own, so the plural "days" starts at 2.
TEST(DueSoonBadgeTextTest, CountsDays) {
    EXPECT_EQ(DueSoonBadgeText(0), "DUE TODAY");
    EXPECT_EQ(DueSoonBadgeText(1), "DUE tomorrow");
    EXPECT_EQ(DueSoonBadgeText(2), "DUE in 2 days");
    EXPECT_EQ(DueSoonBadgeText(30), "DUE in 30 days");
}

using CardStatusNewYorkTest = NewYorkTest;

// Days are counted on the calendar: across the spring change the night is an
// hour short, and the count stays the same.
TEST_F(CardStatusNewYorkTest, CountsCalendarDaysAcrossTheSpringChange) {
    // 17:00 UTC on March 9 is noon in New York. From that day's midnight to the midnight of March
    // 11 only 47 hours pass, which whole 24-hour steps would count as 1 day instead of 2.
    struct Case {
        int64_t now;
        int dueDay;
        const char* badge;
    } const cases[] = {
        {Utc(2024, 3, 9, 17), 11, "DUE in 2 days"},
        {Utc(2024, 3, 9, 17), 12, "DUE in 3 days"},
        {Utc(2024, 3, 2, 17), 4, "DUE in 2 days"},  // no change in between
        {Utc(2024, 3, 9, 17), 10, "DUE tomorrow"},
    };
    for (const Case& c : cases) {
        // Closing day 1 puts every due day of the table in the same March cycle, and no payment
        // keeps the badge a day count.
        CardRecord card = Card(1, c.dueDay, 0);
        EXPECT_EQ(card.EvaluateAt(c.now).badgeText, c.badge) << "due day " << c.dueDay;
    }
}

TEST_F(CardStatusNewYorkTest, ShowsTheLocalDateOfThePayment) {
    // 02:30 UTC on March 5 is still March 4 in New York.
    EXPECT_EQ(LastPaidText(Utc(2024, 3, 5, 2, 30)), "03/04/2024");
}

}  // namespace
