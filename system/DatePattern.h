// Dates as the user's language writes them. A pattern holds "%d" (day),
// "%m" (month, both two digits when written) and "%Y" (the year) between
// literal characters: English "%m/%d/%Y", German "%d.%m.%Y". The pattern is
// itself a translatable text, so the panel's dates, the card editor's field
// and its label and the message that names the form always agree.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

struct DateFields {
    int64_t year = 0;
    int64_t month = 0;  // as read: not checked against 1..12
    int64_t day = 0;
};

// The pattern of the user's language ("%m/%d/%Y" when it has none).
std::string LocalDatePattern();

// The date written with the pattern: "03/05/2024". A "%" before any other
// character is written as it stands.
std::string FormatDate(const std::string& pattern, int year, int month, int day);

// The numbers of a text read with the pattern, as scanf reads "%d/%d/%d":
// blanks may come before each number, which may have a sign; each literal of
// the pattern must follow at once; anything after the last number is
// ignored. Empty when the text does not follow the pattern.
std::optional<DateFields> ScanDate(const std::string& pattern, const std::string& text);

// How the pattern reads to the user, each field spelled by its letters:
// "%m/%d/%Y" with "dd", "mm", "yyyy" gives "mm/dd/yyyy".
std::string DateFormHint(const std::string& pattern, const std::string& dayLetters,
                         const std::string& monthLetters, const std::string& yearLetters);

// The hint of the user's language ("mm/dd/yyyy" in English).
std::string LocalDateFormHint();

// One number as scanf's "%d" reads it from position on: blanks skipped, an
// optional sign, digits saturating at the 64-bit limits. False when no digit
// follows.
bool ScanNumber(const std::string& text, size_t& position, int64_t& value);
