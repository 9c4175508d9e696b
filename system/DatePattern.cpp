/*
 * Writes and reads dates by walking a pattern from left to right, where IsField tells a field from
 * a literal character. A field takes two characters of the pattern, so each walk steps once more
 * past its letter. When reading, ScanDate and ScanNumber move one shared position through the
 * text, so numbers and literals are used up in the pattern's order. The pattern comes from the
 * translations and falls back to the English form when it fails the check.
 */
#include "system/DatePattern.h"

#include <cstdio>
#include <limits>

#include "system/Translation.h"

namespace {

bool IsAsciiWhiteSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

bool IsField(const std::string& pattern, size_t i) {
    // A '%' that ends the pattern has no letter after it and counts as a literal.
    return pattern[i] == '%' && i + 1 < pattern.size() &&
           (pattern[i + 1] == 'd' || pattern[i + 1] == 'm' || pattern[i + 1] == 'Y');
}

// A pattern from a catalog is taken only when it names each field once;
// anything else would write dates no one could read back.
bool IsUsablePattern(const std::string& pattern) {
    int days = 0, months = 0, years = 0;
    for (size_t i = 0; i < pattern.size(); ++i) {
        if (!IsField(pattern, i)) continue;
        days += pattern[i + 1] == 'd';
        months += pattern[i + 1] == 'm';
        years += pattern[i + 1] == 'Y';
        ++i;
    }
    // "%d.%m.%d" counts two days and no year, so it is refused.
    return days == 1 && months == 1 && years == 1;
}

}  // namespace

bool ScanNumber(const std::string& text, size_t& position, int64_t& value) {
    while (position < text.size() && IsAsciiWhiteSpace(text[position])) ++position;
    bool negative = false;
    if (position < text.size() && (text[position] == '+' || text[position] == '-')) {
        negative = text[position] == '-';
        ++position;
    }
    // On failure the position stays behind the blanks and the sign, and value is left as it was.
    if (position >= text.size() || !IsDigit(text[position])) return false;
    constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
    constexpr int64_t kMin = std::numeric_limits<int64_t>::min();
    value = 0;
    for (; position < text.size() && IsDigit(text[position]); ++position) {
        const int digit = text[position] - '0';
        if (!negative) {
            // The test comes before the multiplication, which would otherwise overflow. At
            // 922337203685477580 a digit 7 still fits and gives kMax exactly, while a digit 8
            // lowers the bound to 922337203685477579 and saturates. Further digits then stay at
            // kMax.
            value = value > (kMax - digit) / 10 ? kMax : value * 10 + digit;
        } else {
            // Negative numbers are built downwards, as kMin has no positive counterpart: "-12"
            // goes 0, -1, -12.
            value = value < (kMin + digit) / 10 ? kMin : value * 10 - digit;
        }
    }
    return true;
}

std::string LocalDatePattern() {
    // TRANSLATORS: how a date is written: %d the day, %m the month (both two
    // digits), %Y the year, each exactly once, e.g. "%d.%m.%Y".
    // xgettext:no-c-format
    std::string pattern = Tr(TRANSLATABLE("%m/%d/%Y"));
    return IsUsablePattern(pattern) ? pattern : std::string("%m/%d/%Y");
}

std::string FormatDate(const std::string& pattern, int year, int month, int day) {
    std::string text;
    for (size_t i = 0; i < pattern.size(); ++i) {
        if (!IsField(pattern, i)) {
            text += pattern[i];
            continue;
        }
        // Holds the longest int, 11 characters with its sign, and the terminator.
        char number[16];
        const char field = pattern[++i];
        if (field == 'Y') {
            std::snprintf(number, sizeof number, "%d", year);
        } else {
            std::snprintf(number, sizeof number, "%02d", field == 'd' ? day : month);
        }
        text += number;
    }
    return text;
}

std::optional<DateFields> ScanDate(const std::string& pattern, const std::string& text) {
    DateFields fields;
    size_t position = 0;
    size_t lastField = pattern.rfind('%');
    for (size_t i = 0; i < pattern.size(); ++i) {
        if (IsField(pattern, i)) {
            int64_t value = 0;
            if (!ScanNumber(text, position, value)) return std::nullopt;
            const char field = pattern[++i];
            (field == 'd' ? fields.day : field == 'm' ? fields.month : fields.year) = value;
            // Here i is on the field's letter. In "%m/%d/%Y" the last '%' is at 6, so the scan
            // ends at 7 and "03/05/2024 x" is accepted.
            if (i == lastField + 1) return fields;
        } else {
            // Blanks are not skipped before a literal: "03/ 5/2024" is read, "03 /05/2024" is not.
            if (position >= text.size() || text[position] != pattern[i]) return std::nullopt;
            ++position;
        }
    }
    return fields;
}

std::string DateFormHint(const std::string& pattern, const std::string& dayLetters,
                         const std::string& monthLetters, const std::string& yearLetters) {
    std::string hint;
    for (size_t i = 0; i < pattern.size(); ++i) {
        if (!IsField(pattern, i)) {
            hint += pattern[i];
            continue;
        }
        const char field = pattern[++i];
        hint += field == 'd' ? dayLetters : field == 'm' ? monthLetters : yearLetters;
    }
    return hint;
}

std::string LocalDateFormHint() {
    // TRANSLATORS: the letters that stand for the day, the month and the
    // year where the date's form is named, as in "mm/dd/yyyy".
    return DateFormHint(LocalDatePattern(), Tr(TRANSLATABLE("dd")), Tr(TRANSLATABLE("mm")),
                        Tr(TRANSLATABLE("yyyy")));
}
