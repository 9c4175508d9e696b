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

EditConfig::EditConfig(CWnd* mainDlg, int* count, CCardInfo** cards, bool* changed, CFont* font)
    : CDialogEx(IDD_EDIT_CONFIG, mainDlg),
      m_pCardCount(count),
      m_cardArray(cards),
      m_pChanged(changed),
      m_pMainDlg(mainDlg),
      m_pFont(font) {
    *m_pChanged = false;
    SetMessageMap(this, kMessageMap);
}

INT_PTR EditConfig::DoModal() {
    const INT_PTR result = CDialogEx::DoModal();
    ReleaseUnappliedCards();
    return result;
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
    for (int slot = 0; slot < *m_pCardCount; ++slot) {
        m_cardList.AddString(m_cardArray[slot]->m_description);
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
            if (!IsValidSelection(selection, *m_pCardCount)) return false;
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
            const int to =
                SelectionAfterJump(jump, selection, *m_pCardCount, list->GetCountPerPage());
            if (to != NO_SELECTION) {
                m_cardList.SetCurSel(to);
                list->EnsureVisible(to);
                UpdateButtons();
            }
            return true;
        }
        default:
            return false;
    }
}

void EditConfig::UpdateButtons() {
    const ListButtons buttons = ListButtonStates(m_cardList.GetCurSel(), *m_pCardCount);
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
    const std::string refusal = AddCardRefusal(*m_pCardCount);
    if (!refusal.empty()) {
        MessageBox(refusal, nullptr, MB_OK);
        return;
    }
    const int id = NewCardId(m_cardArray, *m_pCardCount);
    // Only carries the values until the caller saves them: no panel.
    auto card = std::make_unique<CCardInfo>(m_pMainDlg, id, 0, m_pFont);
    CAddEditDlg editor(this, false, card.get());
    if (editor.DoModal() != IDOK) return;

    CCardInfo* added = card.release();
    m_addedCards.push_back(added);
    const ListStep step = AddCard(m_cardArray, *m_pCardCount, added, m_cardList.GetCurSel());
    m_cardList.AddString(added->m_description);
    m_cardList.SetCurSel(step.selection);
    *m_pChanged = true;
    UpdateButtons();
}

void EditConfig::OnDeleteCard() {
    const int selection = m_cardList.GetCurSel();
    const DeleteStep<CCardInfo*> step = DeleteCard(m_cardArray, *m_pCardCount, selection);
    if (!step.changed) return;
    m_cardList.DeleteString(selection);
    // The caller's own records stay: it still holds them.
    ReleaseIfAddedHere(step.removed);
    m_cardList.SetCurSel(step.selection);
    *m_pChanged = true;
    UpdateButtons();
}

void EditConfig::OnEditCard() {
    const int selection = m_cardList.GetCurSel();
    if (!IsValidSelection(selection, *m_pCardCount)) return;
    CCardInfo* card = m_cardArray[selection];
    const bool madeHere =
        std::find(m_addedCards.begin(), m_addedCards.end(), card) != m_addedCards.end();
    if (!madeHere) {
        // The caller's own record stays as it is until the caller applies the
        // list: the card editor changes a copy that takes its place here.
        auto copy = std::make_unique<CCardInfo>(m_pMainDlg, card->m_id, 0, m_pFont);
        static_cast<CardRecord&>(*copy) = static_cast<const CardRecord&>(*card);
        CAddEditDlg editor(this, true, copy.get());
        if (editor.DoModal() != IDOK) return;
        card = copy.release();
        m_addedCards.push_back(card);
        m_cardArray[selection] = card;
    } else {
        CAddEditDlg editor(this, true, card);
        if (editor.DoModal() != IDOK) return;
    }
    m_cardList.DeleteString(selection);
    m_cardList.InsertString(selection, card->m_description);
    m_cardList.SetCurSel(selection);
    *m_pChanged = true;
}

void EditConfig::OnMoveUp() {
    const int selection = m_cardList.GetCurSel();
    const ListStep step = MoveCardUp(m_cardArray, *m_pCardCount, selection);
    if (step.changed) ShowMovedEntry(selection, step.selection);
}

void EditConfig::OnMoveDown() {
    const int selection = m_cardList.GetCurSel();
    const ListStep step = MoveCardDown(m_cardArray, *m_pCardCount, selection);
    if (!step.message.empty()) {
        MessageBox(step.message, nullptr, MB_OK);
        return;
    }
    if (step.changed) ShowMovedEntry(selection, step.selection);
}

void EditConfig::ShowMovedEntry(int from, int to) {
    const std::string text = m_cardList.GetText(from);
    m_cardList.DeleteString(from);
    m_cardList.InsertString(to, text);
    m_cardList.SetCurSel(to);
    *m_pChanged = true;
    UpdateButtons();
}

void EditConfig::OnCancel() {
    *m_pChanged = false;
    CDialogEx::OnCancel();
}

void EditConfig::ReleaseIfAddedHere(CCardInfo* card) {
    const auto found = std::find(m_addedCards.begin(), m_addedCards.end(), card);
    if (found == m_addedCards.end()) return;
    m_addedCards.erase(found);
    delete card;
}

void EditConfig::ReleaseUnappliedCards() {
    if (*m_pChanged) {
        // The caller saves and then releases them.
        m_addedCards.clear();
        return;
    }
    // Nothing will be applied: the new records go, and the working list
    // keeps no pointer to them.
    int kept = 0;
    for (int slot = 0; slot < *m_pCardCount; ++slot) {
        CCardInfo* card = m_cardArray[slot];
        if (std::find(m_addedCards.begin(), m_addedCards.end(), card) == m_addedCards.end()) {
            m_cardArray[kept++] = card;
        }
    }
    for (int slot = kept; slot < *m_pCardCount; ++slot) m_cardArray[slot] = nullptr;
    *m_pCardCount = kept;
    for (CCardInfo* card : m_addedCards) delete card;
    m_addedCards.clear();
}

void ReleaseAddedCards(CCardInfo* const* working, int count, CCardInfo* const* own, int ownCount) {
    for (int slot = 0; slot < count; ++slot) {
        if (std::find(own, own + ownCount, working[slot]) == own + ownCount) delete working[slot];
    }
}
