// Tells when the machine has woken from sleep: logind's PrepareForSleep(false)
// on the system bus (DBUS_SYSTEM_BUS_ADDRESS, else the standard socket).
// Without a system bus or logind nothing is ever reported and nothing fails.
#pragma once

#include <gio/gio.h>

#include <functional>

class SleepWatcher {
public:
    // onWake runs on the user-interface thread.
    explicit SleepWatcher(std::function<void()> onWake);
    ~SleepWatcher();
    SleepWatcher(const SleepWatcher&) = delete;
    SleepWatcher& operator=(const SleepWatcher&) = delete;

private:
    static void OnConnected(GObject* source, GAsyncResult* result, gpointer self);
    static void OnPrepareForSleep(GDBusConnection* bus, const gchar* sender, const gchar* path,
                                  const gchar* interface, const gchar* signal, GVariant* parameters,
                                  gpointer self);

    std::function<void()> m_onWake;
    GCancellable* m_cancellable = nullptr;
    GDBusConnection* m_bus = nullptr;
    guint m_subscription = 0;
};
