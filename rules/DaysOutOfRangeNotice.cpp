/*
 * Builds one text from the stored days of all cards, adding a line for each day that differs from
 * its limited value and wrapping the lines in an intro and an ending.
 */
#include "rules/DaysOutOfRangeNotice.h"

#include "cards/BillingCalendar.h"
#include "cards/CardDescription.h"
#include "res/MainWindowTexts.h"
#include "system/Placeholders.h"

namespace {

// The line's marks replaced in one pass, so that a description that itself
// holds "%2" stays as it is.
std::string Filled(const char* line, const std::string& description, int stored) {
    return FillPlaceholders(
        line, {description, std::to_string(stored), std::to_string(DayOfMonthInRange(stored))});
}

}  // namespace

std::optional<std::string> DaysOutOfRangeNotice(const std::vector<const CardRecord*>& cards) {
    std::string lines;
    for (const CardRecord* card : cards) {
        const std::string description = ShownDescription(card->m_description);
        for (const auto& [day, line] : {std::pair{card->m_closingDay, CLOSING_DAY_OUT_OF_RANGE},
                                        std::pair{card->m_dueDay, DUE_DAY_OUT_OF_RANGE}}) {
            // A stored 40, which the card counts as 31, differs from its limited value and gets a
            // line naming both numbers.
            if (DayOfMonthInRange(day) != day)
                lines += "\n" + Filled(Tr(line).c_str(), description, day);
        }
    }
    if (lines.empty()) return std::nullopt;
    // Each line starts with its own line break, so the one added after the intro leaves an empty
    // line between them.
    return Tr(DAYS_OUT_OF_RANGE_INTRO) + "\n" + lines + "\n\n" + Tr(DAYS_OUT_OF_RANGE_END);
}
