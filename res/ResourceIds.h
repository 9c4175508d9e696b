// The resource IDs: dialog templates, their controls, the icon and strings.
// Plain numbers with no window system, so that the window-free input checks
// name the same controls as the templates.
#pragma once

// Dialog templates.
inline constexpr unsigned IDD_ABOUTBOX = 100;
inline constexpr unsigned IDD_DUEDATEKEEPER_DIALOG = 102;
inline constexpr unsigned IDD_EDIT_CONFIG = 103;
inline constexpr unsigned IDD_ADD_EDIT = 134;
inline constexpr unsigned IDD_OPTIONS = 141;

// Help topics by context number (the [MAP] of res/help/Duedatekeeper.hhp).
inline constexpr unsigned IDH_EDITING_CARDS = 1040;  // the card list editor and card editor
inline constexpr unsigned IDH_OPTIONS = 1050;

// The application icon.
inline constexpr unsigned IDR_MAINFRAME = 128;

// Strings.
inline constexpr unsigned IDS_ABOUTBOX = 101;  // "&About Duedatekeeper..."
// At start: changes an earlier run kept ("%1": the settings file, "%2": the
// list of what applying them changes).
inline constexpr unsigned IDS_RECOVERED_CHANGES = 102;
// At start: a settings file that cannot be saved ("%1": the file, "%2": why).
inline constexpr unsigned IDS_SETTINGS_NOT_WRITABLE = 103;
// At start: the one-copy guard could not be taken ("%1": the file, "%2": why).
inline constexpr unsigned IDS_NO_COPY_GUARD = 104;
// After a check: changes that cannot be saved now ("%1": the file, "%2": why).
inline constexpr unsigned IDS_UNSAVEABLE_NOTICE = 105;
// The notification-area icon's menu.
inline constexpr unsigned IDS_TRAY_OPEN = 106;  // "Open Duedatekeeper"
inline constexpr unsigned IDS_TRAY_EXIT = 107;  // "Exit"
// At start: a recovery file that cannot be read, moved aside ("%1": the file,
// "%2": why, "%3": where it is now) or not ("%3": why not).
inline constexpr unsigned IDS_RECOVERY_MOVED_ASIDE = 108;
inline constexpr unsigned IDS_RECOVERY_NOT_MOVED = 109;

// Commands of the notification-area icon's menu (its Exit is the Exit
// button's command, IDOK).
inline constexpr unsigned ID_TRAY_OPEN = 32771;

// Controls of the templates.
inline constexpr int IDC_ADD_EDIT = 1000;     // 102 "Add / Edit"
inline constexpr int IDC_MAIN_HELP = 1001;    // 102 "Help"
inline constexpr int IDC_CARD_LIST = 1002;    // 103 list box
inline constexpr int IDC_ADD_CARD = 1003;     // 103 "Add new card"
inline constexpr int IDC_EDIT_CARD = 1004;    // 103 "Edit card"
inline constexpr int IDC_MOVE_UP = 1005;      // 103 "Move up"
inline constexpr int IDC_MOVE_DOWN = 1006;    // 103 "Move down"
inline constexpr int IDC_DELETE_CARD = 1007;  // 103 "Delete card"
inline constexpr int IDC_DESCRIPTION = 1008;  // 134 edits
inline constexpr int IDC_CLOSING_DAY = 1009;
inline constexpr int IDC_DUE_DAY = 1010;
inline constexpr int IDC_LAST_PAID = 1011;
inline constexpr int IDC_LAST_PAID_LABEL = 1012;
inline constexpr int IDC_DESCRIPTION_LIMIT = 1013;  // 134 note under the description
inline constexpr int IDC_OPTIONS = 1015;            // 102 "Options"
inline constexpr int IDC_RUN_ONCE = 1016;           // 141 radio buttons
inline constexpr int IDC_RUN_DAILY = 1017;
inline constexpr int IDC_OPTIONS_HELP = 1018;  // 141 "Help"
