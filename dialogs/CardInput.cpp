#include "dialogs/CardInput.h"

#include <ctime>

#include "cards/CardDescription.h"
#include "system/DatePattern.h"
#include "system/LocalTime.h"
#include "system/Translation.h"
#include "system/Utf8Text.h"

namespace {

// "Never" and "never": the word as shown, or with its first letter small.
bool IsNeverWord(const std::string& text, const std::string& word) {
    if (text == word) return true;
    std::string small = word;
    if (!small.empty() && small[0] >= 'A' && small[0] <= 'Z') small[0] += 'a' - 'A';
    return text == small;
}

bool InRange(int64_t value, int64_t low, int64_t high) {
    return value >= low && value <= high;
}

CardInputCheck Failure(std::string message, int32_t controlId) {
    return {false, std::move(message), controlId};
}

}  // namespace

std::string DescriptionFromInput(const std::string& text) {
    std::string description;
    description.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        description += (text[i] == '\r' || text[i] == '\n') ? ' ' : text[i];
    }
    return description;
}

std::string DescriptionToStore(const std::string& typed, const std::string& stored) {
    const std::string description = DescriptionFromInput(typed);
    // The editor shows the stored text decoded for display; the same text
    // back means the user left it alone, and the stored bytes stay whole.
    if (description == ShownText(stored)) return stored;
    return CutToCharacters(description, MAX_DESCRIPTION_CHARACTERS);
}

int64_t LeadingInteger(const std::string& text) {
    size_t position = 0;
    int64_t value = 0;
    return ScanNumber(text, position, value) ? value : 0;
}

std::optional<int64_t> LastPaidFromInput(const std::string& text) {
    if (IsNeverWord(text, NEVER_PAID_TEXT) || IsNeverWord(text, Tr(NEVER_PAID_TEXT))) return 0;

    const std::optional<DateFields> date = ScanDate(LocalDatePattern(), text);
    if (!date) return std::nullopt;
    const int64_t month = date->month;
    const int64_t day = date->day;
    const int64_t year = date->year;
    if (!InRange(month, 1, 12) || !InRange(day, 1, 31) ||
        !InRange(year, FIRST_LAST_PAID_YEAR, FINAL_LAST_PAID_YEAR))
        return std::nullopt;

    std::tm fields{};
    fields.tm_year = static_cast<int>(year) - 1900;
    fields.tm_mon = static_cast<int>(month) - 1;
    fields.tm_mday = static_cast<int>(day);
    fields.tm_hour = 12;
    fields.tm_isdst = -1;
    const std::optional<int64_t> noon = MakeLocalTime(fields);
    if (!noon) return std::nullopt;
    // Dates of 1969 lie before the time scale begins; the first second of
    // 1970 keeps them apart from "never" and stays convertible everywhere.
    return *noon < 1 ? int64_t{1} : *noon;
}

CardInputTexts CardInputTextsOf(const CardRecord& card, CardEditorMode mode) {
    CardInputTexts texts;
    if (mode == CardEditorMode::Add) return texts;
    texts.description = card.m_description;
    texts.closingDay = std::to_string(card.m_closingDay);
    texts.dueDay = std::to_string(card.m_dueDay);
    texts.lastPaid = LastPaidText(card.m_lastPaid);
    return texts;
}

CardInputCheck ApplyCardInput(const CardInputTexts& texts, CardEditorMode mode, CardRecord& card) {
    // The checked values are gathered first and reach the card together, so
    // that a failed check followed by Cancel leaves the card as it was.
    if (texts.description.empty()) return Failure(Tr(EMPTY_DESCRIPTION_MESSAGE), IDC_DESCRIPTION);
    const std::string description = DescriptionToStore(texts.description, card.m_description);

    const int64_t closingDay = LeadingInteger(texts.closingDay);
    if (!InRange(closingDay, 1, 31)) return Failure(Tr(CLOSING_DAY_MESSAGE), IDC_CLOSING_DAY);

    const int64_t dueDay = LeadingInteger(texts.dueDay);
    if (!InRange(dueDay, 1, 31)) return Failure(Tr(DUE_DAY_MESSAGE), IDC_DUE_DAY);

    // A new card starts as never paid; its last-paid text is not read.
    int64_t lastPaid = 0;
    if (mode == CardEditorMode::Edit && texts.lastPaid == LastPaidText(card.m_lastPaid)) {
        // The date as the editor showed it: the stored time of day stays.
        lastPaid = card.m_lastPaid;
    } else if (mode == CardEditorMode::Edit) {
        const std::optional<int64_t> entered = LastPaidFromInput(texts.lastPaid);
        if (!entered)
            return Failure(FillPlaceholders(Tr(LAST_PAID_MESSAGE), {LocalDateFormHint()}),
                           IDC_LAST_PAID);
        lastPaid = *entered;
    }

    card.m_description = description;
    card.m_closingDay = static_cast<int32_t>(closingDay);
    card.m_dueDay = static_cast<int32_t>(dueDay);
    card.m_lastPaid = lastPaid;
    return {};
}
