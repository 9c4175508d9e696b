/*
 * Routes window events and private messages to the handlers that Set stored. Commands and list
 * notifications arrive through the wxWidgets bindings made by BindTo, while private messages are
 * looked up by Send, where the first matching entry with a handler answers.
 */
#include "platform/BoundMessageMap.h"

#include <algorithm>

LRESULT BoundMessageMap::Send(UINT message, WPARAM wParam, LPARAM lParam) const {
    for (const BoundEntry& entry : m_entries) {
        if (entry.kind == MessageKind::Message && entry.id == message && entry.onMessage) {
            return entry.onMessage(wParam, lParam);
        }
    }
    return 0;
}

bool BoundMessageMap::HasCommandEntry(UINT id) const {
    return std::any_of(m_entries.begin(), m_entries.end(), [id](const BoundEntry& entry) {
        return (entry.kind == MessageKind::Command || entry.kind == MessageKind::CommandRange) &&
               id >= entry.id && id <= entry.lastId;
    });
}

void BoundMessageMap::BindTo(wxWindow* window) const {
    if (!window) return;
    for (const BoundEntry& entry : m_entries) {
        if (!entry.onCommand) continue;
        // The lambda owns a copy of the handler, so later changes to m_entries do not reach
        // bindings already made.
        auto handler = [onCommand = entry.onCommand](wxCommandEvent& event) {
            onCommand(static_cast<UINT>(event.GetId()));
        };
        const int first = static_cast<int>(entry.id);
        const int last = static_cast<int>(entry.lastId);
        switch (entry.kind) {
            case MessageKind::Command:
            case MessageKind::CommandRange:
                // An entry does not tell which kind of control has the id, so both events are
                // bound. For a range of 100 to 103, a click on 102 passes 102 on.
                window->Bind(wxEVT_BUTTON, handler, first, last);
                window->Bind(wxEVT_RADIOBUTTON, handler, first, last);
                break;
            case MessageKind::ListSelChange:
                window->Bind(wxEVT_LISTBOX, handler, first, last);
                break;
            case MessageKind::ListDblClk:
                window->Bind(wxEVT_LISTBOX_DCLICK, handler, first, last);
                break;
            case MessageKind::Message:
                break;
        }
    }
}
