// A moment the program waits for on the wall clock, such as the next daily
// check, and what to do when the clock may have moved under it: on waking
// from sleep, after the clock was set, or after the time zone changed.
#pragma once

#include <cstdint>

struct WallClockReading {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    bool operator==(const WallClockReading&) const = default;
};

struct WallClockDeadline {
    int64_t target = 0;  // seconds since 1970 (UTC)
    // What the local clock read at target when the deadline was set. A zone
    // change keeps this reading and moves the target: "02:00" stays 02:00
    // on the clock the user sees.
    WallClockReading reading;
    // When it was set, and how many calendar days ahead of that day the
    // reading lies: a clock set back before this moment keeps the distance
    // in days and the time of day from the new date on.
    int64_t armedAt = 0;
    int daysAhead = 0;
};

// A deadline at target set at armedAt, read in the process's present time zone.
WallClockDeadline DeadlineAt(int64_t target, int64_t armedAt);

struct DeadlineDecision {
    bool dueNow = false;  // the moment has passed: act now
    // Otherwise, the moment to wait for (the same one unless the zone changed).
    WallClockDeadline deadline;
};

// Whether a deadline has come at now, judged on instants (so a local hour
// that repeats on the night daylight saving ends cannot fire it twice). When
// the time zone no longer gives target the reading it had, the deadline moves
// to that reading in the new zone. When now is before the moment the deadline
// was set (the clock was set back), it moves to its time of day as many days
// after now's date as it was after the day it was set: a daily 02:00 comes at
// the next 02:00 on the clock as it reads now, not a year later.
DeadlineDecision DecideDeadline(const WallClockDeadline& deadline, int64_t now);
