#include "app/CDuedatekeeperDlg.h"

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>

#include "app/CardListSettings.h"
#include "app/CommandLine.h"
#include "app/DailyCheck.h"
#include "app/HelpPath.h"
#include "app/PanelGrid.h"
#include "cards/CCardInfo.h"
#include "cards/Clock.h"
#include "dialogs/CAboutDlg.h"
#include "dialogs/EditConfig.h"
#include "dialogs/OptionsDlg.h"
#include "platform/HtmlHelp.h"
#include "platform/MessageBox.h"
#include "platform/ModalLoop.h"
#include "platform/TrayIcon.h"
#include "platform/WinApp.h"
#include "res/Resources.h"
#include "settings/IniAccess.h"
#include "settings/IniFile.h"

bool g_firstLayout = true;

namespace {

// The tip of the notification-area icon holds at most 64 characters.
constexpr size_t kTrayTipLength = 64;

WINDOWPLACEMENT PlacementOf(const CWnd& window) {
    WINDOWPLACEMENT placement;
    window.GetWindowPlacement(&placement);
    return placement;
}

GridRect ToGridRect(const CRect& rect) {
    return {rect.left, rect.top, rect.right, rect.bottom};
}

CRect ToRect(const GridRect& rect) {
    return {rect.left, rect.top, rect.right, rect.bottom};
}

std::string UnsavedSettingsMessage() {
    std::error_code ignored;
    const std::filesystem::path file =
        std::filesystem::absolute(theIniFile.Path(), ignored).lexically_normal();
    std::string reason = theIniFile.LastWriteError();
    if (reason.empty()) reason = "unknown error";
    return "Your changes could not be saved to\n" + file.string() + "\n(" + reason +
           ").\n\nRetry to try again, or Cancel to keep the program open.";
}

NOTIFYICONDATA TrayIconRequest(CDuedatekeeperDlg* dialog, bool add) {
    NOTIFYICONDATA data;
    data.hWnd = dialog;
    data.uID = TRAY_ICON_ID;
    if (add) {
        data.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
        data.uCallbackMessage = WM_TRAYNOTIFY;
        data.hIcon = dialog->m_icon;
        data.szTip = std::string(AfxGetAppName()).substr(0, kTrayTipLength);
    }
    return data;
}

}  // namespace

const MessageMapEntry<CDuedatekeeperDlg> CDuedatekeeperDlg::kMessageMap[] = {
    MessageEntry(WM_TRAYNOTIFY, &CDuedatekeeperDlg::OnTrayNotify),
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
    g_runType = ReadIniInt(INI_SECTION_SUMMARY, INI_KEY_RUNTYPE, DEFAULT_RUNTYPE);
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

    if (g_runType == RUNTYPE_DAILY) AddTrayIcon();
    m_panelFont = m_exitButton.GetFont();
    MeasureLayout();
    AfterCheck(LayoutCards());
    if (g_runType == RUNTYPE_DAILY) NotifyAttention(false);
    return false;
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
    input.metrics = {m_margin, m_buttonBandHeight, m_buttonRowWidth, m_frameWidth, m_frameHeight};
    input.cardCount = m_cardCount = ReadCardCount();
    const CRect screen = GetDesktopWindowRect();
    input.screenRight = screen.right;
    input.screenBottom = screen.bottom;
    WINDOWPLACEMENT placement = PlacementOf(*this);
    input.window = ToGridRect(placement.rcNormalPosition);
    input.firstLayout = g_firstLayout;
    if (g_firstLayout) {
        g_firstLayout = false;
        input.storedX = ReadIniInt(INI_SECTION_SUMMARY, INI_KEY_X, -1);
        input.storedY = ReadIniInt(INI_SECTION_SUMMARY, INI_KEY_Y, -1);
    }
    input.addEditLeft = PlacementOf(m_addEditButton).rcNormalPosition.left;
    const GridLayout layout = ComputeGridLayout(input);
    m_cardAreaHeight = layout.cardAreaHeight;

    placement.rcNormalPosition = ToRect(layout.window);
    SetWindowPlacement(&placement);

    // The button row is centred under the grid and keeps the gap below it
    // that the template gives it. (Measured from the window's outer height
    // instead, the row would cover the last row of panels wherever the frame
    // is thinner than on Windows, as without a window manager.)
    CRect client;
    GetClientRect(&client);
    const int32_t shift = ButtonRowShift(client.Width(), m_buttonRowWidth, input.addEditLeft);
    const int32_t bottom = layout.cardAreaHeight + m_buttonBandHeight - m_buttonBottomGap;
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

    bool needsAttention = false;
    for (int32_t slot = 0; slot < m_cardCount; ++slot) {
        auto* card = new CCardInfo(this, ReadCardSlotId(slot),
                                   static_cast<unsigned>(PanelFirstControlId(slot)), m_panelFont);
        m_cards[slot] = card;
        card->Load();
        const GridPoint origin = PanelOrigin(slot, layout.columns, m_margin);
        card->CreateControls({origin.x, origin.y});
        if (card->Evaluate()) needsAttention = true;
    }
    return needsAttention;
}

void CDuedatekeeperDlg::AfterCheck(bool needsAttention) {
    if (m_cardCount <= 0) {
        if (MessageBox(NO_CARDS_QUESTION, NO_CARDS_CAPTION, MB_YESNO) == IDYES) OnAddEdit();
        ScheduleNextCheck();
        return;
    }
    if (needsAttention) {
        ScheduleNextCheck();
        return;
    }
    if (g_runType == RUNTYPE_ONCE) {
        if (!g_stayOpen) PostQuitMessage(0);
        return;
    }
    if (g_runType == RUNTYPE_DAILY) {
        if (m_trayIcon) {
            SetTimer(TIMER_HIDE, 1);
        } else {
            ShowWindow(SW_MINIMIZE);
        }
    }
    ScheduleNextCheck();
}

void CDuedatekeeperDlg::ScheduleNextCheck() {
    const DailyCheckTime next = NextDailyCheck(CurrentTime());
    KillTimer(TIMER_DAILY);
    // On the wall clock: a machine asleep at 02:00 checks as soon as it
    // wakes, and a clock or zone change moves the check with it.
    SetWallClockTimer(TIMER_DAILY, next.target);
}

void CDuedatekeeperDlg::OnTimer(UINT_PTR id) {
    if (id == TIMER_HIDE) {
        ShowWindow(SW_HIDE);
        KillTimer(TIMER_HIDE);
        return;
    }
    const bool wasShown = IsWindowVisible() && !IsIconic();
    bool needsAttention = false;
    for (int32_t slot = 0; slot < m_cardCount; ++slot) {
        if (m_cards[slot] && m_cards[slot]->Evaluate()) needsAttention = true;
    }
    if (needsAttention) {
        ShowWindow(SW_SHOWNORMAL);
    } else if (m_trayIcon) {
        ShowWindow(SW_HIDE);
    } else {
        ShowWindow(SW_MINIMIZE);
    }
    NotifyAttention(wasShown);
    ScheduleNextCheck();
}

CardsStanding CDuedatekeeperDlg::Standing() const {
    CardsStanding standing;
    for (int32_t slot = 0; slot < m_cardCount; ++slot) {
        if (m_cards[slot])
            AddToStanding(standing, m_cards[slot]->m_description, m_cards[slot]->m_evaluation);
    }
    return standing;
}

void CDuedatekeeperDlg::NotifyAttention(bool windowWasShown) {
    const CardsStanding standing = Standing();
    const int64_t now = CurrentTime();
    if (!ShouldNotify(m_lastNotice, standing, windowWasShown, now)) return;
    m_lastNotice = NoticeSent(standing, now);
    m_notification.Show(NOTIFICATION_TITLE, standing.Text(), m_icon);
}

void CDuedatekeeperDlg::AddTrayIcon() {
    m_trayIcon = true;
    const NOTIFYICONDATA data = TrayIconRequest(this, true);
    if (!Shell_NotifyIcon(NIM_ADD, &data)) {
        // Without an icon nothing could bring a hidden window back: the
        // window is minimised instead of hidden from now on.
        m_trayIcon = false;
        MessageBox(TRAY_ICON_FAILED, nullptr, MB_OK);
    }
}

void CDuedatekeeperDlg::RemoveTrayIcon() {
    if (!m_trayIcon) return;
    m_trayIcon = false;
    const NOTIFYICONDATA data = TrayIconRequest(this, false);
    if (!Shell_NotifyIcon(NIM_DELETE, &data)) MessageBox(TRAY_ICON_FAILED, nullptr, MB_OK);
}

LRESULT CDuedatekeeperDlg::OnTrayNotify(WPARAM /*wParam*/, LPARAM lParam) {
    if (lParam == WM_LBUTTONDOWN || lParam == WM_RBUTTONDOWN) {
        ShowWindow(SW_SHOW);
        SetForegroundWindow();
    }
    return 1;
}

void CDuedatekeeperDlg::OnMarkPaid(UINT id) {
    const int32_t slot = SlotOfMarkPaidControl(static_cast<int32_t>(id));
    if (slot < 0 || slot >= m_cardCount || !m_cards[slot]) return;
    m_changed = true;
    m_cards[slot]->MarkPaid();
}

void CDuedatekeeperDlg::OnAddEdit() {
    int count = m_cardCount;
    CCardInfo* working[MAX_CARDS] = {};
    std::copy(m_cards, m_cards + m_cardCount, working);
    bool changed = false;
    EditConfig editor(this, &count, working, &changed, m_panelFont);
    const INT_PTR result = editor.DoModal();
    if (!changed) return;

    const std::set<CCardInfo*> ownCards(m_cards, m_cards + m_cardCount);
    if (result == IDABORT_BY_QUIT) {
        // The program is ending: edits never confirmed with OK are not
        // applied, and the cards made for them go.
        for (int slot = 0; slot < count; ++slot) {
            if (!ownCards.count(working[slot])) delete working[slot];
        }
        return;
    }

    m_changed = true;
    SaveCardList(working, count);
    for (int slot = 0; slot < count; ++slot) {
        if (!ownCards.count(working[slot])) delete working[slot];
    }
    DeleteCards();
    LayoutCards();
}

bool CDuedatekeeperDlg::SaveSettingsForExit() {
    while (!theIniFile.Flush()) {
        // Nothing is lost: what could not be written stays in memory.
        if (MessageBox(UnsavedSettingsMessage(), nullptr, MB_RETRYCANCEL | MB_ICONWARNING) !=
            IDRETRY) {
            return false;
        }
    }
    return true;
}

void CDuedatekeeperDlg::OnExitCommand() {
    if (g_runType == RUNTYPE_DAILY &&
        MessageBox(EXIT_QUESTION, CONFIRM_CAPTION, MB_YESNO | MB_ICONQUESTION) != IDYES) {
        return;
    }
    const CRect window = PlacementOf(*this).rcNormalPosition;
    WriteIniInt(INI_SECTION_SUMMARY, INI_KEY_X, window.left);
    WriteIniInt(INI_SECTION_SUMMARY, INI_KEY_Y, window.top);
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
    } else if (id == SC_MINIMIZE && m_trayIcon) {
        ShowWindow(SW_HIDE);
    } else {
        CDialogEx::OnSysCommand(id);
    }
}
