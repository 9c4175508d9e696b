// The card list editor: adds, edits, deletes and reorders the cards of a
// working list that its caller owns (a count, an array of MAX_CARDS card
// pointers and a changed flag); the list box mirrors the array entry for
// entry. It never touches the settings.
//
// Records of the caller's own list are never changed nor released here: Edit
// works on a copy that takes the card's place in the working list, so that
// Cancel leaves every card as it was. Records made by Add or Edit are
// released by the editor when the card editor is cancelled, when they are
// deleted again, and when the editor closes with the changed flag clear
// (Cancel). When it closes with the flag set, those still in the working
// list pass to the caller, which releases them once it has saved them.
#pragma once

#include <vector>

#include "platform/Controls.h"
#include "platform/Dialog.h"

class CCardInfo;

class EditConfig : public CDialogEx {
public:
    // Clears *changed. mainDlg, the main window, owns the dialog and is the
    // parent of the records Add makes, which also get font.
    EditConfig(CWnd* mainDlg, int* count, CCardInfo** cards, bool* changed, CFont* font);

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

    // Moves list entry from to place to, as its card moved in the array.
    void ShowMovedEntry(int from, int to);
    // Releases card if Add or Edit made it in this run of the editor.
    void ReleaseIfAddedHere(CCardInfo* card);
    // Releases the records Add made that the caller will not take, and takes
    // them out of the working list.
    void ReleaseUnappliedCards();

    int* m_pCardCount;
    CCardInfo** m_cardArray;
    bool* m_pChanged;
    CListBox m_cardList;
    CWnd* m_pMainDlg;
    CFont* m_pFont;
    CButton m_deleteButton;
    CButton m_editButton;
    CButton m_upButton;
    CButton m_downButton;
    // Records made by Add or Edit in this run and not yet released.
    std::vector<CCardInfo*> m_addedCards;

    static const MessageMapEntry<EditConfig> kMessageMap[];
};

// Releases the cards of a working list that are not among the caller's own
// cards: those the card list editor added or made by an edit.
void ReleaseAddedCards(CCardInfo* const* working, int count, CCardInfo* const* own, int ownCount);
