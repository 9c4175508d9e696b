// The main dialog's card grid: the metrics measured from the dialog's
// template, one panel per card in rows of columns, the scroll area that holds
// them where the grid does not fit the screen, and the line under it that
// counts the cards out of sight.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <vector>

#include "cards/CardList.h"
#include "platform/Controls.h"
#include "platform/Dialog.h"
#include "rules/CardsStanding.h"
#include "rules/PanelGrid.h"

class CCardInfo;

class CardGrid {
public:
    CardGrid();
    ~CardGrid();
    CardGrid(const CardGrid&) = delete;
    CardGrid& operator=(const CardGrid&) = delete;

    // Measures the dialog as its template laid it out, from its Add / Edit
    // (first) and Help (last) buttons.
    void Measure(const CWnd& dialog, const CWnd& addEdit, const CWnd& help);
    // Reads the card list, sizes and (at the first layout of the run) places
    // dialog, centres buttons under the grid and makes and loads one panel
    // per card, in font. The earlier layout's panels go first.
    void Layout(CWnd& dialog, const CWnd& addEdit, std::initializer_list<CButton*> buttons,
                CFont* font);
    // Evaluates every card again; true when one needs attention.
    bool Evaluate();
    // Releases every card and its panel.
    void DeleteCards();
    // How the cards stand after their last evaluation.
    CardsStanding Standing() const;

    int32_t CardCount() const { return m_cardCount; }
    // The card in slot (0 .. CardCount() - 1).
    CCardInfo& Card(int32_t slot) const { return *m_cards[static_cast<size_t>(slot)]; }
    // The cards in slot order, still held here.
    std::vector<CCardInfo*> Cards() const;
    // The same, for a working list that shares them (the list editor's). A
    // record such a list holds keeps its panel: let the list go before the
    // next Layout.
    const CardList& SharedCards() const { return m_cards; }
    const GridMetrics& Metrics() const { return m_metrics; }

private:
    void ShowCardsOutOfSight();

    // Measured from the dialog as its template laid it out (pixels).
    GridMetrics m_metrics;
    int32_t m_cardAreaHeight = 0;
    int32_t m_columns = 2;
    int32_t m_visibleCardAreaHeight = 0;
    int32_t m_cardCount = 0;
    CardList m_cards;
    // Holds the panels where their grid does not fit the screen; no window
    // otherwise (the panels then stand in the dialog itself).
    CScrollArea m_cardArea;
    // Under the card area while it scrolls: how many cards are out of sight.
    CStatic m_outOfSightNote;
    // The font of the panels and the note; not owned.
    CFont* m_panelFont = nullptr;
};

// Whether the first layout of the run (which places the window) is still to
// come; tests start over with true.
extern bool g_firstLayout;
