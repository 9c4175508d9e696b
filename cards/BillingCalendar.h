// The dates of a card's current billing cycle: the most recent closing date on
// or before today, and the due date that belongs to that closing.
#pragma once

#include <cstdint>
#include <string>

// The day fitted into the month: February has 28 or 29 days (Gregorian leap
// years), April, June, September and November 30. Any other month, and a day
// of 0 or less, leaves the day unchanged.
int ClampDayToMonth(int day, int month, int year);

// The days of the month a closing or due day may be.
inline constexpr int FIRST_DAY_OF_MONTH = 1;
inline constexpr int LAST_DAY_OF_MONTH = 31;

// The nearest day of 1..31: how a stored day outside them is taken.
int DayOfMonthInRange(int day);

struct BillingDates {
    int64_t today = 0;            // local midnight that starts the current day
    int64_t closingDate = 0;      // local midnight of the most recent closing day
    int64_t nextClosingDate = 0;  // local midnight of the closing day after it
    int64_t dueDate = 0;          // local midnight of the due day of that cycle
    int64_t daysUntilDue = 0;     // calendar days from today to the due day; < 0 once past
    std::string closingText;      // in the user's date form: "MM/DD/YYYY" in English
    std::string dueText;
};

// The billing dates for a card with the stored closing and due days at the
// moment now (seconds since 1970, UTC), in the process's local time zone. A
// stored day outside 1..31 counts as the nearest of them.
BillingDates ComputeBillingDates(int storedClosingDay, int storedDueDay, int64_t now);
