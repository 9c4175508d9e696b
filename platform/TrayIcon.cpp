#include "platform/TrayIcon.h"

#include <wx/bmpbndl.h>
#include <wx/taskbar.h>

#include <map>
#include <memory>
#include <utility>

#include "platform/Text.h"
#include "platform/Wnd.h"

namespace {

class TrayIcon : public wxTaskBarIcon {
public:
    TrayIcon(CWnd* owner, UINT id, UINT callbackMessage)
        : m_owner(owner), m_id(id), m_callbackMessage(callbackMessage) {
        Forward(wxEVT_TASKBAR_MOVE, WM_MOUSEMOVE);
        Forward(wxEVT_TASKBAR_LEFT_DOWN, WM_LBUTTONDOWN);
        Forward(wxEVT_TASKBAR_LEFT_UP, WM_LBUTTONUP);
        Forward(wxEVT_TASKBAR_LEFT_DCLICK, WM_LBUTTONDBLCLK);
        Forward(wxEVT_TASKBAR_RIGHT_DOWN, WM_RBUTTONDOWN);
        Forward(wxEVT_TASKBAR_RIGHT_UP, WM_RBUTTONUP);
    }

private:
    void Forward(const wxEventTypeTag<wxTaskBarIconEvent>& type, LPARAM mouseEvent) {
        Bind(type, [this, mouseEvent](wxTaskBarIconEvent& event) {
            // One click brings a press and then a double click; every one of
            // them must go on to the next handler.
            event.Skip();
            if (m_owner && m_callbackMessage) {
                m_owner->SendMessage(m_callbackMessage, m_id, mouseEvent);
            }
        });
    }

    CWnd* m_owner;
    UINT m_id;
    UINT m_callbackMessage;
};

using IconKey = std::pair<const CWnd*, UINT>;

std::map<IconKey, std::unique_ptr<TrayIcon>>& Icons() {
    static std::map<IconKey, std::unique_ptr<TrayIcon>> icons;
    return icons;
}

void Release(std::unique_ptr<TrayIcon> icon) {
    icon->RemoveIcon();
    // Deleted later: this may run inside one of the icon's own events.
    icon.release()->Destroy();
}

}  // namespace

bool IsNotificationAreaAvailable() {
    return wxTaskBarIcon::IsAvailable();
}

bool Shell_NotifyIcon(UINT message, const NOTIFYICONDATA* data) {
    if (!data) return false;
    const IconKey key{data->hWnd, data->uID};
    auto& icons = Icons();
    if (message == NIM_DELETE) {
        auto found = icons.find(key);
        if (found == icons.end()) return false;
        Release(std::move(found->second));
        icons.erase(found);
        return true;
    }
    if (message != NIM_ADD || icons.count(key) || !IsNotificationAreaAvailable()) return false;

    auto icon = std::make_unique<TrayIcon>(
        data->hWnd, data->uID, (data->uFlags & NIF_MESSAGE) ? data->uCallbackMessage : 0);
    const wxBitmapBundle image = wxBitmapBundle::FromIconBundle(data->hIcon);
    const wxString tip = (data->uFlags & NIF_TIP) ? ToWx(data->szTip) : wxString();
    if (!icon->SetIcon(image, tip)) {
        icon.release()->Destroy();
        return false;
    }
    icons.emplace(key, std::move(icon));
    return true;
}

void RemoveTrayIconsOf(const CWnd* owner) {
    auto& icons = Icons();
    for (auto entry = icons.begin(); entry != icons.end();) {
        if (owner && entry->first.first != owner) {
            ++entry;
            continue;
        }
        Release(std::move(entry->second));
        entry = icons.erase(entry);
    }
}
