// Closing and due days outside 1..31, which only a settings file edited by
// hand holds: counted as the nearest day the card editor accepts, named once
// in a notice, and kept in the file as they are.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cards/BillingCalendar.h"
#include "rules/DaysOutOfRangeNotice.h"
#include "tests/common/CardFields.h"
#include "tests/common/TimeZoneTest.h"

namespace {

class DaysOutOfRangeTest : public UtcTest {};

TEST_F(DaysOutOfRangeTest, AStoredDayCountsAsTheNearestDayOfTheMonth) {
    const struct {
        int closingDay;
        int dueDay;
        const char* closingText;
        const char* dueText;
    } cases[] = {
        {10, -5, "03/10/2024", "04/01/2024"},  // due day 1, in the month after
        {10, 0, "03/10/2024", "04/01/2024"},
        {10, 40, "03/10/2024", "03/31/2024"},
        {-3, 20, "03/01/2024", "03/20/2024"},
        {99, 20, "02/29/2024", "03/20/2024"},  // 31, fitted into February
        {2147483647, -2147483647 - 1, "02/29/2024", "03/01/2024"},
    };
    for (const auto& c : cases) {
        const BillingDates dates =
            ComputeBillingDates(c.closingDay, c.dueDay, Utc(2024, 3, 15, 12));
        EXPECT_EQ(dates.closingText, c.closingText) << c.closingDay << " " << c.dueDay;
        EXPECT_EQ(dates.dueText, c.dueText) << c.closingDay << " " << c.dueDay;
    }
}

TEST_F(DaysOutOfRangeTest, TheNoticeNamesEachDayOutOfRangeOnce) {
    const CardRecord inRange = MakeCard({65, "Visa", 1, 31, 0});
    const CardRecord dueBefore = MakeCard({66, "Home %2 card", 10, -5, 0});
    const CardRecord both = MakeCard({67, "Caf\xE9", 0, 32, 0});
    EXPECT_EQ(DaysOutOfRangeNotice({&inRange}), std::nullopt);
    EXPECT_EQ(DaysOutOfRangeNotice({&inRange, &dueBefore, &both}),
              "The settings file holds days of the month outside 1 to 31:\n"
              "\nHome %2 card: due day -5, counted as 1"
              "\nCaf\xC3\xA9: closing day 0, counted as 1"
              "\nCaf\xC3\xA9: due day 32, counted as 31"
              "\n\nThey stay so in the file until you edit the card.");
}

}  // namespace
