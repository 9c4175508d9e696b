/*
 * Turns GIO's change signal for /etc/localtime into calls of m_onChange. The constructor makes the
 * monitor and connects the signal with this object as its data, OnChanged passes on the events
 * that matter, and the destructor undoes both. When no monitor can be made, the object stays idle
 * and reports nothing.
 */
#include "desktop/TimeZoneWatcher.h"

#include <gio/gio.h>

struct TimeZoneWatcher::Callbacks {
    static void OnChanged(GFileMonitor* monitor, GFile* file, GFile* other, GFileMonitorEvent event,
                          gpointer self);
};

TimeZoneWatcher::TimeZoneWatcher(std::function<void()> onChange) : m_onChange(std::move(onChange)) {
    GFile* zoneFile = g_file_new_for_path("/etc/localtime");
    m_monitor = g_file_monitor_file(zoneFile, G_FILE_MONITOR_NONE, nullptr, nullptr);
    g_object_unref(zoneFile);
    if (m_monitor) g_signal_connect(m_monitor, "changed", G_CALLBACK(&Callbacks::OnChanged), this);
}

TimeZoneWatcher::~TimeZoneWatcher() {
    if (!m_monitor) return;
    // The handler holds a bare pointer to this object, so it must go even if the monitor lives on
    // through another reference.
    g_signal_handlers_disconnect_by_data(m_monitor, this);
    g_file_monitor_cancel(m_monitor);
    g_object_unref(m_monitor);
}

void TimeZoneWatcher::Callbacks::OnChanged(GFileMonitor* /*monitor*/, GFile* /*file*/,
                                           GFile* /*other*/, GFileMonitorEvent event,
                                           gpointer self) {
    // A link replaced by timedatectl arrives as created or deleted; an edit
    // in place as done changing.
    if (event == G_FILE_MONITOR_EVENT_CHANGES_DONE_HINT || event == G_FILE_MONITOR_EVENT_CREATED ||
        event == G_FILE_MONITOR_EVENT_DELETED || event == G_FILE_MONITOR_EVENT_RENAMED ||
        event == G_FILE_MONITOR_EVENT_MOVED_IN) {
        // One replacement can raise both deleted and created, so the callback may run twice for
        // it.
        static_cast<TimeZoneWatcher*>(self)->m_onChange();
    }
}
