// The main dialog: one panel per card above a row of five buttons, the
// start-up check, the daily check at 02:00, the notification-area icon and
// the commands Add / Edit, Exit, Cancel, Options, Help and Mark Paid.
#pragma once

#include <wx/iconbndl.h>

#include <cstdint>

#include "app/AttentionNotifier.h"
#include "app/CardGrid.h"
#include "app/TrayPresence.h"
#include "cards/CardLimits.h"
#include "desktop/WallClockTimer.h"
#include "platform/Controls.h"
#include "platform/Dialog.h"
#include "platform/ResourceLookup.h"
#include "platform/WinTypes.h"
#include "res/MainWindowTexts.h"
#include "rules/AttentionNotice.h"
#include "rules/AwayState.h"
#include "rules/CardsStanding.h"
#include "rules/WindowAfterCheck.h"
#include "settings/RunSettings.h"

class CCardInfo;

// The dialog's timers.
inline constexpr UINT_PTR TIMER_DAILY = 1;
inline constexpr UINT_PTR TIMER_HIDE = 2;
// The start's wait for a notification area (a panel started with the
// program may come a moment later) before the user is told there is none.
inline constexpr UINT_PTR TIMER_TRAY_WAIT = 3;
inline constexpr UINT kTrayWaitMilliseconds = 4000;
// The "&About Duedatekeeper..." command of the system menu.
inline constexpr UINT ID_SYS_ABOUT = 16;

class CDuedatekeeperDlg : public CDialogEx {
public:
    // Reads the run type into g_runType.
    explicit CDuedatekeeperDlg(CWnd* parent = nullptr);
    // Deletes the cards.
    ~CDuedatekeeperDlg() override;

    // Reads the card list, sizes and (at the first layout of the run) places
    // the window, centres the buttons under the grid and makes, loads and
    // evaluates one panel per card. True when a card needs attention.
    bool LayoutCards();
    // Evaluates every card again; true when one needs attention.
    bool EvaluateCards();
    // The decision taken once the start-up check is done.
    void AfterCheck(bool needsAttention);
    // Shows, hides or minimises the window.
    void ApplyWindowAction(WindowAction action);
    // Moves the window as the away/back state decides on event.
    void OnAway(AwayEvent event, const std::string& startupId = {});
    WindowState CurrentWindowState() const;
    IconState CurrentIconState() const;
    // Out of the way: hidden while the icon is on the screen, else minimised.
    void PutAway();
    // Brings the window back in front, from hidden or minimised: a press on
    // the icon or its menu, on the notification, or a second start (with the
    // startup id it handed over).
    void BringBack(const std::string& startupId = {});
    // Arms the daily check for the next 02:00.
    void ScheduleNextCheck();
    // How the cards stand after their last evaluation.
    CardsStanding Standing() const;
    // After a check: tells the desktop about the cards needing attention
    // when the check ran with the window away, unless the user was told
    // today; takes the notification back otherwise.
    void NotifyAttention(bool windowWasAway);
    // After a payment: takes the notification back once it is out of date.
    void WithdrawPaidNotice();
    // After a check: tells the desktop when the changes made since the start
    // could not be saved now (the settings file or its folder cannot be
    // written), so that a resident copy does not collect them for days.
    void NotifyIfUnsaveable();
    // Asks for the icon; a start without a notification area waits a
    // while for one (TIMER_TRAY_WAIT).
    void AddTrayIcon();
    // The start's wait is over: the user hears when no icon is on the
    // screen yet, and a window put away meanwhile is minimised.
    void EndTrayWait();
    // Brings the icon's picture, tip and state up to the last evaluation.
    void UpdateTrayIcon();
    void RemoveTrayIcon();
    // A press on the notification-area icon brings the window back; the
    // icon's coming and going moves a put-away window between hidden and
    // minimised.
    LRESULT OnTrayNotify(WPARAM wParam, LPARAM lParam);

    // The icon menu's Open.
    void OnTrayOpen();
    void OnAddEdit();
    void OnExitCommand();
    void OnCancelCommand();
    void OnHelpCommand();
    void OnOptionsCommand();
    // Mark Paid of the card slot whose button has this ID.
    void OnMarkPaid(UINT id);

    // The card grid as the last layout left it: its metrics and its cards.
    const CardGrid& Grid() const { return m_grid; }

protected:
    void DoDataExchange(CDataExchange* dx) override;
    bool OnInitDialog() override;
    void OnTimer(UINT_PTR id) override;
    void OnDestroy() override;
    void OnSysCommand(UINT id) override;

private:
    // The GUI tests read the state below through it, in one place.
    friend class MainWindowProbe;

    // Says once, at start, which stored days lie outside 1..31.
    void WarnIfDaysOutOfRange();
    void MeasureLayout();
    // Tells a screen reader on the window how many cards need attention.
    void ShowAttentionToReader();
    void DeleteCards();
    // Runs the card list editor; true when it applied a changed list and
    // saved it to the settings cache.
    bool EditCardList();
    // Saves the settings, asking to retry while something stays unsaved;
    // false when the user chose to keep the program open.
    bool SaveSettingsForExit();

    wxIconBundle m_icon;
    CButton m_addEditButton;
    CButton m_exitButton;
    CButton m_cancelButton;
    CButton m_helpButton;
    CButton m_optionsButton;
    // Set by Mark Paid and by an applied list edit: Cancel then asks first.
    bool m_changed = false;
    // The Exit button's font, for every panel; not owned.
    CFont* m_panelFont = nullptr;
    // True while the notification-area icon is asked for (it may still wait
    // for a notification area to show it).
    bool m_trayIcon = false;
    // The start's wait for a notification area runs.
    bool m_waitingForTray = false;
    // Where the window goes as the user, the checks and the tray come and go.
    AwayState m_away;
    TrayPresence m_tray{this, m_icon};
    // The desktop's notifications; a press on one brings the window back.
    AttentionNotifier m_notifier{m_icon, [this] { BringBack(); }};
    // The daily check, on the wall clock: a machine asleep at 02:00 checks as
    // soon as it wakes, and a clock or zone change moves the check with it.
    WallClockTimer m_dailyTimer{[this] { OnTimer(TIMER_DAILY); }};

    // The panels, their metrics, scroll area and out-of-sight line.
    CardGrid m_grid;

    static const MessageMapEntry<CDuedatekeeperDlg> kMessageMap[];
};
