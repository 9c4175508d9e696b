#include "app/CDuedatekeeperDlg.h"

#include <optional>
#include <string>
#include <vector>

#include "app/UnusableSettingsBox.h"
#include "cards/CCardInfo.h"
#include "cards/CardListSettings.h"
#include "dialogs/CAboutDlg.h"
#include "dialogs/EditConfig.h"
#include "dialogs/OptionsDlg.h"
#include "platform/HtmlHelp.h"
#include "platform/MessageBox.h"
#include "platform/ModalLoop.h"
#include "platform/WinApp.h"
#include "platform/WindowPosition.h"
#include "platform/Wnd.h"
#include "res/Resources.h"
#include "rules/CommandLine.h"
#include "rules/DailyCheck.h"
#include "rules/DaysOutOfRangeNotice.h"
#include "rules/HelpPath.h"
#include "rules/PanelGrid.h"
#include "rules/StartupDecision.h"
#include "settings/IniAccess.h"
#include "settings/IniFile.h"
#include "settings/SessionRecovery.h"
#include "settings/SettingsProblemText.h"
#include "system/Clock.h"
#include "system/StartTrace.h"

const MessageMapEntry<CDuedatekeeperDlg> CDuedatekeeperDlg::kMessageMap[] = {
    MessageEntry(WM_TRAYNOTIFY, &CDuedatekeeperDlg::OnTrayNotify),
    CommandEntry(ID_TRAY_OPEN, &CDuedatekeeperDlg::OnTrayOpen),
    CommandEntry(IDC_ADD_EDIT, &CDuedatekeeperDlg::OnAddEdit),
    CommandEntry(IDCANCEL, &CDuedatekeeperDlg::OnCancelCommand),
    CommandEntry(IDC_OPTIONS, &CDuedatekeeperDlg::OnOptionsCommand),
    CommandEntry(IDC_MAIN_HELP, &CDuedatekeeperDlg::OnHelpCommand),
    CommandEntry(IDOK, &CDuedatekeeperDlg::OnExitCommand),
    CommandRangeEntry(MarkPaidControlId(0), MarkPaidControlId(MAX_CARDS - 1),
                      &CDuedatekeeperDlg::OnMarkPaid),
};

CDuedatekeeperDlg::CDuedatekeeperDlg(CWnd* parent)
    : CDialogEx(IDD_DUEDATEKEEPER_DIALOG, parent), m_icon(LoadIconResource(IDR_MAINFRAME)) {
    SetMessageMap(this, kMessageMap);
    g_runType = ReadIniInt(RUN_TYPE_SETTING);
}

CDuedatekeeperDlg::~CDuedatekeeperDlg() {
    DeleteCards();
}

void CDuedatekeeperDlg::DeleteCards() {
    m_grid.DeleteCards();
}

void CDuedatekeeperDlg::DoDataExchange(CDataExchange* dx) {
    CDialogEx::DoDataExchange(dx);
    DDX_Control(dx, IDC_ADD_EDIT, m_addEditButton);
    DDX_Control(dx, IDOK, m_exitButton);
    DDX_Control(dx, IDCANCEL, m_cancelButton);
    DDX_Control(dx, IDC_MAIN_HELP, m_helpButton);
    DDX_Control(dx, IDC_OPTIONS, m_optionsButton);
}

bool CDuedatekeeperDlg::OnInitDialog() {
    CDialogEx::OnInitDialog();

    // GTK has no system menu to extend: the item appears in the window's
    // context menu.
    const std::string about = LoadStringResource(IDS_ABOUTBOX);
    if (CMenu* systemMenu = GetSystemMenu(false); systemMenu && !about.empty()) {
        systemMenu->AppendMenu(MF_SEPARATOR);
        systemMenu->AppendMenu(MF_STRING, ID_SYS_ABOUT, about);
    }
    SetIcon(m_icon, true);
    SetIcon(m_icon, false);

    const CommandLine commandLine = ParseCommandLine(GetCommandLineText());
    g_stayOpen = commandLine.stayOpen;
    g_helpPath = BuildHelpPath(commandLine.programPath);
    SetDialogHelpFile(g_helpPath);

    m_notifier.ReadLastNotice();
    m_panelFont = m_exitButton.GetFont();
    WarnIfSettingsUnusable(this);
    MeasureLayout();
    const bool needsAttention = LayoutCards();
    MarkStartStep("main dialog: cards laid out");
    // The icon comes with the cards' mark from its first picture: none
    // flashes plain first, and it is drawn once. A window that shows itself
    // for a card needing attention is on the screen first, and its icon
    // follows: the window does not wait for the notification area.
    if (g_runType == RUNTYPE_DAILY) {
        if (needsAttention) {
            CallAfterFirstShown([this] { AddTrayIcon(); });
        } else {
            AddTrayIcon();
        }
    }
    WarnIfDaysOutOfRange();
    AfterCheck(needsAttention);
    // A start shows the window itself when a card needs attention.
    if (g_runType == RUNTYPE_DAILY) NotifyAttention(false);
    return false;
}

void CDuedatekeeperDlg::WarnIfDaysOutOfRange() {
    const std::vector<CCardInfo*> own = m_grid.Cards();
    const std::vector<const CardRecord*> cards(own.begin(), own.end());
    if (const std::optional<std::string> notice = DaysOutOfRangeNotice(cards)) {
        MessageBox(*notice, nullptr, MB_OK | MB_ICONWARNING);
    }
}

void CDuedatekeeperDlg::MeasureLayout() {
    m_grid.Measure(*this, m_addEditButton, m_helpButton);
}

bool CDuedatekeeperDlg::LayoutCards() {
    m_grid.Layout(
        *this, m_addEditButton,
        {&m_addEditButton, &m_exitButton, &m_cancelButton, &m_optionsButton, &m_helpButton},
        m_panelFont);
    return EvaluateCards();
}

bool CDuedatekeeperDlg::EvaluateCards() {
    const bool needsAttention = m_grid.Evaluate();
    ShowAttentionToReader();
    return needsAttention;
}

void CDuedatekeeperDlg::ShowAttentionToReader() {
    // The window's own area holds the focus while no control has it (Enter
    // is Exit then), so a reader says its name with the window's title, and
    // says it again when it changes.
    SetAccessibleName(Standing().Summary());
}

void CDuedatekeeperDlg::AfterCheck(bool needsAttention) {
    switch (DecideStartup(g_runType, m_grid.CardCount(), needsAttention, g_stayOpen)) {
        case StartupAction::OfferToAddCards:
            if (MessageBox(NO_CARDS_QUESTION, NO_CARDS_CAPTION, MB_YESNO) == IDYES) OnAddEdit();
            break;
        case StartupAction::ShowAndWatch:
            break;
        case StartupAction::HideAndWatch:
            // The dialog shows itself once it runs: hiding waits for that.
            if (m_trayIcon) {
                SetTimer(TIMER_HIDE, 1);
            } else {
                ApplyWindowAction(WindowAction::Minimise);
            }
            break;
        case StartupAction::StayOpen:
            return;
        case StartupAction::EndQuietly:
            PostQuitMessage(0);
            return;
    }
    ScheduleNextCheck();
}

void CDuedatekeeperDlg::ScheduleNextCheck() {
    const DailyCheckTime next = NextDailyCheck(CurrentTime());
    KillTimer(TIMER_DAILY);
    m_dailyTimer.ArmAt(next.target);
}

void CDuedatekeeperDlg::OnTimer(UINT_PTR id) {
    if (id == TIMER_HIDE) {
        KillTimer(TIMER_HIDE);
        PutAway();
        return;
    }
    if (id == TIMER_TRAY_WAIT) {
        KillTimer(TIMER_TRAY_WAIT);
        EndTrayWait();
        return;
    }
    const bool wasAway = !IsWindowVisible() || IsIconic();
    const bool needsAttention = EvaluateCards();
    UpdateTrayIcon();
    OnAway(needsAttention ? AwayEvent::CheckAttention : AwayEvent::CheckClear);
    NotifyAttention(wasAway);
    NotifyIfUnsaveable();
    ScheduleNextCheck();
}

void CDuedatekeeperDlg::NotifyIfUnsaveable() {
    if (m_changed) m_notifier.NotifyIfUnsaveable();
}

void CDuedatekeeperDlg::ApplyWindowAction(WindowAction action) {
    switch (action) {
        case WindowAction::Show:
            ShowWindow(SW_SHOWNORMAL);
            break;
        case WindowAction::Hide:
            ShowWindow(SW_HIDE);
            break;
        case WindowAction::Minimise:
            ShowWindow(SW_MINIMIZE);
            break;
    }
}

WindowState CDuedatekeeperDlg::CurrentWindowState() const {
    if (!IsWindowVisible()) return WindowState::Hidden;
    return IsIconic() ? WindowState::Minimised : WindowState::Shown;
}

IconState CDuedatekeeperDlg::CurrentIconState() const {
    if (!m_trayIcon) return IconState::Gone;
    // A host says whether it shows the icon within a moment (a second for
    // some); the start waits a while for a notification area.
    if (m_tray.IsWaiting() || m_waitingForTray) return IconState::Waiting;
    return m_tray.IsShown() ? IconState::OnScreen : IconState::Gone;
}

void CDuedatekeeperDlg::OnAway(AwayEvent event, const std::string& startupId) {
    switch (m_away.On(event, CurrentWindowState(), CurrentIconState())) {
        case WindowMove::Stay:
            return;
        case WindowMove::BringToFront:
            ShowWindow(SW_SHOWNORMAL);
            SetForegroundWindow(startupId);
            // The user has the window: a notification would only cover it.
            m_notifier.Withdraw();
            return;
        case WindowMove::Show:
            ApplyWindowAction(WindowAction::Show);
            return;
        case WindowMove::Hide:
            ApplyWindowAction(WindowAction::Hide);
            return;
        case WindowMove::Minimise:
            ApplyWindowAction(WindowAction::Minimise);
            return;
    }
}

void CDuedatekeeperDlg::PutAway() {
    OnAway(AwayEvent::CheckClear);
}

void CDuedatekeeperDlg::BringBack(const std::string& startupId) {
    OnAway(AwayEvent::Press, startupId);
}

void CDuedatekeeperDlg::OnTrayOpen() {
    BringBack();
}

void CDuedatekeeperDlg::OnDestroy() {
    m_dailyTimer.Disarm();
    m_notifier.Withdraw();
}

CardsStanding CDuedatekeeperDlg::Standing() const {
    return m_grid.Standing();
}

void CDuedatekeeperDlg::NotifyAttention(bool windowWasAway) {
    m_notifier.NotifyAttention(Standing(), windowWasAway);
}

void CDuedatekeeperDlg::WithdrawPaidNotice() {
    m_notifier.WithdrawPaidNotice(Standing());
}

void CDuedatekeeperDlg::AddTrayIcon() {
    m_trayIcon = true;
    // The icon is kept either way and shows once a notification area comes.
    // At log-in the panel may start a moment after the program: the user
    // hears of a missing one only if it is still missing a while later.
    if (!m_tray.Add(Standing())) {
        m_waitingForTray = true;
        SetTimer(TIMER_TRAY_WAIT, kTrayWaitMilliseconds);
    }
}

void CDuedatekeeperDlg::EndTrayWait() {
    m_waitingForTray = false;
    if (m_tray.IsShown() || m_tray.IsWaiting()) return;
    MessageBox(Tr(TRAY_ICON_FAILED) + "\n" + Tr(TRAY_ICON_LATER), nullptr, MB_OK);
    // Without an icon nothing could bring a hidden window back: a window
    // put away meanwhile is minimised until an icon shows.
    OnAway(AwayEvent::TrayWaitOver);
}

void CDuedatekeeperDlg::UpdateTrayIcon() {
    if (m_trayIcon) m_tray.Update(Standing());
}

void CDuedatekeeperDlg::RemoveTrayIcon() {
    if (!m_trayIcon) return;
    m_trayIcon = false;
    if (!m_tray.Remove()) MessageBox(TRAY_ICON_FAILED, nullptr, MB_OK);
}

LRESULT CDuedatekeeperDlg::OnTrayNotify(WPARAM /*wParam*/, LPARAM lParam) {
    if (lParam == WM_LBUTTONDOWN || lParam == WM_RBUTTONDOWN) BringBack();
    if (lParam == NIN_ICONSHOWN && m_waitingForTray) {
        KillTimer(TIMER_TRAY_WAIT);
        m_waitingForTray = false;
    }
    if (lParam == NIN_ICONSHOWN) OnAway(AwayEvent::IconShown);
    if (lParam == NIN_ICONGONE) OnAway(AwayEvent::IconGone);
    return 1;
}

void CDuedatekeeperDlg::OnMarkPaid(UINT id) {
    const int32_t slot = SlotOfMarkPaidControl(static_cast<int32_t>(id));
    if (slot < 0 || slot >= m_grid.CardCount()) return;
    m_changed = true;
    m_grid.Card(slot).MarkPaid();
    KeepSessionChanges(theIniFile);
    ShowAttentionToReader();
    UpdateTrayIcon();
    WithdrawPaidNotice();
}

void CDuedatekeeperDlg::OnAddEdit() {
    if (!EditCardList()) return;
    // The panels follow the list just saved.
    DeleteCards();
    LayoutCards();
    UpdateTrayIcon();
}

bool CDuedatekeeperDlg::EditCardList() {
    // The editor's working list shares the grid's cards.
    CardList working = m_grid.SharedCards();
    bool changed = false;
    EditConfig editor(this, &working, &changed, m_panelFont);
    const INT_PTR result = editor.DoModal();
    // The program is ending: edits never confirmed with OK are not applied.
    if (!changed || result == IDABORT_BY_QUIT) return false;
    m_changed = true;
    SaveCardList(working);
    KeepSessionChanges(theIniFile);
    return true;
}

bool CDuedatekeeperDlg::SaveSettingsForExit() {
    for (IniWriteResult saved; !(saved = theIniFile.Flush());) {
        // Nothing is lost: what could not be written stays in memory.
        const std::string text = UnsavedAtExitText(theIniFile.Path(), saved.error);
        if (MessageBox(text, nullptr, MB_RETRYCANCEL | MB_ICONWARNING) != IDRETRY) {
            return false;
        }
    }
    KeepSessionChanges(theIniFile);  // saved: they leave the recovery file
    return true;
}

void CDuedatekeeperDlg::OnExitCommand() {
    if (g_runType == RUNTYPE_DAILY &&
        MessageBox(EXIT_QUESTION, CONFIRM_CAPTION, MB_YESNO | MB_ICONQUESTION) != IDYES) {
        return;
    }
    // On native Wayland the position is unknown: the stored one stays.
    if (WindowPositionKnown()) {
        const CRect window = PlacementOf(*this).rcNormalPosition;
        WriteIniInt(WINDOW_X_SETTING, window.left);
        WriteIniInt(WINDOW_Y_SETTING, window.top);
    }
    if (!SaveSettingsForExit()) return;
    RemoveTrayIcon();
    OnOK();
}

void CDuedatekeeperDlg::OnCancelCommand() {
    if (m_changed &&
        MessageBox(CANCEL_QUESTION, CONFIRM_CAPTION, MB_YESNO | MB_ICONQUESTION) != IDYES) {
        return;
    }
    theIniFile.m_discard = true;
    theIniFile.Clear();
    KeepSessionChanges(theIniFile);  // discarded: they leave the recovery file
    RemoveTrayIcon();
    OnCancel();
}

void CDuedatekeeperDlg::OnHelpCommand() {
    HtmlHelpA(nullptr, g_helpPath.c_str(), HH_DISPLAY_TOC, 0);
}

void CDuedatekeeperDlg::OnOptionsCommand() {
    OptionsDlg options;
    options.DoModal();
}

void CDuedatekeeperDlg::OnSysCommand(UINT id) {
    if ((id & 0xFFF0) == ID_SYS_ABOUT) {
        CAboutDlg about;
        about.DoModal();
    } else if (id == SC_MINIMIZE) {
        OnAway(AwayEvent::Minimise);
    } else {
        CDialogEx::OnSysCommand(id);
    }
}
