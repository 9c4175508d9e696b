#include "cards/CCardInfo.h"

#include "cards/CardDescription.h"
#include "cards/CardPanelLayout.h"
#include "cards/StatusBadge.h"
#include "system/Clock.h"

namespace {

constexpr UINT kTextStyle = WS_CHILD | WS_VISIBLE | SS_SIMPLE;

CRect Offset(CPoint origin, int left, int top, int right, int bottom) {
    return {origin.x + left, origin.y + top, origin.x + right, origin.y + bottom};
}

}  // namespace

CCardInfo::CCardInfo(CWnd* parent, int32_t id, unsigned firstControlId, CFont* font)
    : CardRecord(id), m_parent(parent), m_firstControlId(firstControlId), m_font(font) {
    CreateBadgeTools();
}

CCardInfo::~CCardInfo() {
    delete m_dueBadge;
}

void CCardInfo::CreateControls(CPoint origin) {
    const unsigned base = m_firstControlId;
    m_groupBox.Create(PanelCaption(m_description), WS_CHILD | WS_VISIBLE | BS_GROUPBOX,
                      Offset(origin, 0, 0, PANEL_WIDTH, PANEL_HEIGHT), m_parent,
                      base + PANEL_GROUP_BOX_OFFSET);
    m_groupBox.SetFont(m_font);
    // A screen reader reads the panel as a group named after the card, in
    // the user's words (the caption may shorten them).
    m_groupBox.SetAccessibleName(m_description);
    m_closedLabel.Create("CLOSED", kTextStyle, Offset(origin, 40, 20, 165, 35), m_parent,
                         base + PANEL_CLOSED_LABEL_OFFSET);
    m_closedLabel.SetFont(m_font);
    m_dueLabel.Create("DUE", kTextStyle, Offset(origin, 40, 38, 165, 53), m_parent,
                      base + PANEL_DUE_LABEL_OFFSET);
    m_dueLabel.SetFont(m_font);
    m_paidLabel.Create("PAID", kTextStyle, Offset(origin, 40, 56, 165, 71), m_parent,
                       base + PANEL_PAID_LABEL_OFFSET);
    m_paidLabel.SetFont(m_font);
    m_badgeImage.Create(
        "", WS_CHILD | WS_VISIBLE | SS_BITMAP,
        Offset(origin, PANEL_BADGE_LEFT, PANEL_BADGE_TOP, PANEL_BADGE_RIGHT, PANEL_BADGE_BOTTOM),
        m_parent, base + PANEL_BADGE_OFFSET);
    // The one control of the panel the keyboard reaches.
    m_markPaidButton.Create(Tr(MARK_PAID_BUTTON),
                            WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON,
                            Offset(origin, PANEL_MARK_PAID_LEFT, PANEL_MARK_PAID_TOP,
                                   PANEL_MARK_PAID_RIGHT, PANEL_MARK_PAID_BOTTOM),
                            m_parent, base + PANEL_MARK_PAID_OFFSET);
    m_markPaidButton.SetFont(m_font);
    // A long description ends in an ellipsis in the caption; the panel's
    // tip holds all of it, as stored.
    for (CWnd* part : {static_cast<CWnd*>(&m_groupBox), static_cast<CWnd*>(&m_closedLabel),
                       static_cast<CWnd*>(&m_dueLabel), static_cast<CWnd*>(&m_paidLabel),
                       static_cast<CWnd*>(&m_badgeImage)}) {
        part->SetToolTip(m_description);
    }
    CreateFixedBadges();
}

bool CCardInfo::Evaluate() {
    return Evaluate(CurrentTime());
}

bool CCardInfo::Evaluate(int64_t now) {
    const CardEvaluation evaluation = EvaluateAt(now);
    ShowEvaluation(evaluation);
    return evaluation.needsAttention;
}

void CCardInfo::MarkPaid() {
    MarkPaid(CurrentTime());
}

void CCardInfo::MarkPaid(int64_t now) {
    ShowEvaluation(MarkPaidAt(now));
}

void CCardInfo::ShowEvaluation(const CardEvaluation& evaluation) {
    switch (evaluation.status) {
        case CardStatus::Paid:
            m_badgeImage.SetBitmap(g_okBadge);
            break;
        case CardStatus::Overdue:
            m_badgeImage.SetBitmap(g_overdueBadge);
            break;
        case CardStatus::DueSoon:
            // A new badge at every evaluation, even with the same text.
            delete m_dueBadge;
            m_dueBadge = CreateStatusBadge(BADGE_DUE_SOON_COLOUR, evaluation.badgeText.c_str());
            m_badgeImage.SetBitmap(m_dueBadge);
            break;
    }
    // The words on the badge, for a screen reader.
    m_badgeImage.SetWindowText(evaluation.badgeText);
    m_closedLabel.SetWindowText(evaluation.closedLabel);
    m_dueLabel.SetWindowText(evaluation.dueLabel);
    m_paidLabel.SetWindowText(evaluation.paidLabel);
    // The state a reader hears on the panel, and on Mark Paid, the one
    // control the keyboard reaches, with the card's name; a reader on Mark
    // Paid hears the new state when it changes.
    m_groupBox.SetAccessibleDescription(evaluation.stateLine);
    m_markPaidButton.SetAccessibleDescription(m_description + ": " + evaluation.stateLine);
}
