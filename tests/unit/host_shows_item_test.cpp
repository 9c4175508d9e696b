// When a tray host counts as showing the item: the watcher lists it, and a
// host is there by the watcher's word and, where hosts name themselves on
// the bus, by a host's name on the bus.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "desktop/HostShowsItem.h"

namespace {

constexpr char kName[] = "org.kde.StatusNotifierItem-12-1";
constexpr char kUnique[] = ":1.42";
constexpr char kPlasmaHost[] = "org.kde.StatusNotifierHost-815";
constexpr char kLxqtHost[] = "org.kde.StatusNotifierHost-900-1";
// The status monitor of MATE's XApp applet, as libxapp names it.
constexpr char kMateApplet[] = "org.x.StatusIconMonitor.mate_xapp_status_applet_py_0";

struct ShownCase {
    const char* label;
    bool hostRegistered;
    std::vector<std::string> registered;
    bool shown;
};

const ShownCase kShownCases[] = {
    {"listed by name and path", true, {"org.kde.StatusNotifierItem-12-1/StatusNotifierItem"}, true},
    {"listed by unique name (GNOME)", true, {":1.7/X", ":1.42/StatusNotifierItem"}, true},
    {"listed by bare name", true, {"org.kde.StatusNotifierItem-12-1"}, true},
    {"no host registered", false, {"org.kde.StatusNotifierItem-12-1/StatusNotifierItem"}, false},
    {"dropped: not listed", true, {"org.kde.StatusNotifierItem-99-1/StatusNotifierItem"}, false},
    {"empty list", true, {}, false},
    {"a longer name is another item",
     true,
     {"org.kde.StatusNotifierItem-12-10/StatusNotifierItem", ":1.420/StatusNotifierItem"},
     false},
    {"a shorter name is another item",
     true,
     {"org.kde.StatusNotifierItem-12-/StatusNotifierItem"},
     false},
};

// A watcher that names no host (its panel is the host) is believed.
TEST(HostShowsItem, WithoutHostNamesOnlyWhileTheWatcherHasAHostAndListsTheItem) {
    const TrayHostNames noHostNames;
    for (const ShownCase& row : kShownCases) {
        const WatcherReport report{row.hostRegistered, row.registered};
        EXPECT_EQ(HostShowsItem(report, noHostNames, {kName, kUnique}), row.shown) << row.label;
    }
}

TEST(HostShowsItem, AnEmptyNameMatchesNothing) {
    const WatcherReport report{true, {"/StatusNotifierItem", ""}};
    EXPECT_FALSE(HostShowsItem(report, TrayHostNames{}, {"", ""}));
}

// Each step: a name's new owner ("" when it left), then whether the listed
// item counts as shown by a watcher that keeps saying a host is registered.
struct NameStep {
    const char* label;
    const char* busName;
    const char* newOwner;
    bool shown;
};

TEST(HostShowsItem, FollowsTheHostsNamesNotTheWatchersWord) {
    const NameStep steps[] = {
        {"an item's name is no host", "org.kde.StatusNotifierItem-5-1", ":1.5", true},
        {"the prefix alone is no host", "org.kde.StatusNotifierHost-", ":1.6", true},
        {"the panel names its host", kPlasmaHost, ":1.8", true},
        {"a second host", kLxqtHost, ":1.9", true},
        {"one host left: the other still shows it", kPlasmaHost, "", true},
        {"the last host left: the watcher's word is not enough", kLxqtHost, "", false},
        {"another program's name changes nothing", "org.example.Other", ":1.11", false},
        {"a host leaving twice changes nothing", kLxqtHost, "", false},
        {"the panel came back", kPlasmaHost, ":1.12", true},
        {"the panel left again", kPlasmaHost, "", false},
        {"XApp's watcher itself is no host", "org.x.StatusNotifierWatcher", ":1.13", false},
        {"the prefix of a monitor alone is no host", "org.x.StatusIconMonitor.", ":1.14", false},
        {"an applet's status monitor is a host", kMateApplet, ":1.15", true},
        {"the applet died", kMateApplet, "", false},
    };
    const WatcherReport report{true, {std::string(kName) + "/StatusNotifierItem"}};
    TrayHostNames hosts;
    for (const NameStep& step : steps) {
        hosts.Follow(step.busName, step.newOwner);
        EXPECT_EQ(HostShowsItem(report, hosts, {kName, kUnique}), step.shown) << step.label;
    }
}

// XApp's watcher says a host is registered while no applet runs (it outlives
// the applet that started it): before any host named itself, its word alone
// is not enough; an applet's monitor on the bus is.
TEST(HostShowsItem, AWatcherOfNamedHostsNeedsOneOnTheBus) {
    WatcherReport report{true, {std::string(kName) + "/StatusNotifierItem"}};
    report.hostsNamedOnBus = true;
    TrayHostNames hosts;
    EXPECT_FALSE(HostPresent(report, hosts));
    EXPECT_FALSE(HostShowsItem(report, hosts, {kName}));
    hosts.Follow(kMateApplet, ":1.20");
    EXPECT_TRUE(HostShowsItem(report, hosts, {kName}));
    hosts.Follow(kMateApplet, "");
    EXPECT_FALSE(HostShowsItem(report, hosts, {kName}));
}

TEST(HostShowsItem, AHostNameDoesNotStandInForTheWatchersWord) {
    TrayHostNames hosts;
    hosts.Follow(kPlasmaHost, ":1.8");
    const WatcherReport noHost{false, {std::string(kName) + "/StatusNotifierItem"}};
    EXPECT_FALSE(HostPresent(noHost, hosts));
    EXPECT_FALSE(HostShowsItem(noHost, hosts, {kName}));
    const WatcherReport notListed{true, {}};
    EXPECT_TRUE(HostPresent(notListed, hosts));
    EXPECT_FALSE(HostShowsItem(notListed, hosts, {kName}));
}

}  // namespace
