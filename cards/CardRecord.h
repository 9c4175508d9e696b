// One credit card: the record kept in the settings, and what its evaluation
// at a given moment makes of it. No window system here; the panel that shows
// a card derives from this class.
#pragma once

#include <cstdint>
#include <string>

#include "system/Translation.h"

enum class CardStatus {
    Paid,     // paid on or after the most recent closing date, before the next one
    Overdue,  // the due day has passed without a payment
    DueSoon,  // closed, not paid, due today or later
};

// What the panel shows for a card, and whether it needs the user's attention.
struct CardEvaluation {
    CardStatus status = CardStatus::Paid;
    std::string badgeText;    // "OK", "OVERDUE", "DUE TODAY", "DUE tomorrow", "DUE in 5 days"
    std::string closedLabel;  // "Closed on: 03/05/2024"
    std::string dueLabel;     // "Due on: 03/28/2024"
    std::string paidLabel;    // "Last paid: Never"
    // The panel's state in one line, for a screen reader: "OVERDUE, due
    // 03/02/2024, last paid Never".
    std::string stateLine;
    bool needsAttention = false;
};

// The badge's words for a paid and an overdue card; a card due soon says
// when (DueSoonBadgeText). In English; each is translated where it is used.
// TRANSLATORS: the badge is small: keep its words short.
inline constexpr char PAID_BADGE_TEXT[] = TRANSLATABLE("OK");
inline constexpr char OVERDUE_BADGE_TEXT[] = TRANSLATABLE("OVERDUE");
inline constexpr char BADGE_DUE_TODAY[] = TRANSLATABLE("DUE TODAY");
inline constexpr char BADGE_DUE_TOMORROW[] = TRANSLATABLE("DUE tomorrow");
// "%1": the number of days, 2 or more.
inline constexpr char BADGE_DUE_IN_DAYS[] = TRANSLATABLE("DUE in %1 days");

// The panel's lines ("%1": a date in the user's form, or the last payment's
// text) and its state in one line for a screen reader ("%1" the badge's
// words, "%2" the due date, "%3" the last payment).
inline constexpr char CLOSED_ON_LABEL[] = TRANSLATABLE("Closed on: %1");
inline constexpr char DUE_ON_LABEL[] = TRANSLATABLE("Due on: %1");
inline constexpr char LAST_PAID_LABEL[] = TRANSLATABLE("Last paid: %1");
inline constexpr char STATE_LINE[] = TRANSLATABLE("%1, due %2, last paid %3");

// The button on each card's panel.
inline constexpr char MARK_PAID_BUTTON[] = TRANSLATABLE("Mark Paid");

// The last payment of a card never paid; the card editor reads it back too.
inline constexpr char NEVER_PAID_TEXT[] = TRANSLATABLE("Never");

// Shown for a non-zero payment time that has no local date (it can only come
// from a settings file edited by hand).
inline constexpr char UNKNOWN_DATE_TEXT[] = TRANSLATABLE("Unknown");

// Shown as the description of a card whose settings hold none.
inline constexpr char BLANK_DESCRIPTION[] = "(blank)";

class CardRecord {
public:
    CardRecord() = default;
    explicit CardRecord(int32_t id) : m_id(id) {}
    virtual ~CardRecord() = default;

    // The settings section of this card: its id in decimal.
    std::string SectionName() const;

    // Reads the stored record from the settings cache; missing or malformed
    // values give "(blank)", 1, 1 and 0 (never paid). The description is
    // kept whole, however long: what is shown of it is cut, never the text.
    void Load();
    // Writes the stored record into the settings cache (not to the file).
    void Save() const;

    // Computes the dates and texts for the moment now and decides the status.
    CardEvaluation EvaluateAt(int64_t now);
    // Records a payment at now, evaluates the card and stores "LastPaid".
    CardEvaluation MarkPaidAt(int64_t now);

    // The stored record.
    int32_t m_id = 0;
    std::string m_description;  // as stored: UTF-8, or bytes of a hand-edited file
    int32_t m_closingDay = 0;
    int32_t m_dueDay = 0;
    int64_t m_lastPaid = 0;  // seconds since 1970 (UTC); 0 = never paid

    // Computed by EvaluateAt, never stored.
    int64_t m_dueDate = 0;
    int64_t m_closingDate = 0;
    std::string m_lastPaidText;
    std::string m_dueText;
    std::string m_closingText;
    // The result of the last evaluation.
    CardEvaluation m_evaluation;
};

// The text of the last payment: "Never" for 0, otherwise its local date as
// "MM/DD/YYYY", or "Unknown" when the time has no local date.
std::string LastPaidText(int64_t lastPaid);

// The badge text of a card due in that many whole days.
std::string DueSoonBadgeText(int64_t days);
