#include "platform/TrayIcon.h"

#include <wx/bmpbndl.h>
#include <wx/menu.h>
#include <wx/taskbar.h>

#include <map>
#include <memory>
#include <utility>

#include "desktop/StatusNotifierItem.h"
#include "platform/IconPixmaps.h"
#include "platform/ResourceLookup.h"
#include "platform/Text.h"
#include "platform/Wnd.h"
#include "platform/gtk/PresentWindow.h"
#include "platform/gtk/XEmbedDocking.h"
#include "system/StartupId.h"

namespace {

using HostState = StatusNotifierItem::HostState;

// The sizes panels ask for: 16 to 24 in most panels, 32 and 48 for large ones.
constexpr std::initializer_list<int> kPixmapSizes = {16, 22, 24, 32, 48};

class NotifyIcon;

// An icon in an XEmbed system tray (X11 only). Presses and menu choices go
// to the request it shows until it is released.
class XEmbedIcon : public wxTaskBarIcon {
public:
    explicit XEmbedIcon(NotifyIcon* request);

    // Deleted later: this may run inside one of the icon's own events.
    void Release() {
        m_request = nullptr;
        RemoveIcon();
        Destroy();
    }

private:
    void Forward(const wxEventTypeTag<wxTaskBarIconEvent>& type, LPARAM mouseEvent);
    wxMenu* CreatePopupMenu() override;

    NotifyIcon* m_request;
};

// One icon the program asked for, shown by the best kind of icon the
// desktop offers now.
class NotifyIcon {
public:
    explicit NotifyIcon(const NOTIFYICONDATA& data)
        : m_owner(data.hWnd),
          m_id(data.uID),
          m_callbackMessage((data.uFlags & NIF_MESSAGE) ? data.uCallbackMessage : 0) {
        Take(data);
    }
    ~NotifyIcon() { DropXEmbed(); }
    NotifyIcon(const NotifyIcon&) = delete;
    NotifyIcon& operator=(const NotifyIcon&) = delete;

    // False when no icon is shown now, nor about to be. The icon waits all
    // the same for a tray that comes later: a watcher on the bus, or an
    // XEmbed tray taking the notification-area selection.
    bool Add() {
        StatusNotifierItem::Handlers handlers;
        handlers.onPress = [this](StatusNotifierItem::Press press) { OnItemPress(press); };
        handlers.onMenuCommand = [this](unsigned command) { Command(command); };
        handlers.onHostState = [this](HostState) { Follow(); };
        handlers.onActivationToken = [](const std::string& token) {
            KeepActivationToken(UsableStartupId(token));
        };
        m_item = StatusNotifierItem::Create(Content(), std::move(handlers));
        if (ItemState() == HostState::NotShown) ShowXEmbed();
        if (IsShown()) {
            m_told = Told::Shown;
            return true;
        }
        return IsWaiting();
    }

    // Takes the fields uFlags names and shows them.
    bool Modify(const NOTIFYICONDATA& data) {
        Take(data);
        if (m_item) m_item->Update(Content());
        if (m_xembed) ShowOn(*m_xembed);
        return true;
    }

    bool IsShown() const { return ItemState() == HostState::Shown || XEmbedDocked(); }
    // A host is still to answer, or an XEmbed tray runs and is still to
    // take the icon in.
    bool IsWaiting() const {
        if (IsShown()) return false;
        return ItemState() == HostState::Waiting || (m_xembed && IsNotificationAreaAvailable());
    }

    void Press(LPARAM mouseEvent) const {
        if (m_owner && m_callbackMessage) m_owner->SendMessage(m_callbackMessage, m_id, mouseEvent);
    }

    // A menu entry was chosen: the window gets its command as from a button.
    void Command(UINT command) const {
        wxWindow* window = m_owner ? m_owner->GetWx() : nullptr;
        if (!window) return;
        wxCommandEvent event(wxEVT_BUTTON, static_cast<int>(command));
        event.SetEventObject(window);
        window->GetEventHandler()->ProcessEvent(event);
    }

    bool HasMenu() const { return !m_menu.empty(); }

    wxMenu* NewMenu() const {
        auto* menu = new wxMenu;
        for (const TrayMenuEntry& entry : m_menu)
            menu->Append(static_cast<int>(entry.command), ToWx(entry.text));
        return menu;
    }

private:
    // What the window was last told of the icon.
    enum class Told { Nothing, Shown, Gone };

    HostState ItemState() const { return m_item ? m_item->State() : HostState::NotShown; }
    bool XEmbedDocked() const { return m_docking && m_docking->IsDocked(); }
    bool HasAttentionIcon() const { return m_attentionIcon.IsOk() && !m_attentionIcon.IsEmpty(); }

    void Take(const NOTIFYICONDATA& data) {
        if (data.uFlags & NIF_MESSAGE) m_callbackMessage = data.uCallbackMessage;
        if (data.uFlags & NIF_ICON) {
            m_icon = data.hIcon;
            m_attentionIcon = data.hAttentionIcon;
            m_iconName = data.iconName;
        }
        if (data.uFlags & NIF_TIP) m_tip = data.szTip;
        if (data.uFlags & NIF_ATTENTION) m_needsAttention = data.needsAttention;
        if (data.uFlags & NIF_MENU) m_menu = data.menu;
    }

    // The item's host came, went or dropped it, or an XEmbed tray docked
    // the icon or went: the XEmbed icon stands in while no host shows the
    // item, and the window hears when the icon appears or is gone from the
    // screen.
    void Follow() {
        const HostState state = ItemState();
        if (state == HostState::Shown) DropXEmbed();
        if (state == HostState::NotShown && !m_xembed) ShowXEmbed();
        if (IsWaiting()) return;
        const Told now = IsShown() ? Told::Shown : Told::Gone;
        if (now == m_told) return;
        m_told = now;
        Press(now == Told::Shown ? NIN_ICONSHOWN : NIN_ICONGONE);
    }

    // A host without a menu of its own asks for one: a popup over the window
    // when it is on the screen; else the press brings the window.
    void OnItemPress(StatusNotifierItem::Press press) {
        if (press == StatusNotifierItem::Press::Primary) {
            Press(WM_LBUTTONDOWN);
            return;
        }
        wxWindow* window = m_owner ? m_owner->GetWx() : nullptr;
        if (!HasMenu() || !window || !window->IsShownOnScreen()) {
            Press(WM_RBUTTONDOWN);
            return;
        }
        std::unique_ptr<wxMenu> menu(NewMenu());
        const int chosen = window->GetPopupMenuSelectionFromUser(*menu);
        if (chosen != wxID_NONE) Command(static_cast<UINT>(chosen));
    }

    // Made also while no XEmbed tray runs: GTK docks the icon in a tray
    // that starts later, and takes it out again when the tray goes.
    void ShowXEmbed() {
        if (!XEmbedTrayPossible()) return;
        m_xembed = new XEmbedIcon(this);
        m_docking = std::make_unique<XEmbedDocking>();
        if (!ShowOn(*m_xembed)) {
            DropXEmbed();
            return;
        }
        m_docking->Follow([this](bool) { Follow(); });
    }

    void DropXEmbed() {
        // Not followed while it goes.
        m_docking.reset();
        if (!m_xembed) return;
        m_xembed->Release();
        m_xembed = nullptr;
    }

    // The XEmbed tray has no attention state: the picture tells it. Its
    // tooltip is plain text.
    bool ShowOn(XEmbedIcon& icon) const {
        const wxIconBundle& picture =
            m_needsAttention && HasAttentionIcon() ? m_attentionIcon : m_icon;
        return icon.SetIcon(wxBitmapBundle::FromIconBundle(picture), ToWx(m_tip));
    }

    // The tooltip's first line is its title, the rest its text.
    StatusNotifierContent Content() const {
        StatusNotifierContent content;
        content.id = LoadDesktopIdResource();
        content.icon = IconPixmaps(m_icon, kPixmapSizes);
        content.iconName = m_iconName;
        if (HasAttentionIcon()) content.attentionIcon = IconPixmaps(m_attentionIcon, kPixmapSizes);
        // D-Bus carries valid UTF-8 only: a description in an 8-bit code
        // page is shown as the window does.
        const std::string tip = FromWx(ToWx(m_tip));
        const size_t lineEnd = tip.find('\n');
        content.title = tip.substr(0, lineEnd);
        if (lineEnd != std::string::npos) content.description = tip.substr(lineEnd + 1);
        content.needsAttention = m_needsAttention;
        for (const TrayMenuEntry& entry : m_menu)
            content.menu.push_back({entry.command, FromWx(ToWx(entry.text))});
        return content;
    }

    CWnd* m_owner;
    UINT m_id;
    UINT m_callbackMessage;
    wxIconBundle m_icon;
    wxIconBundle m_attentionIcon;
    std::string m_iconName;
    std::string m_tip;
    bool m_needsAttention = false;
    std::vector<TrayMenuEntry> m_menu;
    std::unique_ptr<StatusNotifierItem> m_item;
    XEmbedIcon* m_xembed = nullptr;
    std::unique_ptr<XEmbedDocking> m_docking;
    Told m_told = Told::Nothing;
};

XEmbedIcon::XEmbedIcon(NotifyIcon* request) : m_request(request) {
    Forward(wxEVT_TASKBAR_MOVE, WM_MOUSEMOVE);
    Forward(wxEVT_TASKBAR_LEFT_DOWN, WM_LBUTTONDOWN);
    Forward(wxEVT_TASKBAR_LEFT_UP, WM_LBUTTONUP);
    Forward(wxEVT_TASKBAR_LEFT_DCLICK, WM_LBUTTONDBLCLK);
    Forward(wxEVT_TASKBAR_RIGHT_DOWN, WM_RBUTTONDOWN);
    Forward(wxEVT_TASKBAR_RIGHT_UP, WM_RBUTTONUP);
    Bind(wxEVT_MENU, [this](wxCommandEvent& event) {
        if (m_request) m_request->Command(static_cast<UINT>(event.GetId()));
    });
}

void XEmbedIcon::Forward(const wxEventTypeTag<wxTaskBarIconEvent>& type, LPARAM mouseEvent) {
    Bind(type, [this, mouseEvent](wxTaskBarIconEvent& event) {
        // One click brings a press and then a double click; every one of
        // them must go on to the next handler (the popup menu among them).
        event.Skip();
        // A right press with a menu is the menu's.
        const bool menuPress = mouseEvent == WM_RBUTTONDOWN || mouseEvent == WM_RBUTTONUP;
        if (m_request && !(menuPress && m_request->HasMenu())) m_request->Press(mouseEvent);
    });
}

wxMenu* XEmbedIcon::CreatePopupMenu() {
    return m_request && m_request->HasMenu() ? m_request->NewMenu() : nullptr;
}

using IconKey = std::pair<const CWnd*, UINT>;

std::map<IconKey, std::unique_ptr<NotifyIcon>>& Icons() {
    static std::map<IconKey, std::unique_ptr<NotifyIcon>> icons;
    return icons;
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
            auto icon = std::make_unique<NotifyIcon>(*data);
            const bool added = icon->Add();
            icons.emplace(key, std::move(icon));
            return added;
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

bool IsTrayIconShown(const CWnd* owner, UINT id) {
    const auto& icons = Icons();
    const auto found = icons.find({owner, id});
    return found != icons.end() && found->second->IsShown();
}

bool IsTrayIconWaiting(const CWnd* owner, UINT id) {
    const auto& icons = Icons();
    const auto found = icons.find({owner, id});
    return found != icons.end() && found->second->IsWaiting();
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
