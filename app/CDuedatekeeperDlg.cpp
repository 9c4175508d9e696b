#include "app/CDuedatekeeperDlg.h"

#include <algorithm>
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
#include "platform/IconPixmaps.h"
#include "platform/MessageBox.h"
#include "platform/ModalLoop.h"
#include "platform/WinApp.h"
#include "platform/WindowPosition.h"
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

bool g_firstLayout = true;

namespace {

// Above the line that counts the cards out of sight.
constexpr int32_t kNoteGap = 4;

// The program's icon at the size a notification shows it.
ArgbPixmap NotificationImage(const wxIconBundle& icon) {
    const std::vector<ArgbPixmap> image = IconPixmaps(icon, {48});
    return image.empty() ? ArgbPixmap{} : image.front();
}

WINDOWPLACEMENT PlacementOf(const CWnd& window) {
    WINDOWPLACEMENT placement;
    window.GetWindowPlacement(&placement);
    return placement;
}

}  // namespace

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
    for (int32_t slot = 0; slot < m_cardCount; ++slot) {
        delete m_cards[slot];
        m_cards[slot] = nullptr;
    }
    m_cardCount = 0;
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

    m_lastNotice = ReadNoticeRecord(m_noticeFile.Read());
    if (g_runType == RUNTYPE_DAILY) AddTrayIcon();
    m_panelFont = m_exitButton.GetFont();
    WarnIfSettingsUnusable(this);
    MeasureLayout();
    const bool needsAttention = LayoutCards();
    WarnIfDaysOutOfRange();
    UpdateTrayIcon();
    AfterCheck(needsAttention);
    // A start shows the window itself when a card needs attention.
    if (g_runType == RUNTYPE_DAILY) NotifyAttention(false);
    return false;
}

void CDuedatekeeperDlg::WarnIfDaysOutOfRange() {
    const std::vector<const CardRecord*> cards(m_cards, m_cards + m_cardCount);
    if (const std::optional<std::string> notice = DaysOutOfRangeNotice(cards)) {
        MessageBox(*notice, nullptr, MB_OK | MB_ICONWARNING);
    }
}

void CDuedatekeeperDlg::MeasureLayout() {
    const CRect window = PlacementOf(*this).rcNormalPosition;
    CRect client;
    GetClientRect(&client);
    const CRect addEdit = PlacementOf(m_addEditButton).rcNormalPosition;
    const CRect help = PlacementOf(m_helpButton).rcNormalPosition;
    m_margin = addEdit.left;
    m_buttonBandHeight = client.Height() - addEdit.top;
    m_buttonRowWidth = help.right - addEdit.left;
    m_frameWidth = window.Width() - client.Width();
    m_frameHeight = window.Height() - client.Height();
    m_buttonBottomGap = client.Height() - addEdit.bottom;
}

bool CDuedatekeeperDlg::LayoutCards() {
    GridInput input;
    input.metrics = {m_margin,     m_buttonBandHeight, m_buttonRowWidth,
                     m_frameWidth, m_frameHeight,      m_buttonBottomGap};
    const std::vector<int32_t> ids = ReadCardIds();
    input.cardCount = m_cardCount = static_cast<int32_t>(ids.size());
    const CRect screen = GetDesktopWindowRect();
    input.screenRight = screen.right;
    input.screenBottom = screen.bottom;
    WINDOWPLACEMENT placement = PlacementOf(*this);
    input.window = placement.rcNormalPosition;
    input.firstLayout = g_firstLayout;
    if (g_firstLayout) {
        g_firstLayout = false;
        input.storedX = ReadIniInt(WINDOW_X_SETTING);
        input.storedY = ReadIniInt(WINDOW_Y_SETTING);
    }
    input.addEditLeft = PlacementOf(m_addEditButton).rcNormalPosition.left;
    input.scrollBarWidth = GetVerticalScrollBarWidth();
    // One line of the buttons' font with a little room above it.
    input.noteHeight = LineHeightOf(m_panelFont) + kNoteGap;
    const GridLayout layout = ComputeGridLayout(input);
    m_cardAreaHeight = layout.cardAreaHeight;
    m_columns = layout.columns;
    m_visibleCardAreaHeight = layout.visibleCardAreaHeight;

    placement.rcNormalPosition = layout.window;
    SetWindowPlacement(&placement);

    // The button row is centred under the grid, keeping its gap to the bottom.
    const int32_t shift = layout.buttonShift;
    const int32_t bottom = layout.buttonBottom;
    for (CButton* button :
         {&m_addEditButton, &m_exitButton, &m_cancelButton, &m_optionsButton, &m_helpButton}) {
        WINDOWPLACEMENT buttonPlacement = PlacementOf(*button);
        CRect& rect = buttonPlacement.rcNormalPosition;
        const int height = rect.Height();
        rect.left += shift;
        rect.right += shift;
        rect.bottom = bottom;
        rect.top = bottom - height;
        button->SetWindowPlacement(&buttonPlacement);
    }

    // The earlier layout's panels are gone; so goes the area that held them.
    m_cardArea.SetScrollHandler(nullptr);
    m_cardArea.DestroyWindow();
    m_outOfSightNote.DestroyWindow();
    CWnd* panelParent = this;
    if (layout.scrolled) {
        m_cardArea.Create({0, 0, layout.clientWidth, layout.visibleCardAreaHeight}, this,
                          layout.cardAreaHeight);
        m_cardArea.SetScrollHandler([this] { ShowCardsOutOfSight(); });
        const int32_t top = layout.visibleCardAreaHeight;
        m_outOfSightNote.Create(
            {}, WS_CHILD | WS_VISIBLE | SS_LEFT,
            {m_margin, top + kNoteGap, layout.clientWidth - m_margin, top + layout.noteHeight},
            this, IDC_STATIC);
        m_outOfSightNote.SetFont(m_panelFont);
        panelParent = &m_cardArea;
    }
    for (int32_t slot = 0; slot < m_cardCount; ++slot) {
        auto* card = new CCardInfo(panelParent, ids[slot],
                                   static_cast<unsigned>(PanelFirstControlId(slot)), m_panelFont);
        m_cards[slot] = card;
        card->Load();
        const Point origin = PanelOrigin(slot, layout.columns, m_margin);
        card->CreateControls({origin.x, origin.y});
    }
    // Tab reaches the cards before the button row, in reading order.
    constexpr UINT kOrderOnly = SWP_NOMOVE | SWP_NOSIZE;
    for (int32_t slot = m_cardCount - 1; slot >= 0; --slot) {
        m_cards[slot]->m_markPaidButton.SetWindowPos(&wndTop, 0, 0, 0, 0, kOrderOnly);
    }
    if (layout.scrolled) m_cardArea.SetWindowPos(&wndTop, 0, 0, 0, 0, kOrderOnly);
    ShowCardsOutOfSight();
    return EvaluateCards();
}

bool CDuedatekeeperDlg::EvaluateCards() {
    bool needsAttention = false;
    for (int32_t slot = 0; slot < m_cardCount; ++slot) {
        if (m_cards[slot] && m_cards[slot]->Evaluate()) needsAttention = true;
    }
    ShowAttentionToReader();
    return needsAttention;
}

void CDuedatekeeperDlg::ShowAttentionToReader() {
    // The window's own area holds the focus while no control has it (Enter
    // is Exit then), so a reader says its name with the window's title, and
    // says it again when it changes.
    SetAccessibleName(Standing().Summary());
}

void CDuedatekeeperDlg::ShowCardsOutOfSight() {
    if (!m_outOfSightNote.IsWindow()) return;
    m_outOfSightNote.SetWindowText(OutOfSightNote(PanelsOutOfSight(
        m_cardCount, m_columns, m_margin, m_cardArea.GetScrollTop(), m_visibleCardAreaHeight)));
}

void CDuedatekeeperDlg::AfterCheck(bool needsAttention) {
    switch (DecideStartup(g_runType, m_cardCount, needsAttention, g_stayOpen)) {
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
    const WindowAction action = DecideWindowAfterCheck(needsAttention, IconOnScreen());
    if (action == WindowAction::Show) {
        ApplyWindowAction(action);
    } else {
        PutAway();
    }
    NotifyAttention(wasAway);
    NotifyIfUnsaveable();
    ScheduleNextCheck();
}

void CDuedatekeeperDlg::NotifyIfUnsaveable() {
    if (!m_changed) return;
    const std::optional<std::string> text = UnsaveableSettingsNotice();
    if (!text) return;
    m_unsaveableNotice = *text;
    m_saveNotification.Show(NOTIFICATION_TITLE, *text, NotificationImage(m_icon));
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

bool CDuedatekeeperDlg::IconOnScreen() const {
    return m_trayIcon && m_tray.IsShown();
}

void CDuedatekeeperDlg::PutAway() {
    // The window stays as it is until the host says whether it shows the
    // icon (a moment; a second for some), and while the start waits for a
    // notification area.
    if (m_trayIcon && (m_tray.IsWaiting() || m_waitingForTray)) {
        m_hideWhenIconShows = true;
        return;
    }
    const WindowAction action = DecideWindowPutAway(IconOnScreen());
    // An icon a host has yet to show (or shows no longer) may still come:
    // the window, minimised meanwhile, hides once it does.
    m_hideWhenIconShows = m_trayIcon && action == WindowAction::Minimise;
    ApplyWindowAction(action);
}

void CDuedatekeeperDlg::BringBack(const std::string& startupId) {
    m_hideWhenIconShows = false;
    ShowWindow(SW_SHOWNORMAL);
    SetForegroundWindow(startupId);
    // The user has the window: a notification would only cover it.
    m_notification.Withdraw();
}

void CDuedatekeeperDlg::OnTrayOpen() {
    BringBack();
}

void CDuedatekeeperDlg::OnDestroy() {
    m_dailyTimer.Disarm();
    m_notification.Withdraw();
}

CardsStanding CDuedatekeeperDlg::Standing() const {
    CardsStanding standing;
    for (int32_t slot = 0; slot < m_cardCount; ++slot) {
        if (m_cards[slot])
            AddToStanding(standing, m_cards[slot]->m_description, m_cards[slot]->m_evaluation);
    }
    return standing;
}

void CDuedatekeeperDlg::NotifyAttention(bool windowWasAway) {
    const CardsStanding standing = Standing();
    const int64_t now = CurrentTime();
    switch (NoticeAfterCheck(m_lastNotice, standing, windowWasAway, now)) {
        case NoticeStep::Keep:
            return;
        case NoticeStep::Withdraw:
            m_notification.Withdraw();
            return;
        case NoticeStep::Send:
            break;
    }
    m_lastNotice = NoticeSent(standing, now);
    m_noticeFile.Write(NoticeRecord(m_lastNotice));
    m_notification.Show(NOTIFICATION_TITLE, standing.Text(), NotificationImage(m_icon));
}

void CDuedatekeeperDlg::WithdrawPaidNotice() {
    if (NoticeAfterPayment(m_lastNotice, Standing()) == NoticeStep::Withdraw)
        m_notification.Withdraw();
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
    MessageBox(std::string(TRAY_ICON_FAILED) + "\n" + TRAY_ICON_LATER, nullptr, MB_OK);
    // Without an icon nothing could bring a hidden window back: a window
    // put away meanwhile is minimised until an icon shows.
    if (m_hideWhenIconShows) PutAway();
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
    if (lParam == NIN_ICONSHOWN && m_hideWhenIconShows) {
        m_hideWhenIconShows = false;
        ApplyWindowAction(WindowAction::Hide);
    }
    // The icon went with the window hidden: nothing on the screen would
    // bring it back, so it goes where a window without an icon goes.
    if (lParam == NIN_ICONGONE && (!IsWindowVisible() || m_hideWhenIconShows)) PutAway();
    return 1;
}

void CDuedatekeeperDlg::OnMarkPaid(UINT id) {
    const int32_t slot = SlotOfMarkPaidControl(static_cast<int32_t>(id));
    if (slot < 0 || slot >= m_cardCount || !m_cards[slot]) return;
    m_changed = true;
    m_cards[slot]->MarkPaid();
    KeepSessionChanges(theIniFile);
    ShowAttentionToReader();
    UpdateTrayIcon();
    WithdrawPaidNotice();
}

void CDuedatekeeperDlg::OnAddEdit() {
    int count = m_cardCount;
    CCardInfo* working[MAX_CARDS] = {};
    std::copy(m_cards, m_cards + m_cardCount, working);
    bool changed = false;
    EditConfig editor(this, &count, working, &changed, m_panelFont);
    const INT_PTR result = editor.DoModal();
    if (!changed) return;

    // The program is ending: edits never confirmed with OK are not applied.
    const bool apply = result != IDABORT_BY_QUIT;
    if (apply) {
        m_changed = true;
        SaveCardList(working, count);
        KeepSessionChanges(theIniFile);
    }
    // The cards Add made go either way; applied, they are read back below.
    ReleaseAddedCards(working, count, m_cards, m_cardCount);
    if (!apply) return;
    DeleteCards();
    LayoutCards();
    UpdateTrayIcon();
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
    } else if (id == SC_MINIMIZE && DecideWindowPutAway(IconOnScreen()) == WindowAction::Hide) {
        ApplyWindowAction(WindowAction::Hide);
    } else {
        CDialogEx::OnSysCommand(id);
    }
}
