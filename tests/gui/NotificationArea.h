// trayer, an XEmbed notification area, on the test display for as long as
// the object lives.
#pragma once

#include <wx/utils.h>

#include "platform/TrayIcon.h"
#include "tests/gui/GuiTestSupport.h"

// Runs the tray as a child process between constructor and destructor, each waiting for the
// notification area to come or go, so that code after either one meets the new state. Where no
// process started, m_pid is not positive and there is nothing to signal.
class NotificationArea {
public:
    NotificationArea() {
        const char* const command[] = {"trayer", "--edge",        "top",     "--align",
                                       "right",  "--widthtype",   "request", "--height",
                                       "32",     "--SetDockType", "true",    nullptr};
        m_pid = wxExecute(command, wxEXEC_ASYNC | wxEXEC_MAKE_GROUP_LEADER);
        if (m_pid > 0) WaitFor([] { return IsNotificationAreaAvailable(); });
    }
    ~NotificationArea() {
        if (m_pid > 0) wxKill(m_pid, wxSIGTERM);
        WaitFor([] { return !IsNotificationAreaAvailable(); });
    }
    // Asks afresh at each call, so a tray that ended early counts as not running.
    bool IsRunning() const { return m_pid > 0 && IsNotificationAreaAvailable(); }

private:
    long m_pid = 0;
};
