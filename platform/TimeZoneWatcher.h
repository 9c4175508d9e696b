// Tells when the system's time zone may have changed: /etc/localtime was
// replaced or rewritten (inotify, no polling). A process whose zone comes
// from TZ is told too; re-reading the zone then changes nothing.
#pragma once

#include <gio/gio.h>

#include <functional>

class TimeZoneWatcher {
public:
    // onChange runs on the user-interface thread.
    explicit TimeZoneWatcher(std::function<void()> onChange);
    ~TimeZoneWatcher();
    TimeZoneWatcher(const TimeZoneWatcher&) = delete;
    TimeZoneWatcher& operator=(const TimeZoneWatcher&) = delete;

private:
    static void OnChanged(GFileMonitor* monitor, GFile* file, GFile* other, GFileMonitorEvent event,
                          gpointer self);

    std::function<void()> m_onChange;
    GFileMonitor* m_monitor = nullptr;
};
