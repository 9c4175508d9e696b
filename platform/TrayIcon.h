// The notification-area icon (Shell_NotifyIconA). A press on the icon reaches
// its window as the private message uCallbackMessage, with the icon's ID as
// first and the mouse event (WM_LBUTTONDOWN, WM_RBUTTONDOWN, ...) as second
// parameter, through CWnd::SendMessage. The icon's menu (the host's own, or
// a popup on a right press) sends the chosen entry's command to the window as
// a button or menu command would.
//
// Which icon: a StatusNotifierItem while a tray host shows it (the trays of
// today's desktops), else an XEmbed icon when the X11 display has a system
// tray, else none. The icon follows the desktop: when the host drops the
// item or goes, the XEmbed icon takes over where it can, and the item comes
// back when a host shows it again; a tray that starts later, at any time,
// gets the icon. The window hears of each change with the notices
// NIN_ICONSHOWN and NIN_ICONGONE as second parameter.
#pragma once

#include <wx/iconbndl.h>

#include <string>
#include <vector>

#include "platform/WinTypes.h"

class CWnd;

inline constexpr UINT NIM_ADD = 0x0;
inline constexpr UINT NIM_MODIFY = 0x1;
inline constexpr UINT NIM_DELETE = 0x2;

inline constexpr UINT NIF_MESSAGE = 0x1;
inline constexpr UINT NIF_ICON = 0x2;
inline constexpr UINT NIF_TIP = 0x4;
// needsAttention is set (the program's own flag: Windows has no such state).
inline constexpr UINT NIF_ATTENTION = 0x100;
// menu is set (the program's own flag).
inline constexpr UINT NIF_MENU = 0x200;

// The program's own notices to the window: the icon is on the screen now, or
// no longer is (no host shows it and no tray takes it).
inline constexpr LPARAM NIN_ICONSHOWN = WM_USER + 0x50;
inline constexpr LPARAM NIN_ICONGONE = WM_USER + 0x51;

struct TrayMenuEntry {
    // The command the window gets when the entry is chosen.
    UINT command = 0;
    std::string text;

    bool operator==(const TrayMenuEntry&) const = default;
};

struct NOTIFYICONDATA {
    CWnd* hWnd = nullptr;  // the window that gets the callback message
    UINT uID = 0;
    UINT uFlags = 0;
    UINT uCallbackMessage = 0;
    wxIconBundle hIcon;
    // With NIF_ICON: the picture while the icon needs attention (none: hIcon),
    // and the name of hIcon's picture in the icon theme when it has one
    // (hosts then draw the themed icon by name).
    wxIconBundle hAttentionIcon;
    std::string iconName;
    // Its first line is the title; further lines follow it in the tooltip.
    std::string szTip;
    // Desktops that can show it give the icon a "needs attention" state.
    bool needsAttention = false;
    std::vector<TrayMenuEntry> menu;
};

// NIM_ADD shows the icon of (hWnd, uID); NIM_MODIFY changes what uFlags
// names of an added icon; NIM_DELETE removes it. Adding fails when no
// notification area runs now (no watcher on the session bus, no XEmbed
// tray), yet the icon is kept: it shows (NIN_ICONSHOWN) when a notification
// area comes, until it is removed. Adding succeeds while a watcher or tray
// is still to say whether it shows the icon, and NIN_ICONSHOWN or
// NIN_ICONGONE follows. Modifying and removing fail for an icon never added.
bool Shell_NotifyIcon(UINT message, const NOTIFYICONDATA* data);

// Whether the icon of (owner, id) is on the screen now: a host lists the item,
// or the XEmbed icon is docked.
bool IsTrayIconShown(const CWnd* owner, UINT id);
// Whether the icon of (owner, id) was added and a watcher or an XEmbed tray
// is still to say whether it shows it.
bool IsTrayIconWaiting(const CWnd* owner, UINT id);

// Whether an XEmbed notification area runs on the display now.
bool IsNotificationAreaAvailable();

// Removes every icon of owner (all icons for null) without a message; for
// an icon's owner that goes away and for the process's end.
void RemoveTrayIconsOf(const CWnd* owner);
