#include "desktop/HostShowsItem.h"

#include <algorithm>

namespace {

bool EntryNames(const std::string& entry, const std::string& busName) {
    if (busName.empty() || entry.compare(0, busName.size(), busName) != 0) return false;
    // "…-12-1" must not take "…-12-10" for its own.
    return entry.size() == busName.size() || entry[busName.size()] == '/';
}

}  // namespace

bool HostShowsItem(const WatcherReport& report, const std::vector<std::string>& itemBusNames) {
    if (!report.hostRegistered) return false;
    return std::any_of(report.registeredItems.begin(), report.registeredItems.end(),
                       [&](const std::string& entry) {
                           return std::any_of(
                               itemBusNames.begin(), itemBusNames.end(),
                               [&](const std::string& name) { return EntryNames(entry, name); });
                       });
}
