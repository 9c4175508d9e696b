// The yardstick for the start-up benchmark: a bare wxWidgets dialog with five
// buttons, like the main window's button row, that shows itself and ends.
// With --stay it stays until it is closed or ended by a signal, for timing
// its first map from outside.
#include <wx/app.h>
#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/sizer.h>

#include <cstring>

// Outside an unnamed namespace: wxIMPLEMENT_APP defines wxGetApp() for it.
class BareDialogApp : public wxApp {
public:
    bool OnInit() override {
        auto* dialog = new wxDialog(nullptr, wxID_ANY, "Bare dialog");
        auto* row = new wxBoxSizer(wxHORIZONTAL);
        for (const char* label : {"Add / Edit", "Exit", "Cancel", "Options", "Help"}) {
            row->Add(new wxButton(dialog, wxID_ANY, label), 0, wxALL, 5);
        }
        dialog->SetSizerAndFit(row);
        const bool stay = argc > 1 && std::strcmp(argv[1].utf8_str(), "--stay") == 0;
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
