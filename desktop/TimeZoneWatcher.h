// Tells when the system's time zone may have changed: /etc/localtime was
// replaced or rewritten (inotify, no polling). A process whose zone comes
// from TZ is told too; re-reading the zone then changes nothing.
#pragma once

#include <functional>

typedef struct _GFileMonitor GFileMonitor;

class TimeZoneWatcher {
public:
    // onChange runs on the user-interface thread.
    explicit TimeZoneWatcher(std::function<void()> onChange);
    ~TimeZoneWatcher();
    TimeZoneWatcher(const TimeZoneWatcher&) = delete;
    TimeZoneWatcher& operator=(const TimeZoneWatcher&) = delete;

private:
    // The GLib callback, which reaches the members.
    struct Callbacks;
    friend struct Callbacks;

    std::function<void()> m_onChange;
    GFileMonitor* m_monitor = nullptr;
};
