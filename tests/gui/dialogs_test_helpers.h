// Working the program's editing dialogs in the GUI tests (run with
// RunModalDriven): the dialog a step opens over the running one, and the
// reading and typing of its fields.
#pragma once

#include <wx/app.h>
#include <wx/textctrl.h>
#include <wx/timer.h>
#include <wx/toplevel.h>

#include <functional>
#include <string>

#include "platform/Text.h"
#include "tests/gui/GuiTestSupport.h"

namespace dialogs_test {

// The innermost running dialog: the last one made that runs its loop.
inline wxDialog* InnermostDialog() {
    wxDialog* innermost = nullptr;
    for (wxWindow* window : wxTopLevelWindows) {
        auto* dialog = dynamic_cast<wxDialog*>(window);
        if (dialog && dialog->IsModal() && dialog->IsShown()) innermost = dialog;
    }
    return innermost;
}

// Drives, from inside its loop, the dialog that a later step of the test
// opens over the one running now. It is watched for with a timer, since the
// step that opens it (a click) may run events before it does.
inline void DriveNextDialog(std::function<void(wxDialog*)> action) {
    wxDialog* outer = InnermostDialog();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    auto* poll = new wxTimer;
    poll->Bind(wxEVT_TIMER, [poll, outer, action, deadline](wxTimerEvent&) {
        wxDialog* inner = InnermostDialog();
        const bool opened = inner && inner != outer && inner->IsShownOnScreen();
        if (!opened && std::chrono::steady_clock::now() < deadline) return;
        // The timer, and this handler with it, go once events run again.
        const std::function<void(wxDialog*)> drive = action;
        poll->Stop();
        wxTheApp->CallAfter([poll] { delete poll; });
        if (!opened) {
            ADD_FAILURE() << "no dialog opened";
            return;
        }
        PumpEvents(std::chrono::milliseconds(50));
        drive(inner);
    });
    poll->Start(20);
}

inline wxTextCtrl* EditOf(wxWindow* dialog, int id) {
    return dynamic_cast<wxTextCtrl*>(dialog->FindWindow(id));
}

inline std::string TextOf(wxWindow* dialog, int id) {
    wxTextCtrl* edit = EditOf(dialog, id);
    return edit ? FromWx(edit->GetValue()) : std::string("<no edit " + std::to_string(id) + ">");
}

inline void SetText(wxWindow* dialog, int id, const std::string& text) {
    if (wxTextCtrl* edit = EditOf(dialog, id)) edit->ChangeValue(ToWx(text));
}

// The ID of the control that has the keyboard focus, once events have run;
// 0 when none has.
inline int FocusedId() {
    PumpEvents(std::chrono::milliseconds(50));
    wxWindow* focused = wxWindow::FindFocus();
    return focused ? focused->GetId() : 0;
}

}  // namespace dialogs_test
