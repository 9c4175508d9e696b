#include "desktop/HostShowsItem.h"

#include <algorithm>

namespace {

constexpr char kHostNamePrefix[] = "org.kde.StatusNotifierHost-";

bool EntryNames(const std::string& entry, const std::string& busName) {
    if (busName.empty() || entry.compare(0, busName.size(), busName) != 0) return false;
    // "…-12-1" must not take "…-12-10" for its own.
    return entry.size() == busName.size() || entry[busName.size()] == '/';
}

}  // namespace

bool TrayHostNames::IsHostName(const std::string& busName) {
    const std::string prefix = kHostNamePrefix;
    return busName.size() > prefix.size() && busName.compare(0, prefix.size(), prefix) == 0;
}

void TrayHostNames::Follow(const std::string& busName, const std::string& newOwner) {
    if (!IsHostName(busName)) return;
    if (newOwner.empty()) {
        m_onBus.erase(busName);
        return;
    }
    m_onBus.insert(busName);
    m_everSeen = true;
}

bool HostPresent(const WatcherReport& report, const TrayHostNames& hosts) {
    return report.hostRegistered && (hosts.AnyOnBus() || !hosts.EverSeen());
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
