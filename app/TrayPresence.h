// The program's icon in the notification area: a picture marked by how the
// cards stand (and a plainer one to see at a glance while a card needs
// attention), a tip that lists the cards needing attention, the attention
// state, a menu to open the window or end the program, and presses and
// notices that arrive as WM_TRAYNOTIFY at the owner window.
#pragma once

#include <wx/iconbndl.h>

#include "platform/TrayIcon.h"
#include "platform/WinTypes.h"
#include "rules/CardsStanding.h"

class CWnd;

// The notification-area icon's message to its window, and its ID.
inline constexpr UINT WM_TRAYNOTIFY = 339;
inline constexpr UINT TRAY_ICON_ID = 1;

class TrayPresence {
public:
    TrayPresence(CWnd* owner, const wxIconBundle& icon) : m_owner(owner), m_icon(icon) {}
    // The icon goes with its presence, without a message to the window.
    ~TrayPresence();
    TrayPresence(const TrayPresence&) = delete;
    TrayPresence& operator=(const TrayPresence&) = delete;

    // Each is false when the desktop refused.
    bool Add(const CardsStanding& standing);
    bool Update(const CardsStanding& standing);
    bool Remove();
    // Whether the icon is on the screen now (see NIN_ICONSHOWN).
    bool IsShown() const;
    // Whether a host is still to say if it shows the icon.
    bool IsWaiting() const;

private:
    NOTIFYICONDATA Request(const CardsStanding* standing) const;

    CWnd* m_owner;
    wxIconBundle m_icon;
};
