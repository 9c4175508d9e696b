#include "desktop/SessionBus.h"

#include <gio/gio.h>

#include <cstdlib>
#include <string>

namespace {

GDBusConnection* theConnection = nullptr;

// The session bus's address without starting one: DBUS_SESSION_BUS_ADDRESS,
// else the standard socket in the runtime folder. Empty when there is none.
std::string SessionBusAddress() {
    if (const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS"); address && *address)
        return address;
    const std::string socket = std::string(g_get_user_runtime_dir()) + "/bus";
    if (g_file_test(socket.c_str(), G_FILE_TEST_EXISTS)) return "unix:path=" + socket;
    return {};
}

}  // namespace

GDBusConnection* SessionBus() {
    if (theConnection && !g_dbus_connection_is_closed(theConnection)) return theConnection;
    g_clear_object(&theConnection);
    const std::string address = SessionBusAddress();
    if (address.empty()) return nullptr;
    theConnection = g_dbus_connection_new_for_address_sync(
        address.c_str(),
        static_cast<GDBusConnectionFlags>(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                          G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
        nullptr, nullptr, nullptr);
    if (theConnection) g_dbus_connection_set_exit_on_close(theConnection, FALSE);
    return theConnection;
}
