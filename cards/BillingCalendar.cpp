#include "cards/BillingCalendar.h"

#include <algorithm>
#include <cstdio>
#include <ctime>

#include "system/DatePattern.h"
#include "system/LocalTime.h"

namespace {

bool IsLeapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

struct CalendarDate {
    int year;
    int month;  // 1..12
    int day;
};

std::string DateText(const CalendarDate& date) {
    return FormatDate(LocalDatePattern(), date.year, date.month, date.day);
}

// The first moment of the date, in the daylight saving state of that date
// itself (never of the present moment): on a date whose midnight the clocks
// skip, the moment they jump.
int64_t LocalMidnight(const CalendarDate& date) {
    std::tm fields{};
    fields.tm_year = date.year - 1900;
    fields.tm_mon = date.month - 1;
    fields.tm_mday = date.day;
    return FirstMomentAtOrAfter(fields, 0, 0, 0).value_or(-1);
}

// Days since 1 January 1970 of a proleptic Gregorian date (Howard Hinnant's
// days_from_civil): day counts between dates must not depend on how long the
// days between them were on the clock.
int64_t DayNumber(const CalendarDate& date) {
    const int64_t year = date.month <= 2 ? date.year - 1 : date.year;
    const int64_t era = (year >= 0 ? year : year - 399) / 400;
    const int64_t yearOfEra = year - era * 400;
    const int64_t monthFromMarch = date.month > 2 ? date.month - 3 : date.month + 9;
    const int64_t dayOfYear = (153 * monthFromMarch + 2) / 5 + date.day - 1;
    const int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - 719468;
}

}  // namespace

int ClampDayToMonth(int day, int month, int year) {
    switch (month) {
        case 2: {
            const int length = IsLeapYear(year) ? 29 : 28;
            return day < length ? day : length;
        }
        case 4:
        case 6:
        case 9:
        case 11:
            return day < 30 ? day : 30;
        default:
            return day;
    }
}

int DayOfMonthInRange(int day) {
    return std::clamp(day, FIRST_DAY_OF_MONTH, LAST_DAY_OF_MONTH);
}

BillingDates ComputeBillingDates(int storedClosingDay, int storedDueDay, int64_t now) {
    BillingDates dates;
    // A day outside 1..31 can only come from a file edited by hand; it counts
    // as the nearest day the card editor accepts.
    const int closingDay = DayOfMonthInRange(storedClosingDay);
    const int dueDay = DayOfMonthInRange(storedDueDay);

    // Today is the local date of the present moment; its midnight is taken
    // in that date's own daylight saving state, not the moment's (on the
    // spring change, midnight was in winter time and 10:00 is in summer
    // time).
    std::tm local;
    if (!LocalTimeOf(now, local)) {
        // A clock outside the calendar: count from 1 January 1970.
        local = std::tm{};
        local.tm_year = 70;
        local.tm_mday = 1;
    }
    const CalendarDate today{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
    dates.today = LocalMidnight(today);
    const int year = today.year;
    const int month = today.month;
    const int day = today.day;

    // The statement closed this month once its (clamped) day has come,
    // otherwise last month.
    CalendarDate closing{year, month, 0};
    if (day < ClampDayToMonth(closingDay, month, year)) {
        closing.month = month - 1;
        if (closing.month == 0) {
            closing.month = 12;
            closing.year = year - 1;
        }
    }
    closing.day = ClampDayToMonth(closingDay, closing.month, closing.year);

    // A due day after the closing day falls in the closing month, any other
    // in the month after; the stored days decide, not the clamped ones.
    CalendarDate due{closing.year, closing.month, 0};
    if (dueDay <= closingDay) {
        due.month = closing.month + 1;
        if (due.month == 13) {
            due.month = 1;
            due.year = closing.year + 1;
        }
    }
    due.day = ClampDayToMonth(dueDay, due.month, due.year);

    CalendarDate nextClosing{closing.year, closing.month + 1, 0};
    if (nextClosing.month == 13) {
        nextClosing.month = 1;
        nextClosing.year = closing.year + 1;
    }
    nextClosing.day = ClampDayToMonth(closingDay, nextClosing.month, nextClosing.year);

    dates.nextClosingDate = LocalMidnight(nextClosing);
    dates.dueDate = LocalMidnight(due);
    dates.daysUntilDue = DayNumber(due) - DayNumber(today);
    dates.dueText = DateText(due);
    dates.closingDate = LocalMidnight(closing);
    dates.closingText = DateText(closing);
    return dates;
}
