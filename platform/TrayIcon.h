// The notification-area icon (Shell_NotifyIconA). A press on the icon reaches
// its window as the private message uCallbackMessage, with the icon's ID as
// first and the mouse event (WM_LBUTTONDOWN, WM_RBUTTONDOWN, ...) as second
// parameter, through CWnd::SendMessage. The icon has no menu of its own.
//
// Which icon: a StatusNotifierItem when a StatusNotifierWatcher runs on the
// session bus (the trays of today's desktops), else an XEmbed icon when the
// X11 display has a system tray, else none (adding fails).
#pragma once

#include <wx/iconbndl.h>

#include <string>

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

struct NOTIFYICONDATA {
    CWnd* hWnd = nullptr;  // the window that gets the callback message
    UINT uID = 0;
    UINT uFlags = 0;
    UINT uCallbackMessage = 0;
    wxIconBundle hIcon;
    // Its first line is the title; further lines follow it in the tooltip.
    std::string szTip;
    // Desktops that can show it give the icon a "needs attention" state.
    bool needsAttention = false;
};

// NIM_ADD shows the icon of (hWnd, uID); NIM_MODIFY changes what uFlags
// names of a shown icon; NIM_DELETE removes it. Success only when the icon
// really is shown (or changed or removed): adding fails when no notification
// area runs, modifying and removing fail for an icon that is not there.
bool Shell_NotifyIcon(UINT message, const NOTIFYICONDATA* data);

// Whether an XEmbed notification area runs on the display now.
bool IsNotificationAreaAvailable();

// Removes every icon of owner (all icons for null) without a message; for
// windows that go away and for the process's end.
void RemoveTrayIconsOf(const CWnd* owner);
