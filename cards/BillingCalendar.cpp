#include "cards/BillingCalendar.h"

#include <cstdio>
#include <ctime>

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
    char text[48];
    std::snprintf(text, sizeof text, "%02d/%02d/%d", date.month, date.day, date.year);
    return text;
}

// Local midnight of the date; whether daylight saving time applies on that
// date is left to the time library.
int64_t LocalMidnight(const CalendarDate& date) {
    std::tm fields{};
    fields.tm_year = date.year - 1900;
    fields.tm_mon = date.month - 1;
    fields.tm_mday = date.day;
    fields.tm_isdst = -1;
    return MakeLocalTime(fields).value_or(-1);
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

BillingDates ComputeBillingDates(int closingDay, int dueDay, int64_t now) {
    BillingDates dates;

    // Today's midnight keeps the daylight saving flag of the present moment;
    // the date is read back from the fields mktime normalised.
    std::tm local;
    if (!LocalTimeOf(now, local)) {
        // A clock outside the calendar: count from 1 January 1970.
        local.tm_year = 70;
        local.tm_mday = 1;
        local.tm_isdst = -1;
    }
    local.tm_hour = 0;
    local.tm_min = 0;
    local.tm_sec = 0;
    dates.today = MakeLocalTime(local).value_or(-1);
    const int year = local.tm_year + 1900;
    const int month = local.tm_mon + 1;
    const int day = local.tm_mday;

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
    dates.dueText = DateText(due);
    dates.closingDate = LocalMidnight(closing);
    dates.closingText = DateText(closing);
    return dates;
}
