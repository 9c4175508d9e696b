// One credit card with the panel that shows it in the main dialog: a group
// box captioned with the description, the closing, due and last-payment
// lines, the status badge and the "Mark Paid" button.
#pragma once

#include <cstdint>

#include "cards/CardPanelLayout.h"
#include "cards/CardRecord.h"
#include "platform/Controls.h"
#include "platform/Gdi.h"
#include "platform/Wnd.h"

class CCardInfo : public CardRecord {
public:
    // parent: the main dialog, parent of the panel's controls (not owned).
    // firstControlId 0: a card without a panel. font may be null (the
    // system font). Makes no window; the first card made in the process
    // also makes the badge drawing tools.
    CCardInfo(CWnd* parent, int32_t id, unsigned firstControlId, CFont* font);
    // Destroys the panel's controls and the card's own badge.
    ~CCardInfo() override;
    CCardInfo(const CCardInfo&) = delete;
    CCardInfo& operator=(const CCardInfo&) = delete;

    // Makes the panel with its top-left corner at origin (client pixels of
    // the parent); the first panel of the process also renders the shared
    // red and green badges.
    void CreateControls(CPoint origin);

    // Evaluates the card for the present moment (or now) and shows the
    // result on the panel; true when the card needs attention.
    bool Evaluate();
    bool Evaluate(int64_t now);

    // Records a payment at the present moment (or now), shows the card's new
    // state and stores "LastPaid" in the settings cache.
    void MarkPaid();
    void MarkPaid(int64_t now);

    CWnd* m_parent;
    CButton m_groupBox;
    CStatic m_closedLabel;
    CStatic m_dueLabel;
    CStatic m_paidLabel;
    CStatic m_badgeImage;
    CButton m_markPaidButton;
    unsigned m_firstControlId;
    CFont* m_font;
    // The card's own yellow badge; null until the card is first due soon.
    CBitmap* m_dueBadge = nullptr;

private:
    void ShowEvaluation(const CardEvaluation& evaluation);
};
