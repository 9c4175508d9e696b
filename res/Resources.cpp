#include "res/Resources.h"

#include "res/icon/ApplicationIcon.h"

std::string LoadStringResource(UINT id) {
    switch (id) {
        case IDS_ABOUTBOX:
            return "&About Duedatekeeper...";
        case IDS_TRAY_OPEN:
            return "Open Duedatekeeper";
        case IDS_TRAY_EXIT:
            return "Exit";
        default:
            return {};
    }
}

wxIconBundle LoadIconResource(UINT id) {
    return id == IDR_MAINFRAME ? LoadApplicationIcon() : wxIconBundle();
}

std::string LoadDesktopIdResource() {
    return "duedatekeeper";
}
