#include "res/Resources.h"

#if __has_include("res/icon/ApplicationIcon.h")
#include "res/icon/ApplicationIcon.h"
#define DK_HAVE_APPLICATION_ICON 1
#else
#include <wx/dcmemory.h>
#include <wx/icon.h>
#endif

namespace {

#ifndef DK_HAVE_APPLICATION_ICON
// Stands in while the drawn application icon is not part of the build.
wxIconBundle LoadApplicationIcon() {
    wxIconBundle bundle;
    for (int size : {16, 32, 48}) {
        wxBitmap bitmap(size, size, 24);
        {
            wxMemoryDC dc(bitmap);
            dc.SetBackground(*wxWHITE_BRUSH);
            dc.Clear();
            dc.SetPen(*wxBLACK_PEN);
            dc.SetBrush(wxBrush(wxColour(200, 40, 40)));
            dc.DrawRectangle(0, 0, size, size / 4);
        }
        wxIcon icon;
        icon.CopyFromBitmap(bitmap);
        bundle.AddIcon(icon);
    }
    return bundle;
}
#endif

}  // namespace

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
