// The checks of the card editor: the four texts the user typed, checked in
// order and written into the card once all of them pass. No window system
// here; the dialog only supplies the texts, shows the message and moves the
// focus.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "cards/CardRecord.h"
#include "res/CardEditorTexts.h"
#include "res/ResourceIds.h"

// Years a last-paid date may have.
inline constexpr int FIRST_LAST_PAID_YEAR = 1969;
inline constexpr int FINAL_LAST_PAID_YEAR = 2999;

// Whether the editor makes a new card or changes one the list already holds.
enum class CardEditorMode { Add, Edit };

struct CardInputTexts {
    std::string description;
    std::string closingDay;
    std::string dueDay;
    std::string lastPaid;  // read in edit mode only
};

struct CardInputCheck {
    bool ok = true;
    std::string message;         // empty when ok
    int32_t focusControlId = 0;  // the field to correct; 0 when ok
};

// The texts the editor opens with: empty in add mode; in edit mode the
// card's description, its days in decimal and its last payment ("Never", its
// local date as MM/DD/YYYY, or "Unknown" when the time has no local date).
CardInputTexts CardInputTextsOf(const CardRecord& card, CardEditorMode mode);

// Checks description, closing day, due day and last-paid date in this order
// and stops at the first failure. The values are written into card only when
// every check passed; a failure leaves the card as it was. In add mode the
// card becomes never paid and the last-paid text is not read; in edit mode a
// last-paid text the same as the one the card shows keeps the stored time.
CardInputCheck ApplyCardInput(const CardInputTexts& texts, CardEditorMode mode, CardRecord& card);

// The description as stored: line breaks (CR, LF or the pair) become blanks.
std::string DescriptionFromInput(const std::string& text);

// The description the editor stores for the typed text: the stored one,
// unchanged and whole, when the user left the text as the editor showed it;
// otherwise the typed text with its line breaks blanked, cut to its first 49
// characters.
std::string DescriptionToStore(const std::string& typed, const std::string& stored);

// The leading number of a text as atol reads it: blanks skipped, an optional
// sign, then digits up to the first other character; no digits give 0.
// Numbers beyond 64 bits give the nearest limit.
int64_t LeadingInteger(const std::string& text);

// The last-paid time of a date text: "Never" or "never" give 0, and so does
// the word the user's language shows for it, with its first letter in
// either case; a text scanned with the user's date pattern (English
// "%d/%d/%d": month, day, year; blanks before each number, anything after the
// year ignored) with month 1..12, day 1..31 and year
// 1969..2999 gives noon local time of that date, a day past the month's end
// carrying into the next month. A date whose noon lies before the first
// second of 1970 gives 1, so a payment is never stored as 0 (never) nor as a
// time before 1970. Empty when the text is none of these.
std::optional<int64_t> LastPaidFromInput(const std::string& text);
