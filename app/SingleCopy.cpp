#include "app/SingleCopy.h"

#include "app/CDuedatekeeperDlg.h"
#include "desktop/SingleInstance.h"
#include "platform/WinApp.h"

bool BecomeTheOnlyCopyInThisFolder() {
    return ClaimFolderForThisCopy(".", [] {
        auto* main = dynamic_cast<CDuedatekeeperDlg*>(AfxGetMainWnd());
        if (main && main->IsWindow()) main->BringBack();
    });
}
