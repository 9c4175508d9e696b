// The card list editor: adds, edits, deletes and reorders the cards of a
// working list that its caller hands over, with a changed flag; the list box
// mirrors the list entry for entry. It never touches the settings.
//
// The records the caller handed in are never changed here: Edit works on a
// copy that takes the card's place in the list. Closed with nothing to apply
// (Cancel), the list is as it was handed in.
#pragma once

#include "cards/CardList.h"
#include "platform/Controls.h"
#include "platform/Dialog.h"

class CCardInfo;

class EditConfig : public CDialogEx {
public:
    // Clears *changed. mainDlg, the main window, owns the dialog and is the
    // parent of the records Add makes, which also get font.
    EditConfig(CWnd* mainDlg, CardList* cards, bool* changed, CFont* font);

    // Runs the editor; the changed flag tells whether the caller applies.
    INT_PTR DoModal() override;

    // Enables Delete card, Edit card, Move up and Move down for the selection.
    void UpdateButtons();

protected:
    void DoDataExchange(CDataExchange* dx) override;
    bool OnInitDialog() override;
    void OnCancel() override;
    // The keys the list takes from the dialog: Enter edits the selected
    // entry, Home, End and the page keys move the selection.
    bool PreTranslateKey(int keyCode) override;

private:
    void OnAddCard();
    void OnDeleteCard();
    void OnEditCard();
    void OnMoveUp();
    void OnMoveDown();

    // Moves list entry from to place to, as its card moved in the list.
    void ShowMovedEntry(int from, int to);
    int CardCount() const;
    // Whether card is one of the records the caller handed in.
    bool IsHandedIn(const CCardInfo* card) const;

    CardList* m_cardArray;
    // The list as the caller handed it in.
    const CardList m_handedIn;
    bool* m_pChanged;
    CListBox m_cardList;
    CWnd* m_pMainDlg;
    CFont* m_pFont;
    CButton m_deleteButton;
    CButton m_editButton;
    CButton m_upButton;
    CButton m_downButton;

    static const MessageMapEntry<EditConfig> kMessageMap[];
};
