// A notification-area icon for desktops that host icons over D-Bus (KDE
// Plasma, GNOME with the AppIndicator extension, XFCE, Cinnamon, MATE): an
// org.kde.StatusNotifierItem exported at /StatusNotifierItem on the session
// bus and registered with the org.kde.StatusNotifierWatcher. It speaks GDBus
// on the GLib main loop the window system already runs, so its calls arrive
// on the user-interface thread.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "desktop/ArgbPixmap.h"

struct StatusNotifierContent {
    // The item's Id: the same for every start of the program.
    std::string id;
    // The icon at the sizes panels ask for.
    std::vector<ArgbPixmap> icon;
    // The first line of the tooltip (and the item's Title).
    std::string title;
    // The tooltip's further lines.
    std::string description;
    bool needsAttention = false;
};

class StatusNotifierItem {
public:
    // Activate and SecondaryActivate are a press on the icon, ContextMenu a
    // press for its menu.
    enum class Press { Primary, Context };
    using PressHandler = std::function<void(Press press)>;

    // The registered item, or null when no watcher runs on the session bus
    // (or there is no session bus, or the watcher refused the item).
    static std::unique_ptr<StatusNotifierItem> Create(const StatusNotifierContent& content,
                                                      PressHandler onPress);
    // Leaves the bus: the watcher drops the item.
    ~StatusNotifierItem();
    StatusNotifierItem(const StatusNotifierItem&) = delete;
    StatusNotifierItem& operator=(const StatusNotifierItem&) = delete;

    // New content; the host is told what changed with NewIcon,
    // NewAttentionIcon, NewToolTip and NewStatus.
    void Update(const StatusNotifierContent& content);

private:
    struct Bus;
    StatusNotifierItem() = default;

    std::unique_ptr<Bus> m_bus;
};
