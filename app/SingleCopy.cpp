#include "app/SingleCopy.h"

#include "app/CDuedatekeeperDlg.h"
#include "desktop/SingleInstance.h"
#include "platform/WinApp.h"
#include "platform/Wnd.h"

bool BecomeTheOnlyCopyInThisFolder() {
    return ClaimFolderForThisCopy(".", [] {
        CWnd* main = AfxGetMainWnd();
        if (!main || !main->IsWindow()) return;
        main->SendMessage(WM_TRAYNOTIFY, TRAY_ICON_ID, WM_LBUTTONDOWN);
        // Without a tray icon the window may be minimised rather than hidden.
        if (main->IsIconic()) main->ShowWindow(SW_RESTORE);
    });
}
