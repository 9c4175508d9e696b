// How the cards stand after an evaluation, in the words the desktop shows:
// the tray icon's status, mark and tooltip, and the reminder notification
// all come from here, so they never disagree with the panels.
#pragma once

#include <string>
#include <vector>

#include "cards/CardRecord.h"

// The mark the tray icon carries: none when every card is paid.
enum class CardsMark { None, Due, Overdue };

struct AttentionLine {
    std::string description;  // as stored
    CardEvaluation evaluation;
};

struct CardsStanding {
    // The cards that need attention, in slot order.
    std::vector<AttentionLine> attention;

    bool NeedsAttention() const { return !attention.empty(); }
    // Overdue wins over due.
    CardsMark Mark() const;
    // "Travel rewards: DUE in 3 days", one per card needing attention, at most
    // maxLines of them; each description as the panels show it (decoded for
    // display, a long one cut), so the lines are always valid UTF-8.
    std::vector<std::string> Lines(size_t maxLines = 20) const;
    // The lines joined by "\n".
    std::string Text(size_t maxLines = 20) const;
    // How many cards need attention, in words a screen reader says with the
    // window: "2 cards need attention", "No card needs attention".
    std::string Summary() const;
    // Two standings are the same when the same cards show the same badges.
    bool operator==(const CardsStanding& other) const;
};

// Adds one evaluated card to a standing (cards that need no attention are
// left out).
void AddToStanding(CardsStanding& standing, const std::string& description,
                   const CardEvaluation& evaluation);
