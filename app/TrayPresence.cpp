#include "app/TrayPresence.h"

#include <string>

#include "app/TrayIconImage.h"
#include "platform/ResourceLookup.h"
#include "platform/TrayIcon.h"
#include "platform/WinApp.h"
#include "res/ResourceIds.h"

namespace {

// The tip of the notification-area icon holds at most 64 characters.
constexpr size_t kTrayTipLength = 64;

}  // namespace

// With a standing: the whole request of an add or an update; without: the
// icon named only, as its removal needs.
NOTIFYICONDATA TrayPresence::Request(const CardsStanding* standing) const {
    NOTIFYICONDATA data;
    data.hWnd = m_owner;
    data.uID = TRAY_ICON_ID;
    if (standing) {
        data.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP | NIF_ATTENTION | NIF_MENU;
        data.uCallbackMessage = WM_TRAYNOTIFY;
        const CardsMark mark = standing->Mark();
        data.hIcon = TrayIconImage(m_icon, mark);
        data.hAttentionIcon = TrayAttentionImage(m_icon, mark);
        // The unmarked picture is the installed application icon.
        if (mark == CardsMark::None) data.iconName = LoadDesktopIdResource();
        data.menu = {{ID_TRAY_OPEN, LoadStringResource(IDS_TRAY_OPEN)},
                     {IDOK, LoadStringResource(IDS_TRAY_EXIT)}};
        data.szTip = std::string(AfxGetAppName()).substr(0, kTrayTipLength);
        if (standing->NeedsAttention()) data.szTip += "\n" + standing->Text();
        data.needsAttention = standing->NeedsAttention();
    }
    return data;
}

TrayPresence::~TrayPresence() {
    RemoveTrayIconsOf(m_owner);
}

bool TrayPresence::Add(const CardsStanding& standing) {
    const NOTIFYICONDATA data = Request(&standing);
    return Shell_NotifyIcon(NIM_ADD, &data);
}

bool TrayPresence::Update(const CardsStanding& standing) {
    const NOTIFYICONDATA data = Request(&standing);
    return Shell_NotifyIcon(NIM_MODIFY, &data);
}

bool TrayPresence::Remove() {
    const NOTIFYICONDATA data = Request(nullptr);
    return Shell_NotifyIcon(NIM_DELETE, &data);
}

bool TrayPresence::IsWaiting() const {
    return IsTrayIconWaiting(m_owner, TRAY_ICON_ID);
}

bool TrayPresence::IsShown() const {
    return IsTrayIconShown(m_owner, TRAY_ICON_ID);
}
