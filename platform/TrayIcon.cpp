#include "platform/TrayIcon.h"

#include <wx/bmpbndl.h>
#include <wx/taskbar.h>

#include <map>
#include <memory>
#include <utility>

#include "desktop/StatusNotifierItem.h"
#include "platform/IconPixmaps.h"
#include "platform/ResourceLookup.h"
#include "platform/Text.h"
#include "platform/Wnd.h"

namespace {

// What every kind of icon holds: the latest request and where presses go.
class NotifyIcon {
public:
    explicit NotifyIcon(const NOTIFYICONDATA& data)
        : m_owner(data.hWnd),
          m_id(data.uID),
          m_callbackMessage((data.uFlags & NIF_MESSAGE) ? data.uCallbackMessage : 0) {
        Take(data);
    }
    virtual ~NotifyIcon() = default;

    // Takes the fields uFlags names and shows them; false when the icon
    // could not be shown.
    bool Modify(const NOTIFYICONDATA& data) {
        Take(data);
        return Show();
    }
    virtual bool Show() = 0;
    // Ends the icon; the XEmbed icon is deleted later.
    virtual void Release() { delete this; }

protected:
    void Press(LPARAM mouseEvent) const {
        if (m_owner && m_callbackMessage) m_owner->SendMessage(m_callbackMessage, m_id, mouseEvent);
    }

    CWnd* m_owner;
    UINT m_id;
    UINT m_callbackMessage;
    wxIconBundle m_icon;
    std::string m_tip;
    bool m_needsAttention = false;

private:
    void Take(const NOTIFYICONDATA& data) {
        if (data.uFlags & NIF_MESSAGE) m_callbackMessage = data.uCallbackMessage;
        if (data.uFlags & NIF_ICON) m_icon = data.hIcon;
        if (data.uFlags & NIF_TIP) m_tip = data.szTip;
        if (data.uFlags & NIF_ATTENTION) m_needsAttention = data.needsAttention;
    }
};

// An icon in an XEmbed system tray (X11 only).
class XEmbedIcon : public NotifyIcon, private wxTaskBarIcon {
public:
    explicit XEmbedIcon(const NOTIFYICONDATA& data) : NotifyIcon(data) {
        Forward(wxEVT_TASKBAR_MOVE, WM_MOUSEMOVE);
        Forward(wxEVT_TASKBAR_LEFT_DOWN, WM_LBUTTONDOWN);
        Forward(wxEVT_TASKBAR_LEFT_UP, WM_LBUTTONUP);
        Forward(wxEVT_TASKBAR_LEFT_DCLICK, WM_LBUTTONDBLCLK);
        Forward(wxEVT_TASKBAR_RIGHT_DOWN, WM_RBUTTONDOWN);
        Forward(wxEVT_TASKBAR_RIGHT_UP, WM_RBUTTONUP);
    }
    ~XEmbedIcon() override { RemoveIcon(); }

    bool Show() override { return SetIcon(wxBitmapBundle::FromIconBundle(m_icon), ToWx(m_tip)); }

    // Deleted later: this may run inside one of the icon's own events.
    void Release() override {
        RemoveIcon();
        Destroy();
    }

private:
    void Forward(const wxEventTypeTag<wxTaskBarIconEvent>& type, LPARAM mouseEvent) {
        Bind(type, [this, mouseEvent](wxTaskBarIconEvent& event) {
            // One click brings a press and then a double click; every one of
            // them must go on to the next handler.
            event.Skip();
            Press(mouseEvent);
        });
    }
};

// An item of a StatusNotifierWatcher; made only when a watcher runs.
class SniIcon : public NotifyIcon {
public:
    explicit SniIcon(const NOTIFYICONDATA& data) : NotifyIcon(data) {
        m_item = StatusNotifierItem::Create(Content(), [this](StatusNotifierItem::Press press) {
            Press(press == StatusNotifierItem::Press::Primary ? WM_LBUTTONDOWN : WM_RBUTTONDOWN);
        });
    }

    bool IsShown() const { return m_item != nullptr; }

    bool Show() override {
        if (!m_item) return false;
        m_item->Update(Content());
        return true;
    }

private:
    // The tooltip's first line is its title, the rest its text.
    StatusNotifierContent Content() const {
        StatusNotifierContent content;
        content.id = LoadDesktopIdResource();
        // The sizes panels ask for: 16 to 24 in most panels, 32 and 48 for
        // large ones.
        content.icon = IconPixmaps(m_icon, {16, 22, 24, 32, 48});
        // D-Bus carries valid UTF-8 only: a description in an 8-bit code
        // page is shown as the window does.
        const std::string tip = FromWx(ToWx(m_tip));
        const size_t lineEnd = tip.find('\n');
        content.title = tip.substr(0, lineEnd);
        if (lineEnd != std::string::npos) content.description = tip.substr(lineEnd + 1);
        content.needsAttention = m_needsAttention;
        return content;
    }

    std::unique_ptr<StatusNotifierItem> m_item;
};

struct IconDeleter {
    void operator()(NotifyIcon* icon) const { icon->Release(); }
};
using IconPtr = std::unique_ptr<NotifyIcon, IconDeleter>;
using IconKey = std::pair<const CWnd*, UINT>;

std::map<IconKey, IconPtr>& Icons() {
    static std::map<IconKey, IconPtr> icons;
    return icons;
}

// The best icon this desktop can show, or null.
IconPtr MakeIcon(const NOTIFYICONDATA& data) {
    auto item = std::make_unique<SniIcon>(data);
    if (item->IsShown()) return IconPtr(item.release());
    if (!IsNotificationAreaAvailable()) return nullptr;
    IconPtr icon(new XEmbedIcon(data));
    if (!icon->Show()) return nullptr;
    return icon;
}

}  // namespace

bool IsNotificationAreaAvailable() {
    return wxTaskBarIcon::IsAvailable();
}

bool Shell_NotifyIcon(UINT message, const NOTIFYICONDATA* data) {
    if (!data) return false;
    const IconKey key{data->hWnd, data->uID};
    auto& icons = Icons();
    auto found = icons.find(key);
    switch (message) {
        case NIM_ADD: {
            if (found != icons.end()) return false;
            IconPtr icon = MakeIcon(*data);
            if (!icon) return false;
            icons.emplace(key, std::move(icon));
            return true;
        }
        case NIM_MODIFY:
            return found != icons.end() && found->second->Modify(*data);
        case NIM_DELETE:
            if (found == icons.end()) return false;
            icons.erase(found);
            return true;
        default:
            return false;
    }
}

void RemoveTrayIconsOf(const CWnd* owner) {
    auto& icons = Icons();
    for (auto entry = icons.begin(); entry != icons.end();) {
        if (owner && entry->first.first != owner) {
            ++entry;
            continue;
        }
        entry = icons.erase(entry);
    }
}
