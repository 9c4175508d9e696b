// Tells when the machine has woken from sleep: logind's PrepareForSleep(false)
// on the system bus (DBUS_SYSTEM_BUS_ADDRESS, else the standard socket).
// Without a system bus or logind nothing is ever reported and nothing fails.
#pragma once

#include <functional>

typedef struct _GCancellable GCancellable;
typedef struct _GDBusConnection GDBusConnection;

class SleepWatcher {
public:
    // onWake runs on the user-interface thread.
    explicit SleepWatcher(std::function<void()> onWake);
    ~SleepWatcher();
    SleepWatcher(const SleepWatcher&) = delete;
    SleepWatcher& operator=(const SleepWatcher&) = delete;

private:
    // The GLib callbacks, which reach the members.
    struct Callbacks;
    friend struct Callbacks;

    std::function<void()> m_onWake;
    GCancellable* m_cancellable = nullptr;
    GDBusConnection* m_bus = nullptr;
    unsigned m_subscription = 0;
};
