/*
 * Edits the caller's card list in place, while a second copy of its pointers, taken in the
 * constructor, keeps the way back. OnInitDialog fills the list box in list order, and from then on
 * one index names both a card and its entry, so the handlers change the card first and then repeat
 * the step in the list box. A handler that changed something sets the flag behind m_pChanged.
 * DoModal reads that flag after the dialog has closed and, if it is false, puts the old pointers
 * back, which undoes additions, deletions and moves alike.
 */
#include "dialogs/EditConfig.h"

#include <wx/listbox.h>

#include <algorithm>
#include <memory>

#include "cards/CCardInfo.h"
#include "dialogs/CAddEditDlg.h"
#include "dialogs/CardListRules.h"
#include "res/Resources.h"

const MessageMapEntry<EditConfig> EditConfig::kMessageMap[] = {
    CommandEntry(IDC_ADD_CARD, &EditConfig::OnAddCard),
    CommandEntry(IDC_DELETE_CARD, &EditConfig::OnDeleteCard),
    CommandEntry(IDC_EDIT_CARD, &EditConfig::OnEditCard),
    CommandEntry(IDC_MOVE_UP, &EditConfig::OnMoveUp),
    CommandEntry(IDC_MOVE_DOWN, &EditConfig::OnMoveDown),
    ListSelChangeEntry(IDC_CARD_LIST, &EditConfig::UpdateButtons),
    ListDblClkEntry(IDC_CARD_LIST, &EditConfig::OnEditCard),
};

// Copying *cards copies shared pointers, not records, so a handed-in card deleted from the working
// list stays alive in m_handedIn. Both cards and changed must be non-null and outlive the dialog,
// which keeps only their addresses.
EditConfig::EditConfig(CWnd* mainDlg, CardList* cards, bool* changed, CFont* font)
    : CDialogEx(IDD_EDIT_CONFIG, mainDlg),
      m_cardArray(cards),
      m_handedIn(*cards),
      m_pChanged(changed),
      m_pMainDlg(mainDlg),
      m_pFont(font) {
    *m_pChanged = false;
    SetMessageMap(this, kMessageMap);
}

INT_PTR EditConfig::DoModal() {
    const INT_PTR result = CDialogEx::DoModal();
    // Nothing to apply: the list is again the one handed in, and the records
    // made here go.
    if (!*m_pChanged) *m_cardArray = m_handedIn;
    return result;
}

int EditConfig::CardCount() const {
    return CountOf(*m_cardArray);
}

// Compares addresses, not ids or contents. As m_handedIn keeps its records alive, no record made
// here can get the address of one of them.
bool EditConfig::IsHandedIn(const CCardInfo* card) const {
    return std::any_of(m_handedIn.begin(), m_handedIn.end(),
                       [card](const std::shared_ptr<CCardInfo>& own) { return own.get() == card; });
}

void EditConfig::DoDataExchange(CDataExchange* dx) {
    CDialogEx::DoDataExchange(dx);
    DDX_Control(dx, IDC_CARD_LIST, m_cardList);
    DDX_Control(dx, IDC_DELETE_CARD, m_deleteButton);
    DDX_Control(dx, IDC_EDIT_CARD, m_editButton);
    DDX_Control(dx, IDC_MOVE_UP, m_upButton);
    DDX_Control(dx, IDC_MOVE_DOWN, m_downButton);
}

bool EditConfig::OnInitDialog() {
    CDialogEx::OnInitDialog();
    if (wxDialog* dialog = GetDialogWx()) dialog->CentreOnScreen();
    for (const std::shared_ptr<CCardInfo>& card : *m_cardArray) {
        m_cardList.AddString(card->m_description);
    }
    m_cardList.SetCurSel(NO_SELECTION);
    UpdateButtons();
    // Tab goes down the buttons as they stand: Delete card is second.
    wxWindow* addButton = GetDialogWx() ? GetDialogWx()->FindWindow(IDC_ADD_CARD) : nullptr;
    if (addButton && m_deleteButton.GetWx()) m_deleteButton.GetWx()->MoveAfterInTabOrder(addButton);
    return true;
}

bool EditConfig::PreTranslateKey(int keyCode) {
    auto* list = dynamic_cast<wxListBox*>(m_cardList.GetWx());
    if (!list || wxWindow::FindFocus() != list) return false;
    const int selection = m_cardList.GetCurSel();
    switch (keyCode) {
        case WXK_RETURN:
        case WXK_NUMPAD_ENTER:
            // On an entry Enter edits it, and the editor stays open after.
            if (!IsValidSelection(selection, CardCount())) return false;
            OnEditCard();
            return true;
        case WXK_HOME:
        case WXK_END:
        case WXK_PAGEUP:
        case WXK_PAGEDOWN: {
            // The list's own keys would move only its cursor, and Edit and
            // Delete act on the selection.
            const ListJump jump = keyCode == WXK_HOME     ? ListJump::First
                                  : keyCode == WXK_END    ? ListJump::Last
                                  : keyCode == WXK_PAGEUP ? ListJump::PageUp
                                                          : ListJump::PageDown;
            // With 12 cards and 5 rows showing, Page Down goes from entry 3 to 8 and then to 11,
            // the last. An empty list gives NO_SELECTION, yet the key still counts as handled.
            const int to =
                SelectionAfterJump(jump, selection, CardCount(), list->GetCountPerPage());
            if (to != NO_SELECTION) {
                m_cardList.SetCurSel(to);
                list->EnsureVisible(to);
                // Selecting by program sends no selection event, so the buttons are updated by
                // hand.
                UpdateButtons();
            }
            return true;
        }
        default:
            return false;
    }
}

void EditConfig::UpdateButtons() {
    const ListButtons buttons = ListButtonStates(m_cardList.GetCurSel(), CardCount());
    // Read before the loop, because disabling the focused button may already take the focus from
    // it.
    wxWindow* focused = wxWindow::FindFocus();
    bool focusLost = false;
    const std::pair<CButton*, bool> states[] = {{&m_deleteButton, buttons.deleteCard},
                                                {&m_editButton, buttons.editCard},
                                                {&m_upButton, buttons.moveUp},
                                                {&m_downButton, buttons.moveDown}};
    for (const auto& [button, enabled] : states) {
        button->EnableWindow(enabled);
        if (!enabled && focused && focused == button->GetWx()) focusLost = true;
    }
    // A button disabled under the keyboard hands it to the list, where the
    // user goes on; otherwise nothing would have the focus.
    if (focusLost) m_cardList.SetFocus();
}

void EditConfig::OnAddCard() {
    const std::string refusal = AddCardRefusal(CardCount());
    if (!refusal.empty()) {
        MessageBox(refusal, nullptr, MB_OK);
        return;
    }
    // Only the working list counts, so the id of a card deleted in this session can be given out
    // again although m_handedIn still holds that card.
    const int id = NewCardId(*m_cardArray);
    // Only carries the values until the caller saves them: no panel.
    auto card = std::make_unique<CCardInfo>(m_pMainDlg, id, 0, m_pFont);
    CAddEditDlg editor(this, false, card.get());
    if (editor.DoModal() != IDOK) return;

    // Taken before the move below, which leaves card null.
    const std::string description = card->m_description;
    const ListStep step =
        AddCard(*m_cardArray, std::shared_ptr<CCardInfo>(std::move(card)), m_cardList.GetCurSel());
    m_cardList.AddString(description);
    m_cardList.SetCurSel(step.selection);
    *m_pChanged = true;
    UpdateButtons();
}

void EditConfig::OnDeleteCard() {
    const int selection = m_cardList.GetCurSel();
    const DeleteStep<std::shared_ptr<CCardInfo>> step = DeleteCard(*m_cardArray, selection);
    if (!step.changed) return;
    // Here selection is the index from before the deletion and step.selection the one after it:
    // with four entries, deleting entry 3 selects 2, and deleting entry 1 selects 1 again.
    m_cardList.DeleteString(selection);
    m_cardList.SetCurSel(step.selection);
    *m_pChanged = true;
    UpdateButtons();
}

void EditConfig::OnEditCard() {
    const int selection = m_cardList.GetCurSel();
    if (!IsValidSelection(selection, CardCount())) return;
    std::shared_ptr<CCardInfo> card = (*m_cardArray)[static_cast<size_t>(selection)];
    if (IsHandedIn(card.get())) {
        // The caller's own record stays as it is until the caller applies the
        // list: the card editor changes a copy that takes its place here.
        auto copy = std::make_unique<CCardInfo>(m_pMainDlg, card->m_id, 0, m_pFont);
        // Assigns only the CardRecord part; what CCardInfo adds stays as the constructor made it.
        static_cast<CardRecord&>(*copy) = static_cast<const CardRecord&>(*card);
        CAddEditDlg editor(this, true, copy.get());
        if (editor.DoModal() != IDOK) return;
        // The list now gets a record made here, so a second edit of this card takes the other
        // branch and needs no further copy.
        card = std::move(copy);
        (*m_cardArray)[static_cast<size_t>(selection)] = card;
    } else {
        CAddEditDlg editor(this, true, card.get());
        if (editor.DoModal() != IDOK) return;
    }
    // The text is replaced by deleting the entry and inserting it at the same index, and SetCurSel
    // then selects it again. Position and count stay the same, so the button states still hold.
    m_cardList.DeleteString(selection);
    m_cardList.InsertString(selection, card->m_description);
    m_cardList.SetCurSel(selection);
    *m_pChanged = true;
}

void EditConfig::OnMoveUp() {
    const int selection = m_cardList.GetCurSel();
    const ListStep step = MoveCardUp(*m_cardArray, selection);
    if (step.changed) ShowMovedEntry(selection, step.selection);
}

void EditConfig::OnMoveDown() {
    const int selection = m_cardList.GetCurSel();
    const ListStep step = MoveCardDown(*m_cardArray, selection);
    if (!step.message.empty()) {
        MessageBox(step.message, nullptr, MB_OK);
        return;
    }
    if (step.changed) ShowMovedEntry(selection, step.selection);
}

void EditConfig::ShowMovedEntry(int from, int to) {
    const std::string text = m_cardList.GetText(from);
    m_cardList.DeleteString(from);
    // The index to counts in the shortened list: moving entry 1 to 2 of three leaves two entries
    // after the deletion, and inserting at 2 appends.
    m_cardList.InsertString(to, text);
    m_cardList.SetCurSel(to);
    *m_pChanged = true;
    UpdateButtons();
}

void EditConfig::OnCancel() {
    *m_pChanged = false;
    CDialogEx::OnCancel();
}
