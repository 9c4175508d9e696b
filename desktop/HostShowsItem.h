// Whether a tray host shows an item, from what the StatusNotifierWatcher
// says and from the hosts' own names on the bus. A registration that
// succeeded proves nothing: a host may read the item, dislike it and drop it
// a second later, and a watcher may run with no host at all. A watcher may
// also outlive its host (kded5 and xapp-sn-watcher keep saying a host is
// registered, and keep listing items, after the panel died), so where hosts
// name themselves on the bus, a host counts only while its name is there:
// Plasma's, LXQt's and Waybar's hosts own org.kde.StatusNotifierHost-*, the
// XApp status applets of MATE and Cinnamon own org.x.StatusIconMonitor.*.
#pragma once

#include <set>
#include <string>
#include <vector>

struct WatcherReport {
    bool hostRegistered = false;
    // RegisteredStatusNotifierItems: each "BUSNAME/PATH", or a bare bus name.
    std::vector<std::string> registeredItems;
    // The watcher shows items only through hosts that name themselves on
    // the bus (XApp's: it hands items to the applets' status monitors and
    // says a host is registered whether one runs or not).
    bool hostsNamedOnBus = false;
};

// The hosts' names on the session bus (org.kde.StatusNotifierHost-*,
// org.x.StatusIconMonitor.*), as they come and go.
class TrayHostNames {
public:
    static bool IsHostName(const std::string& busName);

    // busName got the owner newOwner, or lost its owner (newOwner empty).
    // Names that are not a host's are ignored.
    void Follow(const std::string& busName, const std::string& newOwner);

    bool AnyOnBus() const { return !m_onBus.empty(); }
    // Whether a host ever named itself here. Panels that are their own
    // watcher (GNOME's AppIndicator extension, xfce4-panel) name no host;
    // their watcher goes with them and its word stands.
    bool EverSeen() const { return m_everSeen; }

private:
    std::set<std::string> m_onBus;
    bool m_everSeen = false;
};

// Whether a host is there to show items: the watcher says one registered
// and, where hosts name themselves on the bus (a host named itself before,
// or the watcher shows items through named hosts alone), one of those names
// is there.
bool HostPresent(const WatcherReport& report, const TrayHostNames& hosts);

// True when a host is present and the watcher lists the item under one of
// its bus names (its well-known or its unique name) at any path.
bool HostShowsItem(const WatcherReport& report, const TrayHostNames& hosts,
                   const std::vector<std::string>& itemBusNames);
