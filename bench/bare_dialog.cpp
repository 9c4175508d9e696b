// The yardsticks for the start-up benchmark: a bare wxWidgets dialog with five
// buttons, like the main window's button row, that shows itself and ends.
// With --stay it stays until it is closed or ended by a signal, for timing
// its first map from outside. With --panels N it also holds N card panels of
// the six native controls the main window's panels are made of (a group box,
// three one-line labels, a drawn picture and a button) in a 7.5-point
// sans-serif font, on the main window's grid, and none of the program's work:
// what so many controls cost a window by themselves.
#include <wx/app.h>
#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/generic/statbmpg.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

#include <cstdlib>
#include <cstring>

#include "rules/PanelGrid.h"

namespace {

constexpr int kColumns = 5;
constexpr int kMargin = 10;

void AddPanels(wxDialog* dialog, int count) {
    dialog->SetFont(wxFont(wxFontInfo(7.5).Family(wxFONTFAMILY_SWISS)));
    for (int i = 0; i < count; ++i) {
        const int x = kMargin + PANEL_PITCH_X * (i % kColumns);
        const int y = kMargin + PANEL_PITCH_Y * (i / kColumns);
        new wxStaticBox(dialog, wxID_ANY, "Card number", wxPoint(x, y),
                        wxSize(PANEL_WIDTH, PANEL_HEIGHT));
        int top = y + 20;
        for (const char* line : {"Closed on: 03/10/2024", "Due on: 03/25/2024", "Paid on: never"}) {
            new wxStaticText(dialog, wxID_ANY, line, wxPoint(x + 40, top), wxSize(125, 15),
                             wxST_NO_AUTORESIZE);
            top += 18;
        }
        new wxGenericStaticBitmap(
            dialog, wxID_ANY, wxNullBitmap, wxPoint(x + PANEL_BADGE_LEFT, y + PANEL_BADGE_TOP),
            wxSize(PANEL_BADGE_RIGHT - PANEL_BADGE_LEFT, PANEL_BADGE_BOTTOM - PANEL_BADGE_TOP));
        new wxButton(dialog, wxID_ANY, "Mark Paid",
                     wxPoint(x + PANEL_MARK_PAID_LEFT, y + PANEL_MARK_PAID_TOP),
                     wxSize(PANEL_MARK_PAID_RIGHT - PANEL_MARK_PAID_LEFT,
                            PANEL_MARK_PAID_BOTTOM - PANEL_MARK_PAID_TOP));
    }
}

}  // namespace

// Outside an unnamed namespace: wxIMPLEMENT_APP defines wxGetApp() for it.
class BareDialogApp : public wxApp {
public:
    bool OnInit() override {
        bool stay = false;
        int panels = 0;
        for (int i = 1; i < argc; ++i) {
            if (std::strcmp(argv[i].utf8_str(), "--stay") == 0) stay = true;
            if (std::strcmp(argv[i].utf8_str(), "--panels") == 0 && i + 1 < argc) {
                panels = std::atoi(argv[++i].utf8_str());
            }
        }
        auto* dialog = new wxDialog(nullptr, wxID_ANY, "Bare dialog");
        if (panels > 0) AddPanels(dialog, panels);
        auto* row = new wxBoxSizer(wxHORIZONTAL);
        for (const char* label : {"Add / Edit", "Exit", "Cancel", "Options", "Help"}) {
            row->Add(new wxButton(dialog, wxID_ANY, label), 0, wxALL, 5);
        }
        if (panels > 0) {
            // The button row under the grid, as in the main window.
            const int rows = (panels + kColumns - 1) / kColumns;
            auto* column = new wxBoxSizer(wxVERTICAL);
            column->AddSpacer(kMargin + PANEL_PITCH_Y * rows);
            column->Add(row, 0, wxALIGN_CENTRE);
            column->SetMinSize(wxSize(kMargin + PANEL_PITCH_X * kColumns, -1));
            dialog->SetSizerAndFit(column);
        } else {
            dialog->SetSizerAndFit(row);
        }
        if (stay) {
            dialog->Bind(wxEVT_CLOSE_WINDOW, [dialog](wxCloseEvent&) { dialog->Destroy(); });
            dialog->Show();
            return true;
        }
        dialog->Bind(wxEVT_SHOW, [dialog](wxShowEvent& event) {
            // End once the dialog has been shown and drawn.
            if (event.IsShown()) dialog->CallAfter([dialog] { dialog->Destroy(); });
            event.Skip();
        });
        dialog->Show();
        return true;
    }
};

wxIMPLEMENT_APP(BareDialogApp);
