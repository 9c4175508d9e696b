/*
 * Builds the card panels from the stored card ids and fits the window and its button row around
 * them. Measure takes the dialog's margins and frame as they stand, and Layout hands these to
 * ComputeGridLayout, then moves the window and buttons and makes the panels anew. When the result
 * is scrolled, the panels live in a scroll area with a line below it that counts the cards out of
 * sight. Evaluate has to follow Layout before Standing means anything, since Standing only reads
 * each card's stored evaluation.
 */
#include "app/CardGrid.h"

#include "cards/CCardInfo.h"
#include "cards/CardListSettings.h"
#include "platform/Gdi.h"
#include "platform/WinTypes.h"
#include "platform/Wnd.h"
#include "settings/IniAccess.h"

// Shared by the whole process, so the stored window position is applied once per run and later
// layouts start from where the window is now.
bool g_firstLayout = true;

namespace {

// Above the line that counts the cards out of sight.
constexpr int32_t kNoteGap = 4;

}  // namespace

CardGrid::CardGrid() = default;

// The panels go before the area that may hold them.
CardGrid::~CardGrid() {
    // Panels may be children of m_cardArea, so they are released while it still exists.
    DeleteCards();
}

void CardGrid::Measure(const CWnd& dialog, const CWnd& addEdit, const CWnd& help) {
    const CRect window = PlacementOf(dialog).rcNormalPosition;
    CRect client;
    dialog.GetClientRect(&client);
    const CRect first = PlacementOf(addEdit).rcNormalPosition;
    const CRect last = PlacementOf(help).rcNormalPosition;
    // With a client height of 300 and an Add / Edit button from 260 to 285, the button band is 40
    // high and the gap under the buttons 15.
    m_metrics.margin = first.left;
    m_metrics.buttonBandHeight = client.Height() - first.top;
    m_metrics.buttonRowWidth = last.right - first.left;
    m_metrics.frameWidth = window.Width() - client.Width();
    m_metrics.frameHeight = window.Height() - client.Height();
    m_metrics.buttonBottomGap = client.Height() - first.bottom;
}

void CardGrid::Layout(CWnd& dialog, const CWnd& addEdit, std::initializer_list<CButton*> buttons,
                      CFont* font) {
    DeleteCards();
    m_panelFont = font;
    const int32_t margin = m_metrics.margin;
    GridInput input;
    input.metrics = m_metrics;
    const std::vector<int32_t> ids = ReadCardIds();
    // The count runs ahead of m_cards here; the two agree again once the loop below has made a
    // panel for each id.
    input.cardCount = m_cardCount = static_cast<int32_t>(ids.size());
    const CRect screen = GetDesktopWindowRect();
    input.screenRight = screen.right;
    input.screenBottom = screen.bottom;
    WINDOWPLACEMENT placement = PlacementOf(dialog);
    input.window = placement.rcNormalPosition;
    input.firstLayout = g_firstLayout;
    if (g_firstLayout) {
        g_firstLayout = false;
        input.storedX = ReadIniInt(WINDOW_X_SETTING);
        input.storedY = ReadIniInt(WINDOW_Y_SETTING);
    }
    input.addEditLeft = PlacementOf(addEdit).rcNormalPosition.left;
    input.scrollBarWidth = GetVerticalScrollBarWidth();
    // One line of the buttons' font with a little room above it.
    input.noteHeight = LineHeightOf(m_panelFont) + kNoteGap;
    const GridLayout layout = ComputeGridLayout(input);
    m_cardAreaHeight = layout.cardAreaHeight;
    m_columns = layout.columns;
    m_visibleCardAreaHeight = layout.visibleCardAreaHeight;

    placement.rcNormalPosition = layout.window;
    dialog.SetWindowPlacement(&placement);

    // The button row is centred under the grid, keeping its gap to the bottom.
    const int32_t shift = layout.buttonShift;
    // Buttons share a bottom edge and keep their own heights: with a shift of 30 and a bottom of
    // 585, one at left 10 and 25 high moves to left 40, top 560.
    const int32_t bottom = layout.buttonBottom;
    for (CButton* button : buttons) {
        WINDOWPLACEMENT buttonPlacement = PlacementOf(*button);
        CRect& rect = buttonPlacement.rcNormalPosition;
        const int height = rect.Height();
        rect.left += shift;
        rect.right += shift;
        rect.bottom = bottom;
        rect.top = bottom - height;
        button->SetWindowPlacement(&buttonPlacement);
    }

    // The earlier layout's panels are gone; so goes the area that held them.
    m_cardArea.SetScrollHandler(nullptr);
    m_cardArea.DestroyWindow();
    m_outOfSightNote.DestroyWindow();
    CWnd* panelParent = &dialog;
    // The area starts at the dialog's origin, so the same panel origins hold whether the parent is
    // the dialog or the area.
    if (layout.scrolled) {
        m_cardArea.Create({0, 0, layout.clientWidth, layout.visibleCardAreaHeight}, &dialog,
                          layout.cardAreaHeight);
        m_cardArea.SetScrollHandler([this] { ShowCardsOutOfSight(); });
        const int32_t top = layout.visibleCardAreaHeight;
        m_outOfSightNote.Create(
            {}, WS_CHILD | WS_VISIBLE | SS_LEFT,
            {margin, top + kNoteGap, layout.clientWidth - margin, top + layout.noteHeight}, &dialog,
            IDC_STATIC);
        m_outOfSightNote.SetFont(m_panelFont);
        panelParent = &m_cardArea;
    }
    m_cards.reserve(static_cast<size_t>(m_cardCount));
    for (int32_t slot = 0; slot < m_cardCount; ++slot) {
        auto card = std::make_unique<CCardInfo>(
            panelParent, ids[slot], static_cast<unsigned>(PanelFirstControlId(slot)), m_panelFont);
        card->Load();
        const Point origin = PanelOrigin(slot, layout.columns, margin);
        card->CreateControls({origin.x, origin.y});
        m_cards.push_back(std::move(card));
    }
    // Tab reaches the cards before the button row, in reading order.
    constexpr UINT kOrderOnly = SWP_NOMOVE | SWP_NOSIZE;
    // Each call puts its button in front of those before it, so going backwards leaves slot 0
    // first: three cards are raised as 2, 1, 0 and tabbed as 0, 1, 2.
    for (int32_t slot = m_cardCount - 1; slot >= 0; --slot) {
        Card(slot).m_markPaidButton.SetWindowPos(&CWnd::wndTop, 0, 0, 0, 0, kOrderOnly);
    }
    // Inside the area the buttons are ordered only among themselves; the area itself has to go
    // ahead of the button row.
    if (layout.scrolled) m_cardArea.SetWindowPos(&CWnd::wndTop, 0, 0, 0, 0, kOrderOnly);
    ShowCardsOutOfSight();
}

bool CardGrid::Evaluate() {
    bool needsAttention = false;
    // No early return at the first card in need: the rest must be evaluated too, because Standing
    // reads their results.
    for (const std::shared_ptr<CCardInfo>& card : m_cards) {
        if (card->Evaluate()) needsAttention = true;
    }
    return needsAttention;
}

void CardGrid::DeleteCards() {
    // This drops only the grid's share of each card; one also held by a card list elsewhere lives
    // until that list lets go.
    m_cards.clear();
    m_cardCount = 0;
}

CardsStanding CardGrid::Standing() const {
    CardsStanding standing;
    for (const std::shared_ptr<CCardInfo>& card : m_cards) {
        AddToStanding(standing, card->m_description, card->m_evaluation);
    }
    return standing;
}

// The pointers are borrowed and hold only until the next Layout or DeleteCards.
std::vector<CCardInfo*> CardGrid::Cards() const {
    std::vector<CCardInfo*> cards;
    cards.reserve(m_cards.size());
    for (const std::shared_ptr<CCardInfo>& card : m_cards) cards.push_back(card.get());
    return cards;
}

void CardGrid::ShowCardsOutOfSight() {
    // The line exists only in a scrolled layout; otherwise there is nothing to update.
    if (!m_outOfSightNote.IsWindow()) return;
    m_outOfSightNote.SetWindowText(
        OutOfSightNote(PanelsOutOfSight(m_cardCount, m_columns, m_metrics.margin,
                                        m_cardArea.GetScrollTop(), m_visibleCardAreaHeight)));
}
