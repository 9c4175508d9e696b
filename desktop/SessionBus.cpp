#include "desktop/SessionBus.h"

#include <gio/gio.h>

#include <cstdlib>
#include <string>

#include "system/UserFolders.h"

namespace {

GDBusConnection* theConnection = nullptr;

// Whether a session bus is configured, without starting one:
// DBUS_SESSION_BUS_ADDRESS, else the standard socket in the runtime folder
// (the two places GLib looks before it would launch a bus itself).
bool SessionBusConfigured() {
    if (const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS"); address && *address)
        return true;
    const std::string runtime = UserFolderBase(UserFolder::Runtime);
    return !runtime.empty() && g_file_test((runtime + "/bus").c_str(), G_FILE_TEST_EXISTS);
}

}  // namespace

GDBusConnection* SessionBus() {
    if (theConnection) {
        // GLib hands out the same shared connection while anyone holds it,
        // closed or not: a closed bus stays closed for this process.
        return g_dbus_connection_is_closed(theConnection) ? nullptr : theConnection;
    }
    if (!SessionBusConfigured()) return nullptr;
    theConnection = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, nullptr);
    if (theConnection) g_dbus_connection_set_exit_on_close(theConnection, FALSE);
    return theConnection;
}
