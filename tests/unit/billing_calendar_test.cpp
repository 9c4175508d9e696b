/*
 * Checks how a card's closing and due days become dates: the current cycle, its end, and the days
 * left until payment is due. Tests set a time zone first, because the same instant can fall on
 * different local dates, then call ComputeBillingDates with a fixed time instead of the clock.
 * Expected dates are local midnights written as UTC instants, so a wrong daylight saving offset
 * shows up even where the printed date is right. The change-night cases also go through
 * CardRecord, to check the day count in its badge.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>

#include "cards/BillingCalendar.h"
#include "cards/CardRecord.h"
#include "tests/common/TimeZoneTest.h"

namespace {

struct ClampCase {
    int day, month, year, expected;
};

TEST(ClampDayToMonthTest, FitsTheDayIntoShorterMonthsOnly) {
    // Clamping only lowers a day that is past the end of a shorter month: 45 becomes 30 in April
    // but stays 45 in January. Zero, negative days and months outside 1 to 12 come back unchanged.
    // 2100 and 2000 cover both sides of the century rule for leap years.
    const ClampCase cases[] = {
        {31, 2, 2024, 29}, {29, 2, 2024, 29}, {31, 2, 2023, 28},  {29, 2, 2023, 28},
        {29, 2, 2100, 28}, {29, 2, 2000, 29}, {15, 2, 2023, 15},  {31, 4, 2024, 30},
        {31, 6, 2024, 30}, {31, 9, 2024, 30}, {31, 11, 2024, 30}, {30, 11, 2024, 30},
        {31, 1, 2024, 31}, {31, 3, 2024, 31}, {31, 12, 2024, 31}, {45, 1, 2024, 45},
        {45, 4, 2024, 30}, {0, 2, 2024, 0},   {-3, 4, 2024, -3},  {31, 13, 2024, 31},
        {31, 0, 2024, 31},
    };
    for (const ClampCase& c : cases) {
        EXPECT_EQ(ClampDayToMonth(c.day, c.month, c.year), c.expected)
            << c.day << " in " << c.month << "/" << c.year;
    }
}

struct CycleCase {
    const char* what;
    int closingDay, dueDay;
    int64_t now;
    const char* closingText;
    const char* dueText;
    // Midnights at the start of the day in the zone under test, not the time of day held in now.
    int64_t closingDate, dueDate, today;
};

class BillingDatesUtcTest : public TimeZoneTest {};

TEST_F(BillingDatesUtcTest, ComputesTheCurrentCycle) {
    UseZone("UTC");
    // The month of the due date is chosen by comparing the configured days, before clamping.
    // Closing 30 and due 31 in February 2023 both clamp to 28, yet 31 is after 30, so the due date
    // stays in February; comparing the clamped days would find them equal and move it to March.
    // The closing day is clamped before it is compared with today: on April 30 a closing day of 31
    // has been reached, while on March 15 it has not, so the cycle began on February 29.
    const CycleCase cases[] = {
        {"closing 31 on April 30 closes today", 31, 20, Utc(2024, 4, 30, 15), "04/30/2024",
         "05/20/2024", Utc(2024, 4, 30), Utc(2024, 5, 20), Utc(2024, 4, 30)},
        {"closing 31 in March 2024 closed on February 29", 31, 10, Utc(2024, 3, 15, 9),
         "02/29/2024", "03/10/2024", Utc(2024, 2, 29), Utc(2024, 3, 10), Utc(2024, 3, 15)},
        {"closing 29 in February 2023 is the 28th", 29, 5, Utc(2023, 3, 1), "02/28/2023",
         "03/05/2023", Utc(2023, 2, 28), Utc(2023, 3, 5), Utc(2023, 3, 1)},
        {"2100 is no leap year", 31, 10, Utc(2100, 3, 10), "02/28/2100", "03/10/2100",
         Utc(2100, 2, 28), Utc(2100, 3, 10), Utc(2100, 3, 10)},
        {"2000 is a leap year", 31, 10, Utc(2000, 3, 10), "02/29/2000", "03/10/2000",
         Utc(2000, 2, 29), Utc(2000, 3, 10), Utc(2000, 3, 10)},
        {"closing 20 on January 10 closed last December", 20, 15, Utc(2024, 1, 10), "12/20/2023",
         "01/15/2024", Utc(2023, 12, 20), Utc(2024, 1, 15), Utc(2024, 1, 10)},
        {"due 20 after closing 25 in December is next January", 25, 20, Utc(2023, 12, 28, 23, 59),
         "12/25/2023", "01/20/2024", Utc(2023, 12, 25), Utc(2024, 1, 20), Utc(2023, 12, 28)},
        {"due equal to closing is next month", 15, 15, Utc(2024, 6, 15), "06/15/2024", "07/15/2024",
         Utc(2024, 6, 15), Utc(2024, 7, 15), Utc(2024, 6, 15)},
        {"due after closing is the same month", 5, 28, Utc(2024, 6, 7), "06/05/2024", "06/28/2024",
         Utc(2024, 6, 5), Utc(2024, 6, 28), Utc(2024, 6, 7)},
        {"the day before closing belongs to last month", 10, 25, Utc(2024, 6, 9, 23, 59),
         "05/10/2024", "05/25/2024", Utc(2024, 5, 10), Utc(2024, 5, 25), Utc(2024, 6, 9)},
        {"due 30 after closing 31 is clamped in February", 31, 30, Utc(2024, 1, 31), "01/31/2024",
         "02/29/2024", Utc(2024, 1, 31), Utc(2024, 2, 29), Utc(2024, 1, 31)},
        {"closing 30, due 31 on February 28, 2023 both fall today", 30, 31, Utc(2023, 2, 28, 8),
         "02/28/2023", "02/28/2023", Utc(2023, 2, 28), Utc(2023, 2, 28), Utc(2023, 2, 28)},
    };
    for (const CycleCase& c : cases) {
        const BillingDates dates = ComputeBillingDates(c.closingDay, c.dueDay, c.now);
        EXPECT_EQ(dates.closingText, c.closingText) << c.what;
        EXPECT_EQ(dates.dueText, c.dueText) << c.what;
        EXPECT_EQ(dates.closingDate, c.closingDate) << c.what;
        EXPECT_EQ(dates.dueDate, c.dueDate) << c.what;
        EXPECT_EQ(dates.today, c.today) << c.what;
    }
}

// The cycle ends at the next closing day, clamped to its own month.
TEST_F(BillingDatesUtcTest, TheCycleEndsAtTheNextClosing) {
    UseZone("UTC");
    const struct {
        const char* what;
        int closingDay;
        int64_t now;
        // Worked out from the configured day, not from the last closing date: after a closing
        // clamped to February 29, a closing day of 31 gives March 31, not March 29.
        int64_t nextClosingDate;
    } cases[] = {
        {"closing 31 in January ends on February 29", 31, Utc(2024, 2, 1), Utc(2024, 2, 29)},
        {"closing 31 from February 29 ends on March 31", 31, Utc(2024, 3, 5), Utc(2024, 3, 31)},
        {"a December closing ends in January", 10, Utc(2024, 12, 20), Utc(2025, 1, 10)},
        {"the closing day itself starts the cycle", 10, Utc(2024, 6, 10), Utc(2024, 7, 10)},
    };
    for (const auto& c : cases) {
        // The due day is held at 5 throughout, since these cases look only at the closing dates.
        EXPECT_EQ(ComputeBillingDates(c.closingDay, 5, c.now).nextClosingDate, c.nextClosingDate)
            << c.what;
    }
}

class BillingDatesNewYorkTest : public TimeZoneTest {};

TEST_F(BillingDatesNewYorkTest, ClosingAndDueMidnightsFollowTheirOwnDate) {
    UseZone("America/New_York");
    // Today in winter time, due after the spring change: the due midnight is
    // in summer time (04:00 UTC), not in today's winter time (05:00 UTC).
    const BillingDates spring = ComputeBillingDates(1, 11, Utc(2024, 3, 9, 17));
    EXPECT_EQ(spring.today, Utc(2024, 3, 9, 5));
    EXPECT_EQ(spring.closingDate, Utc(2024, 3, 1, 5));
    EXPECT_EQ(spring.dueDate, Utc(2024, 3, 11, 4));
    EXPECT_EQ(spring.dueText, "03/11/2024");

    // And the other way round in autumn.
    const BillingDates autumn = ComputeBillingDates(1, 5, Utc(2024, 11, 2, 16));
    // Adding three days of 24 hours to this midnight would give 04:00 UTC on November 5, which is
    // 23:00 on November 4 in New York. The due midnight must therefore be built from its own date,
    // giving 05:00 UTC.
    EXPECT_EQ(autumn.today, Utc(2024, 11, 2, 4));
    EXPECT_EQ(autumn.closingDate, Utc(2024, 11, 1, 4));
    EXPECT_EQ(autumn.dueDate, Utc(2024, 11, 5, 5));
}

// Each day is computed from its own midnight, in the daylight saving state
// of that day, and days are counted on the calendar, on the change nights
// too: spring and autumn in New York and London, and Lord Howe Island, whose
// clocks move by half an hour.
struct ChangeNightCase {
    // Also becomes the name of the generated test, so it must be unique and hold only letters and
    // digits.
    const char* what;
    const char* zone;
    int64_t now;
    int closingDay;
    int dueDay;
    int64_t today;
    const char* closingText;
    const char* dueText;
    const char* badge;  // never paid
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the same namespace as the
// struct. Without it a failure would print the parameter as raw bytes.
void PrintTo(const ChangeNightCase& c, std::ostream* os) {
    *os << c.what;
}

class ChangeNightTest : public TimeZoneTest,
                        public ::testing::WithParamInterface<ChangeNightCase> {};

TEST_P(ChangeNightTest, TheDayAndTheDaysToTheDueDateAreRight) {
    const ChangeNightCase& c = GetParam();
    UseZone(c.zone);
    const BillingDates dates = ComputeBillingDates(c.closingDay, c.dueDay, c.now);
    EXPECT_EQ(dates.today, c.today);
    EXPECT_EQ(dates.closingText, c.closingText);
    EXPECT_EQ(dates.dueText, c.dueText);
    // No payment is set, so the badge counts down to the due date of the current cycle.
    CardRecord card(65);
    card.m_closingDay = c.closingDay;
    card.m_dueDay = c.dueDay;
    // Days between two midnights are not always 24 hours long. From March 9 to March 11 in New
    // York is 47 hours, which whole-day division would cut to 1 instead of 2; from November 2 to
    // November 4 is 49 hours, which rounding up would make 3.
    EXPECT_EQ(card.EvaluateAt(c.now).badgeText, c.badge);
}

// Cases named for the day after the change take a time later on the change day itself, when the
// offset is no longer the one midnight had. At 14:00 UTC on March 10 New York is on summer time,
// but its midnight was 05:00 UTC in winter time; using the current offset would give 04:00 UTC,
// still March 9 there. The cases across the night put the change between today and the due date
// instead. Lord Howe's half hour catches code that assumes a shift of one hour.
INSTANTIATE_TEST_SUITE_P(
    Zones, ChangeNightTest,
    ::testing::Values(
        // New York: 2024-03-10 02:00 EST becomes 03:00 EDT; 2024-11-03 02:00
        // EDT becomes 01:00 EST.
        ChangeNightCase{"NewYorkSpringDayAfterTheChange", "America/New_York", Utc(2024, 3, 10, 14),
                        10, 25, Utc(2024, 3, 10, 5), "03/10/2024", "03/25/2024", "DUE in 15 days"},
        ChangeNightCase{"NewYorkSpringDayBeforeTheChange", "America/New_York",
                        Utc(2024, 3, 10, 6, 30), 10, 25, Utc(2024, 3, 10, 5), "03/10/2024",
                        "03/25/2024", "DUE in 15 days"},
        ChangeNightCase{"NewYorkAcrossTheSpringNight", "America/New_York", Utc(2024, 3, 9, 17), 1,
                        11, Utc(2024, 3, 9, 5), "03/01/2024", "03/11/2024", "DUE in 2 days"},
        ChangeNightCase{"NewYorkAutumnDayAfterTheChange", "America/New_York", Utc(2024, 11, 3, 15),
                        3, 20, Utc(2024, 11, 3, 4), "11/03/2024", "11/20/2024", "DUE in 17 days"},
        ChangeNightCase{"NewYorkAcrossTheAutumnNight", "America/New_York", Utc(2024, 11, 2, 16), 1,
                        4, Utc(2024, 11, 2, 4), "11/01/2024", "11/04/2024", "DUE in 2 days"},
        // London: 2024-03-31 01:00 GMT becomes 02:00 BST; 2024-10-27 02:00
        // BST becomes 01:00 GMT.
        ChangeNightCase{"LondonSpringDayAfterTheChange", "Europe/London", Utc(2024, 3, 31, 9), 31,
                        15, Utc(2024, 3, 31, 0), "03/31/2024", "04/15/2024", "DUE in 15 days"},
        ChangeNightCase{"LondonAcrossTheSpringNight", "Europe/London", Utc(2024, 3, 30, 12), 1, 1,
                        Utc(2024, 3, 30, 0), "03/01/2024", "04/01/2024", "DUE in 2 days"},
        ChangeNightCase{"LondonAutumnDayAfterTheChange", "Europe/London", Utc(2024, 10, 27, 12), 27,
                        28, Utc(2024, 10, 26, 23), "10/27/2024", "10/28/2024", "DUE tomorrow"},
        // Lord Howe: 2024-10-06 02:00 +10:30 becomes 02:30 +11; 2024-04-07
        // 02:00 +11 becomes 01:30 +10:30.
        ChangeNightCase{"LordHoweSpringDayAfterTheChange", "Australia/Lord_Howe",
                        Utc(2024, 10, 5, 23), 6, 20, Utc(2024, 10, 5, 13, 30), "10/06/2024",
                        "10/20/2024", "DUE in 14 days"},
        ChangeNightCase{"LordHoweAcrossTheSpringNight", "Australia/Lord_Howe",
                        Utc(2024, 10, 5, 1, 30), 1, 7, Utc(2024, 10, 4, 13, 30), "10/01/2024",
                        "10/07/2024", "DUE in 2 days"},
        ChangeNightCase{"LordHoweAutumnDayAfterTheChange", "Australia/Lord_Howe",
                        Utc(2024, 4, 7, 0), 7, 9, Utc(2024, 4, 6, 13), "04/07/2024", "04/09/2024",
                        "DUE in 2 days"}),
    [](const auto& test) { return std::string(test.param.what); });

}  // namespace
