/*
 * Keeps a deadline both as an instant and as a local clock reading, and recomputes the instant
 * when the clock or zone has moved. DecideDeadline picks one of two corrections, then compares now
 * with the corrected target. Its caller must carry the returned deadline into the next call: the
 * old one, with a day ahead, would move to tomorrow again each time while now is before armedAt.
 */
#include "system/WallClockDeadline.h"

#include <ctime>

#include "system/LocalTime.h"

namespace {

bool ReadingOf(int64_t time, WallClockReading& reading) {
    std::tm local;
    if (!LocalTimeOf(time, local)) return false;
    reading = {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
               local.tm_hour,        local.tm_min,     local.tm_sec};
    return true;
}

// The deadline moved to the same reading in the present zone; unchanged when
// that reading names no time.
WallClockDeadline InPresentZone(const WallClockDeadline& deadline) {
    WallClockReading now;
    if (!ReadingOf(deadline.target, now) || now == deadline.reading) return deadline;
    std::tm fields{};
    fields.tm_year = deadline.reading.year - 1900;
    fields.tm_mon = deadline.reading.month - 1;
    fields.tm_mday = deadline.reading.day;
    fields.tm_hour = deadline.reading.hour;
    fields.tm_min = deadline.reading.minute;
    fields.tm_sec = deadline.reading.second;
    fields.tm_isdst = -1;
    const std::optional<int64_t> target = MakeLocalTime(fields);
    if (!target) return deadline;
    // Only the target changes; the reading stays, so a further zone change starts from it again.
    WallClockDeadline moved = deadline;
    moved.target = *target;
    return moved;
}

// Days since 1970-01-01 of a Gregorian date (the civil-from-days inverse).
int64_t DayNumber(int64_t year, int month, int day) {
    // Years are counted from March, which puts the leap day last.
    year -= month <= 2;
    // Subtracting 399 makes the division round down for negative years.
    const int64_t era = (year >= 0 ? year : year - 399) / 400;
    const int64_t yearOfEra = year - era * 400;
    const int64_t dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    // 1970-01-01 counts as year 1969: era 4, year 369, day 306, so 584388 + 135080 - 719468 = 0.
    return era * 146097 + dayOfEra - 719468;
}

// The deadline moved to its time of day, daysAhead days after now's date.
WallClockDeadline FromNewDate(const WallClockDeadline& deadline, int64_t now) {
    std::tm day;
    if (!LocalTimeOf(now, day)) return deadline;
    day.tm_mday += deadline.daysAhead;
    const std::optional<int64_t> target = FirstMomentAtOrAfter(
        day, deadline.reading.hour, deadline.reading.minute, deadline.reading.second);
    if (!target) return deadline;
    // Armed anew at now, so the next decision does not take the clock for set back again.
    return DeadlineAt(*target, now);
}

}  // namespace

WallClockDeadline DeadlineAt(int64_t target, int64_t armedAt) {
    WallClockDeadline deadline;
    deadline.target = target;
    deadline.armedAt = armedAt;
    ReadingOf(target, deadline.reading);
    WallClockReading armed;
    if (ReadingOf(armedAt, armed)) {
        // Counts dates, not hours: set at 23:00 for 02:00 gives 1.
        deadline.daysAhead = static_cast<int>(
            DayNumber(deadline.reading.year, deadline.reading.month, deadline.reading.day) -
            DayNumber(armed.year, armed.month, armed.day));
    }
    return deadline;
}

DeadlineDecision DecideDeadline(const WallClockDeadline& deadline, int64_t now) {
    DeadlineDecision decision;
    decision.deadline =
        now < deadline.armedAt ? FromNewDate(deadline, now) : InPresentZone(deadline);
    decision.dueNow = now >= decision.deadline.target;
    return decision;
}
