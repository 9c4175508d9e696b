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
    return {*target, deadline.reading};
}

}  // namespace

WallClockDeadline DeadlineAt(int64_t target) {
    WallClockDeadline deadline;
    deadline.target = target;
    ReadingOf(target, deadline.reading);
    return deadline;
}

DeadlineDecision DecideDeadline(const WallClockDeadline& deadline, int64_t now) {
    DeadlineDecision decision;
    decision.deadline = InPresentZone(deadline);
    decision.dueNow = now >= decision.deadline.target;
    return decision;
}
