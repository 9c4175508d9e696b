// A window's message map once its class has registered it: the handlers
// bound to this object, bound in turn to the window's command events, and
// the private messages delivered by number.
#pragma once

#include <wx/window.h>

#include <functional>
#include <span>
#include <vector>

#include "platform/MessageMap.h"
#include "platform/WinTypes.h"

class BoundMessageMap {
public:
    // Takes the table's handlers as members of self, in place of any earlier.
    template <class T>
    void Set(T* self, std::span<const MessageMapEntry<T>> entries);
    // Binds the commands and notifications to window (null: nothing).
    void BindTo(wxWindow* window) const;
    bool HasCommandEntry(UINT id) const;
    // Delivers a private message to its Message entry; 0 without one.
    LRESULT Send(UINT message, WPARAM wParam, LPARAM lParam) const;

private:
    struct BoundEntry {
        MessageKind kind;
        UINT id;
        UINT lastId;
        std::function<void(UINT)> onCommand;
        std::function<LRESULT(WPARAM, LPARAM)> onMessage;
    };

    std::vector<BoundEntry> m_entries;
};

template <class T>
void BoundMessageMap::Set(T* self, std::span<const MessageMapEntry<T>> entries) {
    m_entries.clear();
    for (const MessageMapEntry<T>& entry : entries) {
        BoundEntry bound{entry.kind, entry.id, entry.lastId, {}, {}};
        if (entry.onCommand) {
            bound.onCommand = [self, handler = entry.onCommand](UINT) { (self->*handler)(); };
        } else if (entry.onCommandId) {
            bound.onCommand = [self, handler = entry.onCommandId](UINT id) {
                (self->*handler)(id);
            };
        } else if (entry.onMessage) {
            bound.onMessage = [self, handler = entry.onMessage](WPARAM wParam, LPARAM lParam) {
                return (self->*handler)(wParam, lParam);
            };
        }
        m_entries.push_back(std::move(bound));
    }
}
