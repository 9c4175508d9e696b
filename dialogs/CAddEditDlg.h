// The card editor: the four values of one card, in add mode for a card just
// made or in edit mode for a card of the list. It works on the record it is
// given and keeps no copy; its only output is that record and its end code.
#pragma once

#include "dialogs/CardInput.h"
#include "platform/Controls.h"
#include "platform/Dialog.h"

class CAddEditDlg : public CDialogEx {
public:
    // owner: the card list editor. card must outlive the dialog.
    CAddEditDlg(CWnd* owner, bool editMode, CardRecord* card);

protected:
    void DoDataExchange(CDataExchange* dx) override;
    bool OnInitDialog() override;
    // Checks the fields in order; the values reach the record only when every
    // check passes, and the first failure keeps the dialog open.
    void OnOK() override;

private:
    CEdit* EditOf(int controlId);
    CardEditorMode EditorMode() const {
        return m_editMode ? CardEditorMode::Edit : CardEditorMode::Add;
    }

    CEdit m_closingDayEdit;
    CEdit m_descriptionEdit;
    CEdit m_dueDayEdit;
    CEdit m_lastPaidEdit;
    CardRecord* m_card;
    bool m_editMode;
    CStatic m_lastPaidLabel;
    CStatic m_descriptionLimitNote;
};
