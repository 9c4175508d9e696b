#include "res/Resources.h"

#include "res/icon/ApplicationIcon.h"

std::string LoadStringResource(UINT id) {
    switch (id) {
        case IDS_ABOUTBOX:
            return "&About Duedatekeeper...";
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
