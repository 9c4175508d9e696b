// Message maps: a small static table per window class that names, for each
// command, list-box notification or private window message, the member that
// handles it. The window registers the table with Bind when it is created.
//
//   const MessageMapEntry<CMyDlg> CMyDlg::kMessageMap[] = {
//       CommandEntry(1000, &CMyDlg::OnAddEdit),
//       CommandRangeEntry(2004, 2194, &CMyDlg::OnMarkPaid),  // gets the ID
//       ListSelChangeEntry(1002, &CMyDlg::UpdateButtons),
//       MessageEntry(WM_TRAYNOTIFY, &CMyDlg::OnTrayNotify),
//   };
//   CMyDlg::CMyDlg() : CDialogEx(103) { SetMessageMap(this, kMessageMap); }
//
// (The table is a static member, so that it may name private handlers, and is
// defined before the constructor that registers it, so that its size is known.)
//
// Commands 1 (IDOK) and 2 (IDCANCEL) without an entry go to the dialog's
// virtual OnOK and OnCancel.
#pragma once

#include "platform/WinTypes.h"

enum class MessageKind {
    Command,        // a button or radio button click, Enter (1), Escape and the close box (2)
    CommandRange,   // the same for every ID from id to lastId; the handler gets the ID
    ListSelChange,  // LBN_SELCHANGE of a list box
    ListDblClk,     // LBN_DBLCLK of a list box
    Message,        // a private window message sent with CWnd::SendMessage
};

template <class T>
struct MessageMapEntry {
    MessageKind kind;
    UINT id;      // control ID, or the message number of a Message entry
    UINT lastId;  // last ID of a CommandRange entry
    void (T::*onCommand)();
    void (T::*onCommandId)(UINT id);
    LRESULT (T::*onMessage)(WPARAM, LPARAM);
};

template <class T>
constexpr MessageMapEntry<T> CommandEntry(UINT id, void (T::*handler)()) {
    return {MessageKind::Command, id, id, handler, nullptr, nullptr};
}

template <class T>
constexpr MessageMapEntry<T> CommandRangeEntry(UINT firstId, UINT lastId,
                                               void (T::*handler)(UINT id)) {
    return {MessageKind::CommandRange, firstId, lastId, nullptr, handler, nullptr};
}

template <class T>
constexpr MessageMapEntry<T> ListSelChangeEntry(UINT id, void (T::*handler)()) {
    return {MessageKind::ListSelChange, id, id, handler, nullptr, nullptr};
}

template <class T>
constexpr MessageMapEntry<T> ListDblClkEntry(UINT id, void (T::*handler)()) {
    return {MessageKind::ListDblClk, id, id, handler, nullptr, nullptr};
}

template <class T>
constexpr MessageMapEntry<T> MessageEntry(UINT message, LRESULT (T::*handler)(WPARAM, LPARAM)) {
    return {MessageKind::Message, message, message, nullptr, nullptr, handler};
}
