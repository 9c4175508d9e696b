/*
 * Turns the list of cards needing attention into a mark, display lines and a summary.
 * AddToStanding filters what enters the list; the methods here count and show its entries without
 * checking needsAttention again.
 */
#include "rules/CardsStanding.h"

#include "cards/CardDescription.h"
#include "res/MainWindowTexts.h"

CardsMark CardsStanding::Mark() const {
    CardsMark mark = CardsMark::None;
    for (const AttentionLine& line : attention) {
        // One overdue card outranks any number of due ones, so the search can stop; Due is only
        // provisional until the list ends.
        if (line.evaluation.status == CardStatus::Overdue) return CardsMark::Overdue;
        mark = CardsMark::Due;
    }
    return mark;
}

std::vector<std::string> CardsStanding::Lines(size_t maxLines) const {
    std::vector<std::string> lines;
    for (const AttentionLine& line : attention) {
        if (lines.size() >= maxLines) break;
        lines.push_back(ShownDescription(line.description) + ": " + line.evaluation.badgeText);
    }
    return lines;
}

std::string CardsStanding::Text(size_t maxLines) const {
    std::string text;
    for (const std::string& line : Lines(maxLines)) {
        // Separates lines without a trailing newline, which the notice record relies on.
        if (!text.empty()) text += '\n';
        text += line;
    }
    return text;
}

std::string CardsStanding::Summary() const {
    switch (attention.size()) {
        case 0:
            return Tr(NO_CARD_NEEDS_ATTENTION);
        case 1:
            return Tr(ONE_CARD_NEEDS_ATTENTION);
        default:
            // Counts the whole list, even where Lines was cut short by maxLines.
            return FillPlaceholders(Tr(CARDS_NEED_ATTENTION), {std::to_string(attention.size())});
    }
}

// Order matters: the same cards in another sequence are unequal. Of the evaluation, only status
// and badge text are compared.
bool CardsStanding::operator==(const CardsStanding& other) const {
    if (attention.size() != other.attention.size()) return false;
    for (size_t i = 0; i < attention.size(); ++i) {
        const AttentionLine& a = attention[i];
        const AttentionLine& b = other.attention[i];
        if (a.description != b.description || a.evaluation.status != b.evaluation.status ||
            a.evaluation.badgeText != b.evaluation.badgeText) {
            return false;
        }
    }
    return true;
}

void AddToStanding(CardsStanding& standing, const std::string& description,
                   const CardEvaluation& evaluation) {
    if (evaluation.needsAttention) standing.attention.push_back({description, evaluation});
}
