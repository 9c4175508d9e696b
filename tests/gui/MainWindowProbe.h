// What the GUI tests read of the main window's own state, and the one thing
// they start in it: the daily check, as 02:00 would.
#pragma once

#include <cstdint>

#include "app/CDuedatekeeperDlg.h"

class MainWindowProbe {
public:
    explicit MainWindowProbe(CDuedatekeeperDlg& dialog) : m_dialog(dialog) {}

    // Mark Paid or an applied list edit happened: Cancel asks first.
    bool Changed() const { return m_dialog.m_changed; }
    // The notification-area icon is asked for.
    bool TrayIconAsked() const { return m_dialog.m_trayIcon; }
    // The start still waits for a notification area.
    bool WaitingForTray() const { return m_dialog.m_waitingForTray; }
    // A tray shows the icon now.
    bool IconShown() const { return m_dialog.m_tray.IsShown(); }
    bool HidesWhenIconShows() const { return m_dialog.m_away.HidesWhenIconShows(); }
    const AttentionNotifier& Notifier() const { return m_dialog.m_notifier; }

    bool DailyCheckArmed() const { return m_dialog.m_dailyTimer.IsArmed(); }
    // When the armed daily check comes (seconds since 1970); 0 when none is.
    int64_t DailyCheckTarget() const { return m_dialog.m_dailyTimer.Target(); }
    // 02:00 has come: the daily check runs from the main loop at once, and
    // arms the next one when it is done.
    void RunDailyCheckNow() {
        m_dialog.m_dailyTimer.Disarm();
        m_dialog.SetTimer(TIMER_DAILY, 1);
    }

private:
    CDuedatekeeperDlg& m_dialog;
};
