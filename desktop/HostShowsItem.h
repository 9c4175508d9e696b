// Whether a tray host shows an item, from what the StatusNotifierWatcher
// says. A registration that succeeded proves nothing: a host may read the
// item, dislike it and drop it a second later, and a watcher may run with
// no host at all.
#pragma once

#include <string>
#include <vector>

struct WatcherReport {
    bool hostRegistered = false;
    // RegisteredStatusNotifierItems: each "BUSNAME/PATH", or a bare bus name.
    std::vector<std::string> registeredItems;
};

// True when a host is registered and the watcher lists the item under one of
// its bus names (its well-known or its unique name) at any path.
bool HostShowsItem(const WatcherReport& report, const std::vector<std::string>& itemBusNames);
