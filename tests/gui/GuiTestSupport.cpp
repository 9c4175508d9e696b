#include "tests/gui/GuiTestSupport.h"

#include <wx/app.h>
#include <wx/timer.h>
#include <wx/toplevel.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

#include <filesystem>
#include <memory>
#include <thread>

#include "platform/ModalLoop.h"

int ExpectMessageBox::OnInvoked(wxMessageDialogBase* box) const {
    EXPECT_EQ(box->GetMessage().utf8_string(), m_text);
    if (!m_caption.empty()) {
        EXPECT_EQ(box->GetTitle().utf8_string(), m_caption) << m_text;
    }
    if (m_style != 0) {
        constexpr long kButtons = wxOK | wxCANCEL | wxYES_NO;
        constexpr long kIcons =
            wxICON_NONE | wxICON_QUESTION | wxICON_WARNING | wxICON_ERROR | wxICON_INFORMATION;
        // No icon flag and wxICON_NONE both mean a box without an icon.
        const auto icon = [](long style) {
            const long icons = style & kIcons;
            return icons == wxICON_NONE ? 0 : icons;
        };
        const long style = box->GetMessageDialogStyle();
        EXPECT_EQ(style & kButtons, m_style & kButtons) << m_text;
        EXPECT_EQ(icon(style), icon(m_style)) << m_text;
    }
    return m_answer;
}

wxString ExpectMessageBox::GetDefaultDescription() const {
    return wxString::FromUTF8("message box \"" + m_text + "\"");
}

void RunInModalLoop(std::function<void()> code) {
    wxTheApp->CallAfter(std::move(code));
}

namespace {

// Waits (by coming back) until dialog runs its loop, then drives it once.
void DriveWhenRunning(CDialog& dialog, std::shared_ptr<bool> pending,
                      std::function<void(wxDialog*)> action) {
    if (!*pending) return;
    wxDialog* window = dialog.GetDialogWx();
    if (!window || !window->IsModal()) {
        // Looked at again from a timer: a call queued again at once would be
        // handled before anything else for good, and a box the dialog shows
        // first (or the watchdog) would never get its turn.
        auto* retry = new wxTimer;
        retry->Bind(wxEVT_TIMER, [retry, &dialog, pending, action](wxTimerEvent&) {
            DriveWhenRunning(dialog, pending, action);
            wxTheApp->CallAfter([retry] { delete retry; });
        });
        retry->StartOnce(10);
        return;
    }
    *pending = false;
    // Driven as a user drives it: once the window manager has made it the
    // active window (the dialog gives the focus again at that moment, which
    // would undo what the action did before), unless it never shows.
    if (WaitFor([window] { return window->IsShownOnScreen(); })) {
        WaitFor([window] { return window->IsActive(); });
    }
    PumpEvents(std::chrono::milliseconds(50));
    action(window);
}

}  // namespace

INT_PTR RunModalDriven(CDialog& dialog, std::function<void(wxDialog*)> action) {
    auto pending = std::make_shared<bool>(true);
    wxTimer watchdog;
    bool timedOut = false;
    watchdog.Bind(wxEVT_TIMER, [&timedOut](wxTimerEvent&) {
        timedOut = true;
        PostQuitMessage(0);
    });
    watchdog.StartOnce(20000);
    wxTheApp->CallAfter([&dialog, pending, action] { DriveWhenRunning(dialog, pending, action); });
    const INT_PTR result = dialog.DoModal();
    watchdog.Stop();
    *pending = false;
    if (timedOut) {
        ClearQuitMessage();
        ADD_FAILURE() << "the dialog was left running";
    }
    return result;
}

bool WaitFor(const std::function<bool()>& condition, std::chrono::milliseconds timeout) {
    const auto end = std::chrono::steady_clock::now() + timeout;
    while (!condition()) {
        if (std::chrono::steady_clock::now() >= end) return false;
        wxTheApp->Yield(true);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

void PumpEvents(std::chrono::milliseconds duration) {
    const auto end = std::chrono::steady_clock::now() + duration;
    while (std::chrono::steady_clock::now() < end) {
        wxTheApp->Yield(true);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

namespace {

// A key typed before the window manager gives the window the keyboard goes
// elsewhere: waits until the window holding target has it.
void WaitUntilItHasTheKeyboard(wxWindow* target) {
    auto* topLevel = dynamic_cast<wxTopLevelWindow*>(wxGetTopLevelParent(target));
    if (!topLevel) return;
    EXPECT_TRUE(WaitFor([topLevel] { return topLevel->IsActive(); }))
        << "the window \"" << topLevel->GetTitle().utf8_string() << "\" never became active";
}

void PointAt(wxWindow* window) {
    EXPECT_TRUE(WaitFor([window] { return window->IsShownOnScreen(); })) << "window never shown";
    PumpEvents(std::chrono::milliseconds(100));
    const wxRect rect = window->GetScreenRect();
    wxUIActionSimulator simulator;
    simulator.MouseMove(rect.x + rect.width / 2, rect.y + rect.height / 2);
    PumpEvents(std::chrono::milliseconds(50));
}

}  // namespace

void PressKey(wxWindow* topLevel, int keyCode, int modifiers) {
    PointAt(topLevel);
    WaitUntilItHasTheKeyboard(topLevel);
    wxUIActionSimulator simulator;
    simulator.Char(keyCode, modifiers);
    PumpEvents(std::chrono::milliseconds(50));
}

void TypeText(wxWindow* topLevel, const std::string& text) {
    PointAt(topLevel);
    WaitUntilItHasTheKeyboard(topLevel);
    wxUIActionSimulator simulator;
    simulator.Text(text.c_str());
    PumpEvents(std::chrono::milliseconds(50));
}

void ClickOn(wxWindow* control) {
    PointAt(control);
    wxUIActionSimulator simulator;
    simulator.MouseClick();
    PumpEvents(std::chrono::milliseconds(50));
}

std::string ScreenshotFolder() {
    const std::string folder = DK_SCREENSHOT_DIR;
    std::filesystem::create_directories(folder);
    return folder;
}

bool SaveWindowScreenshot(wxWindow* window, const std::string& path) {
    if (!WaitFor([window] { return window->IsShownOnScreen(); })) return false;
    window->Refresh();
    window->Update();
    PumpEvents(std::chrono::milliseconds(300));
    // Read back from the X server itself: wxScreenDC under GTK 3 can hand
    // back an earlier picture of the screen.
    const wxRect rect = window->GetScreenRect();
    const std::string geometry = std::to_string(rect.width) + "x" + std::to_string(rect.height) +
                                 "+" + std::to_string(rect.x) + "+" + std::to_string(rect.y);
    const char* const command[] = {"import",         "-window",    "root", "-crop",
                                   geometry.c_str(), path.c_str(), nullptr};
    return wxExecute(command, wxEXEC_SYNC) == 0;
}
