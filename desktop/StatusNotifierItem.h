// A notification-area icon for desktops that host icons over D-Bus (KDE
// Plasma, GNOME with the AppIndicator extension, XFCE, LXQt, Cinnamon,
// MATE): an org.kde.StatusNotifierItem exported at /StatusNotifierItem on
// the session bus with a com.canonical.dbusmenu menu at /MenuBar, registered
// with every org.kde.StatusNotifierWatcher that appears. It speaks GDBus on
// the GLib main loop the window system already runs, so its calls arrive on
// the user-interface thread.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "desktop/ArgbPixmap.h"

struct StatusNotifierMenuEntry {
    // Handed back when the entry is chosen.
    unsigned command = 0;
    std::string label;

    bool operator==(const StatusNotifierMenuEntry&) const = default;
};

struct StatusNotifierContent {
    // The item's Id: the same for every start of the program.
    std::string id;
    // The icon at the sizes panels ask for.
    std::vector<ArgbPixmap> icon;
    // A themed icon with the same picture as icon, which hosts prefer when
    // the installed theme holds it; empty when the picture has no name.
    std::string iconName;
    // The picture while the item needs attention.
    std::vector<ArgbPixmap> attentionIcon;
    // The first line of the tooltip (and the item's Title), plain text.
    std::string title;
    // The tooltip's further lines, plain text.
    std::string description;
    bool needsAttention = false;
    // The entries of the item's menu, top to bottom.
    std::vector<StatusNotifierMenuEntry> menu;
};

class StatusNotifierItem {
public:
    // Activate and SecondaryActivate are a press on the icon, ContextMenu a
    // press for a menu from a host that does not show the item's own.
    enum class Press { Primary, Context };
    // Waiting: a watcher runs and has not yet said whether a host shows the
    // item. NotShown: no watcher, no host, or the host dropped the item.
    enum class HostState { Waiting, Shown, NotShown };

    struct Handlers {
        std::function<void(Press press)> onPress;
        std::function<void(unsigned command)> onMenuCommand;
        // Every change of the host state after Create.
        std::function<void(HostState state)> onHostState;
        // The token the host hands over for the press that follows.
        std::function<void(const std::string& token)> onActivationToken;
    };

    // The item, or null when there is no session bus (or the item cannot be
    // exported). It is registered with the watcher when one runs, and with
    // every watcher that starts later.
    static std::unique_ptr<StatusNotifierItem> Create(const StatusNotifierContent& content,
                                                      Handlers handlers);
    // Leaves the bus: the watcher drops the item.
    ~StatusNotifierItem();
    StatusNotifierItem(const StatusNotifierItem&) = delete;
    StatusNotifierItem& operator=(const StatusNotifierItem&) = delete;

    HostState State() const;

    // New content; the host is told what changed with NewIcon,
    // NewAttentionIcon, NewToolTip, NewStatus and the menu's LayoutUpdated.
    void Update(const StatusNotifierContent& content);

private:
    struct Bus;
    StatusNotifierItem() = default;

    std::unique_ptr<Bus> m_bus;
};
