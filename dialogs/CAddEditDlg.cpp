/*
 * Carries a card's values from the record into the edit fields and back. OnInitDialog fills the
 * fields through CardInputTextsOf in edit mode and leaves them alone in add mode; OnOK gathers the
 * texts and hands them to ApplyCardInput, which does the checking and storing. The limits for
 * valid input therefore live there, not in the dialog.
 */
#include "dialogs/CAddEditDlg.h"

#include "cards/CardDescription.h"
#include "cards/CardRecord.h"
#include "dialogs/CardInput.h"
#include "res/CardEditorTexts.h"
#include "res/Resources.h"

CAddEditDlg::CAddEditDlg(CWnd* owner, bool editMode, CardRecord* card)
    : CDialogEx(IDD_ADD_EDIT, owner), m_card(card), m_editMode(editMode) {}

void CAddEditDlg::DoDataExchange(CDataExchange* dx) {
    CDialogEx::DoDataExchange(dx);
    DDX_Control(dx, IDC_CLOSING_DAY, m_closingDayEdit);
    DDX_Control(dx, IDC_DESCRIPTION, m_descriptionEdit);
    DDX_Control(dx, IDC_DUE_DAY, m_dueDayEdit);
    DDX_Control(dx, IDC_LAST_PAID, m_lastPaidEdit);
    DDX_Control(dx, IDC_LAST_PAID_LABEL, m_lastPaidLabel);
    DDX_Control(dx, IDC_DESCRIPTION_LIMIT, m_descriptionLimitNote);
}

bool CAddEditDlg::OnInitDialog() {
    CDialogEx::OnInitDialog();
    if (m_editMode) {
        SetWindowText(Tr(EDIT_TITLE));
        const CardInputTexts texts = CardInputTextsOf(*m_card, CardEditorMode::Edit);
        m_lastPaidEdit.SetWindowText(texts.lastPaid);
        m_dueDayEdit.SetWindowText(texts.dueDay);
        m_closingDayEdit.SetWindowText(texts.closingDay);
        m_descriptionEdit.SetWindowText(texts.description);
    } else {
        // A new card starts as never paid; its payment date cannot be typed.
        SetWindowText(Tr(ADD_TITLE));
        m_lastPaidLabel.EnableWindow(false);
        m_lastPaidEdit.EnableWindow(false);
    }
    // A stored description longer than the limit (a file edited by hand) is
    // shown whole, with the limit said beside it: limiting the field would
    // cut it before the user chose to change it.
    const bool tooLong = m_editMode && IsDescriptionTooLong(m_card->m_description);
    if (!tooLong) m_descriptionEdit.SetLimitText(MAX_DESCRIPTION_CHARACTERS);
    m_descriptionLimitNote.ShowWindow(tooLong ? SW_SHOW : SW_HIDE);
    m_descriptionEdit.SetFocus();
    // False, by the MFC convention, says that the focus was already set here and is not to be
    // moved to the first control.
    return false;
}

// Finds the field that a failed check names; null for an id that is none of the four, which OnOK
// tests for.
CEdit* CAddEditDlg::EditOf(int controlId) {
    switch (controlId) {
        case IDC_DESCRIPTION:
            return &m_descriptionEdit;
        case IDC_CLOSING_DAY:
            return &m_closingDayEdit;
        case IDC_DUE_DAY:
            return &m_dueDayEdit;
        case IDC_LAST_PAID:
            return &m_lastPaidEdit;
        default:
            return nullptr;
    }
}

void CAddEditDlg::OnOK() {
    CardInputTexts texts;
    texts.description = m_descriptionEdit.GetWindowText();
    texts.closingDay = m_closingDayEdit.GetWindowText();
    texts.dueDay = m_dueDayEdit.GetWindowText();
    // In add mode the text stays empty, and ApplyCardInput stores 0 (never paid) without reading
    // it.
    if (m_editMode) texts.lastPaid = m_lastPaidEdit.GetWindowText();

    // A closing day of 32 fails before the due day is looked at: its message appears, the focus
    // returns to the closing day, and the typed texts stay in the fields.
    const CardInputCheck check = ApplyCardInput(texts, EditorMode(), *m_card);
    if (!check.ok) {
        MessageBox(check.message, nullptr, MB_OK);
        if (CEdit* field = EditOf(check.focusControlId)) field->SetFocus();
        return;
    }
    // The card already holds the new values when the dialog ends.
    CDialogEx::OnOK();
}
