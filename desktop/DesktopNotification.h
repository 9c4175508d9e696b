// One desktop notification of the program's own, through the notification
// server on the session bus (org.freedesktop.Notifications). A press on it
// (its default action) calls back. Without a session bus or a notification
// server nothing is shown and nothing fails. Nothing here waits for the
// server's answers but the object's end, briefly, for the number of a
// notification under way, so that it is taken back too.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "desktop/ArgbPixmap.h"

class DesktopNotification {
public:
    // appName names the sender to the server, desktopEntry its desktop
    // entry (without ".desktop"); onActivate runs on the user-interface
    // thread.
    DesktopNotification(std::string appName, std::string desktopEntry,
                        std::function<void()> onActivate);
    ~DesktopNotification();
    DesktopNotification(const DesktopNotification&) = delete;
    DesktopNotification& operator=(const DesktopNotification&) = delete;

    // Shows title and body (lines separated by "\n") with the image, in
    // place of what this object showed before; the server decides how long
    // it stays.
    void Show(const std::string& title, const std::string& body, const ArgbPixmap& image);
    // Takes back what this object shows, or is about to show. The object's
    // end does so too, before the program can end.
    void Withdraw();

private:
    struct Server;
    std::unique_ptr<Server> m_server;
};
