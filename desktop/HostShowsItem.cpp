/*
 * Judges by names alone whether a tray host shows an item. Follow records the hosts' names as they
 * come and go, HostPresent weighs that record against the watcher's word, and HostShowsItem then
 * looks for the item in the watcher's list.
 */
#include "desktop/HostShowsItem.h"

#include <algorithm>
#include <iterator>

namespace {

// Plasma's, LXQt's and Waybar's hosts; the XApp status applets' monitors.
constexpr const char* kHostNamePrefixes[] = {"org.kde.StatusNotifierHost-",
                                             "org.x.StatusIconMonitor."};

bool EntryNames(const std::string& entry, const std::string& busName) {
    // An empty bus name is a prefix of every entry and would match one that is only a path, such
    // as "/StatusNotifierItem".
    if (busName.empty() || entry.compare(0, busName.size(), busName) != 0) return false;
    // "…-12-1" must not take "…-12-10" for its own.
    return entry.size() == busName.size() || entry[busName.size()] == '/';
}

}  // namespace

bool TrayHostNames::IsHostName(const std::string& busName) {
    return std::any_of(
        std::begin(kHostNamePrefixes), std::end(kHostNamePrefixes), [&](const std::string& prefix) {
            return busName.size() > prefix.size() && busName.compare(0, prefix.size(), prefix) == 0;
        });
}

void TrayHostNames::Follow(const std::string& busName, const std::string& newOwner) {
    if (!IsHostName(busName)) return;
    if (newOwner.empty()) {
        m_onBus.erase(busName);
        return;
    }
    // In a set, a name reported twice or passed to a new owner still goes with one erase.
    m_onBus.insert(busName);
    // Stays true after the last name goes, so HostPresent then answers false even while the
    // watcher still reports a host.
    m_everSeen = true;
}

bool HostPresent(const WatcherReport& report, const TrayHostNames& hosts) {
    const bool namedHostsOnly = hosts.EverSeen() || report.hostsNamedOnBus;
    return report.hostRegistered && (hosts.AnyOnBus() || !namedHostsOnly);
}

bool HostShowsItem(const WatcherReport& report, const TrayHostNames& hosts,
                   const std::vector<std::string>& itemBusNames) {
    if (!HostPresent(report, hosts)) return false;
    return std::any_of(report.registeredItems.begin(), report.registeredItems.end(),
                       [&](const std::string& entry) {
                           return std::any_of(
                               itemBusNames.begin(), itemBusNames.end(),
                               [&](const std::string& name) { return EntryNames(entry, name); });
                       });
}
