// Conversions between times (seconds since 1970-01-01 00:00:00 UTC) and
// broken-down local time, in the zone the process runs in.
#pragma once

#include <cstdint>
#include <ctime>
#include <optional>
#include <string>

// Breaks time down into local time. False when the time has no local date
// (far outside the years a calendar can hold); out is then zero-filled.
bool LocalTimeOf(int64_t time, std::tm& out);

// The time of a broken-down local time. Normalises the fields in place, as
// mktime does (a day 30 of February becomes a day of March). A negative
// tm_isdst lets the time library decide whether daylight saving time applies;
// 0 or 1 is taken as given. Empty when there is no such time.
std::optional<int64_t> MakeLocalTime(std::tm& fields);

// The local date of time as the user's language writes dates (English:
// "03/05/2024"). Empty when the time has no local date.
std::string LocalDateText(int64_t time);

// The first moment whose local reading is hour:minute:second or later on the
// date day (its tm_year, tm_mon and tm_mday, normalised as mktime does). On a
// night the clocks jump over that time it is the moment of the jump; a time
// inside an hour that repeats gives one of its two moments. Read off the
// clock, never guessed from a daylight saving flag. Empty when the date has no
// local time.
std::optional<int64_t> FirstMomentAtOrAfter(const std::tm& day, int hour, int minute, int second);
