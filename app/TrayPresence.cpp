#include "app/TrayPresence.h"

#include <string>

#include "app/TrayIconImage.h"
#include "platform/TrayIcon.h"
#include "platform/WinApp.h"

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
        data.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP | NIF_ATTENTION;
        data.uCallbackMessage = WM_TRAYNOTIFY;
        data.hIcon = TrayIconImage(m_icon, standing->Mark());
        data.szTip = std::string(AfxGetAppName()).substr(0, kTrayTipLength);
        if (standing->NeedsAttention()) data.szTip += "\n" + standing->Text();
        data.needsAttention = standing->NeedsAttention();
    }
    return data;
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
