// Helpers for the GUI tests: expectations for wxTEST_DIALOG that fail the
// running test (and never leave a dialog waiting for a user), and ways to
// drive a dialog while its modal loop runs.
//
// Include this header before anything that includes <wx/testing.h>.
//
//   wxTEST_DIALOG(result = dialog.DoModal(),
//                 ExpectMessageBox(wxID_YES, "Are you sure?", "Please confirm",
//                                  wxYES_NO | wxICON_QUESTION),
//                 ExpectDialogResult(IDCANCEL));
#pragma once

#include <gtest/gtest.h>
#include <wx/dialog.h>
#include <wx/msgdlg.h>

#include <chrono>
#include <functional>
#include <string>

#include "platform/Dialog.h"

class GuiTestHook;
#define wxTEST_DIALOG_HOOK_CLASS GuiTestHook
#include <wx/testing.h>

// Reports an unexpected or missing dialog as a failure of the running test.
// A dialog nobody expected is answered with wxID_CANCEL instead of being
// shown, so the test goes on.
class GuiTestHook : public wxTestingModalHook {
public:
    GuiTestHook(const char* file, int line, const char* function)
        : wxTestingModalHook(file, line, function) {}

protected:
    int Enter(wxDialog* dialog) override {
        const int result = wxTestingModalHook::Enter(dialog);
        return result == wxID_NONE ? wxID_CANCEL : result;
    }
    void ReportFailure(const wxString& message) override { ADD_FAILURE() << message.utf8_string(); }
};

// Answers any dialog with exactly rawId, unlike wxExpectDismissableModal,
// which turns 2 into wxID_YES (2 is also wxYES).
class ExpectDialogResult : public wxExpectModalBase<wxDialog, ExpectDialogResult> {
public:
    explicit ExpectDialogResult(int rawId) : m_id(rawId) {}

protected:
    int OnInvoked(wxDialog*) const override { return m_id; }

private:
    int m_id;
};

// Runs code on a dialog (created and initialised, not shown) in place of its
// modal loop; what code returns is what ShowModal returns.
class ExpectDialog : public wxExpectModalBase<wxDialog, ExpectDialog> {
public:
    explicit ExpectDialog(std::function<int(wxDialog*)> code) : m_code(std::move(code)) {}

protected:
    int OnInvoked(wxDialog* dialog) const override { return m_code(dialog); }

private:
    std::function<int(wxDialog*)> m_code;
};

// A message box with exactly this text; also this caption when not empty,
// and these button and icon flags (wxYES_NO, wxOK, wxCANCEL, wxICON_...) when
// style is not 0. Answers with answerId (wxID_YES, wxID_NO, wxID_OK,
// wxID_CANCEL).
class ExpectMessageBox : public wxExpectModalBase<wxMessageDialogBase, ExpectMessageBox> {
public:
    ExpectMessageBox(int answerId, std::string text, std::string caption = {}, long style = 0)
        : m_answer(answerId),
          m_text(std::move(text)),
          m_caption(std::move(caption)),
          m_style(style) {}

protected:
    int OnInvoked(wxMessageDialogBase* box) const override;
    wxString GetDefaultDescription() const override;

private:
    int m_answer;
    std::string m_text;
    std::string m_caption;
    long m_style;
};

// Calls code once the modal loop that starts next is running (the dialog is
// shown by then); code may itself wait, press keys and so on.
void RunInModalLoop(std::function<void()> code);

// Runs dialog modally (shown, in its own loop) while action drives it from
// inside that loop, once the window is on the screen. When the dialog, or a
// box or dialog the action left open inside it, is still running after a
// while, every loop is ended as at the program's end and the test fails
// instead of hanging. An action whose dialog never runs (it ended before
// showing) is dropped. Returns what DoModal returns.
INT_PTR RunModalDriven(CDialog& dialog, std::function<void(wxDialog*)> action);

// Dispatches events until condition holds or timeout passes; returns the
// condition's last value.
bool WaitFor(const std::function<bool()>& condition,
             std::chrono::milliseconds timeout = std::chrono::milliseconds(5000));
// Dispatches events for a while.
void PumpEvents(std::chrono::milliseconds duration = std::chrono::milliseconds(100));

// Types a key into a shown top-level window, as a user would: the pointer is
// put over the window first, since without a window manager X sends keys to
// the window under the pointer. keyCode is a wxKeyCode (WXK_RETURN, ...),
// modifiers wxMOD_SHIFT and the like.
void PressKey(wxWindow* topLevel, int keyCode, int modifiers = 0);
// Types text into a shown top-level window, key by key, wherever its focus is.
void TypeText(wxWindow* topLevel, const std::string& text);
// Clicks the middle of a shown control with the left mouse button.
void ClickOn(wxWindow* control);

// The folder that keeps the screenshots of this build.
std::string ScreenshotFolder();
// Saves what the screen shows of window as PNG at path; false on failure.
bool SaveWindowScreenshot(wxWindow* window, const std::string& path);
