#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>

#include "cards/BillingCalendar.h"
#include "tests/common/TimeZoneTest.h"

namespace {

struct ClampCase {
    int day, month, year, expected;
};

TEST(ClampDayToMonthTest, FitsTheDayIntoShorterMonthsOnly) {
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
    int64_t closingDate, dueDate, today;
};

class BillingDatesUtcTest : public TimeZoneTest {};

TEST_F(BillingDatesUtcTest, ComputesTheCurrentCycle) {
    UseZone("UTC");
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
        int64_t nextClosingDate;
    } cases[] = {
        {"closing 31 in January ends on February 29", 31, Utc(2024, 2, 1), Utc(2024, 2, 29)},
        {"closing 31 from February 29 ends on March 31", 31, Utc(2024, 3, 5), Utc(2024, 3, 31)},
        {"a December closing ends in January", 10, Utc(2024, 12, 20), Utc(2025, 1, 10)},
        {"the closing day itself starts the cycle", 10, Utc(2024, 6, 10), Utc(2024, 7, 10)},
    };
    for (const auto& c : cases) {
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
    EXPECT_EQ(autumn.today, Utc(2024, 11, 2, 4));
    EXPECT_EQ(autumn.closingDate, Utc(2024, 11, 1, 4));
    EXPECT_EQ(autumn.dueDate, Utc(2024, 11, 5, 5));
}

TEST_F(BillingDatesNewYorkTest, TodayKeepsTheDaylightFlagOfTheMoment) {
    UseZone("America/New_York");
    // Noon of March 10, 2024 is in summer time; midnight of that day was in
    // winter time. Midnight taken with the summer flag is 23:00 of March 9,
    // so the cycle is computed from March 9 on that afternoon.
    const BillingDates dates = ComputeBillingDates(10, 20, Utc(2024, 3, 10, 16));
    EXPECT_EQ(dates.today, Utc(2024, 3, 10, 4));
    EXPECT_EQ(dates.closingText, "02/10/2024");
    EXPECT_EQ(dates.dueText, "02/20/2024");
}

}  // namespace
