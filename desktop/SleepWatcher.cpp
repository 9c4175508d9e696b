#include "desktop/SleepWatcher.h"

#include <gio/gio.h>

namespace {

constexpr char kLogind[] = "org.freedesktop.login1";
constexpr char kLogindPath[] = "/org/freedesktop/login1";
constexpr char kLogindManager[] = "org.freedesktop.login1.Manager";

}  // namespace

struct SleepWatcher::Callbacks {
    static void OnConnected(GObject* source, GAsyncResult* result, gpointer self);
    static void OnPrepareForSleep(GDBusConnection* bus, const gchar* sender, const gchar* path,
                                  const gchar* interface, const gchar* signal, GVariant* parameters,
                                  gpointer self);
};

SleepWatcher::SleepWatcher(std::function<void()> onWake)
    : m_onWake(std::move(onWake)), m_cancellable(g_cancellable_new()) {
    // A connection of our own rather than the shared one from g_bus_get:
    // that one ends the whole process when the bus goes away.
    gchar* address = g_dbus_address_get_for_bus_sync(G_BUS_TYPE_SYSTEM, nullptr, nullptr);
    if (!address) return;
    g_dbus_connection_new_for_address(
        address,
        static_cast<GDBusConnectionFlags>(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                          G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
        nullptr, m_cancellable, &Callbacks::OnConnected, this);
    g_free(address);
}

SleepWatcher::~SleepWatcher() {
    // A connection still being made reports back with "cancelled" and never
    // touches this object.
    g_cancellable_cancel(m_cancellable);
    g_object_unref(m_cancellable);
    if (m_bus) {
        g_dbus_connection_signal_unsubscribe(m_bus, m_subscription);
        g_dbus_connection_close(m_bus, nullptr, nullptr, nullptr);
        g_object_unref(m_bus);
    }
}

void SleepWatcher::Callbacks::OnConnected(GObject* /*source*/, GAsyncResult* result,
                                          gpointer self) {
    GError* error = nullptr;
    GDBusConnection* bus = g_dbus_connection_new_for_address_finish(result, &error);
    if (!bus) {
        // No system bus (or we are gone): waking is then noticed by the
        // wall-clock timer alone.
        g_error_free(error);
        return;
    }
    auto* watcher = static_cast<SleepWatcher*>(self);
    watcher->m_bus = bus;
    // Only logind itself may report a wake: the bus routes the signal from
    // the owner of its name and no one else.
    watcher->m_subscription = g_dbus_connection_signal_subscribe(
        bus, kLogind, kLogindManager, "PrepareForSleep", kLogindPath, nullptr,
        G_DBUS_SIGNAL_FLAGS_NONE, &Callbacks::OnPrepareForSleep, watcher, nullptr);
}

void SleepWatcher::Callbacks::OnPrepareForSleep(GDBusConnection* /*bus*/, const gchar* /*sender*/,
                                                const gchar* /*path*/, const gchar* /*interface*/,
                                                const gchar* /*signal*/, GVariant* parameters,
                                                gpointer self) {
    if (!g_variant_is_of_type(parameters, G_VARIANT_TYPE("(b)"))) return;
    gboolean goingToSleep = TRUE;
    g_variant_get(parameters, "(b)", &goingToSleep);
    if (!goingToSleep) static_cast<SleepWatcher*>(self)->m_onWake();
}
