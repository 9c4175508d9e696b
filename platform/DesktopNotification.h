// One desktop notification of the program's own, through the notification
// server on the session bus (org.freedesktop.Notifications). A press on it
// (its default action) calls back. wxNotificationMessage cannot do this on
// GTK: it offers no default action, only buttons. Without a session bus or a
// notification server nothing is shown and nothing fails; nothing here waits
// for the server.
#pragma once

#include <gio/gio.h>
#include <wx/iconbndl.h>

#include <functional>
#include <string>

class DesktopNotification {
public:
    // onActivate runs on the user-interface thread.
    explicit DesktopNotification(std::function<void()> onActivate);
    ~DesktopNotification();
    DesktopNotification(const DesktopNotification&) = delete;
    DesktopNotification& operator=(const DesktopNotification&) = delete;

    // Shows title and body (lines separated by "\n") with the icon, in place
    // of what this object showed before.
    void Show(const std::string& title, const std::string& body, const wxIconBundle& icon);

private:
    void Connect();
    void SendPending();
    void Notify(bool bodyMarkup);
    static void OnCapabilities(GObject* source, GAsyncResult* result, gpointer self);
    static void OnConnected(GObject* source, GAsyncResult* result, gpointer self);
    static void OnSent(GObject* source, GAsyncResult* result, gpointer self);
    static void OnSignal(GDBusConnection* bus, const gchar* sender, const gchar* path,
                         const gchar* interface, const gchar* signal, GVariant* parameters,
                         gpointer self);

    std::function<void()> m_onActivate;
    GCancellable* m_cancellable = nullptr;
    GDBusConnection* m_bus = nullptr;
    bool m_connecting = false;
    guint m_subscription = 0;
    // The server's number for the notification shown, 0 when none is.
    guint32 m_id = 0;
    // The notification waiting for the connection and the server's answer.
    bool m_hasPending = false;
    std::string m_pendingTitle;
    std::string m_pendingBody;
    GVariant* m_pendingImage = nullptr;  // the "image-data" hint, or null
};
