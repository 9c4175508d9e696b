// The dialog side of the platform layer: templates laid out in dialog units,
// the keys and the close box as commands 1 and 2, message maps, the end of
// the program ending every running dialog, radio groups, timers and showing.
#include <wx/button.h>
#include <wx/radiobut.h>
#include <wx/timer.h>
#include <wx/toplevel.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/Controls.h"
#include "platform/Dialog.h"
#include "platform/MessageBox.h"
#include "platform/ModalLoop.h"
#include "platform/Text.h"
#include "platform/WinApp.h"
#include "platform/gtk/FocusReturn.h"
#include "res/Resources.h"
#include "rules/CommandLine.h"
#include "tests/gui/GuiTestSupport.h"

namespace {

// Opens real dialogs and message boxes through the platform layer and checks what they show and
// which id they return. The showing calls block, so whatever must happen meanwhile is handed over
// first: as an expectation given to wxTEST_DIALOG, as an action given to RunModalDriven, or queued
// with RunInModalLoop for the next modal loop. Results and flags are mostly collected inside the
// loop and compared after it has ended. The posted quit and the command line arguments outlive a
// single call, so the tests that set them also clear them.
std::vector<wxButton*> ButtonsInOrder(wxWindow* dialog) {
    std::vector<wxButton*> buttons;
    // Children stand in creation order, so the list follows the order in which the controls were
    // made; anything that is not a wxButton is passed over.
    for (wxWindow* child : dialog->GetChildren()) {
        if (auto* button = dynamic_cast<wxButton*>(child)) buttons.push_back(button);
    }
    return buttons;
}

}  // namespace

TEST(MainDialogTemplate, LaysOutItsFiveButtonsInOrderWithExitAsDefault) {
    CDialog dialog(IDD_DUEDATEKEEPER_DIALOG);
    INT_PTR result = 0;
    wxTEST_DIALOG(
        result = dialog.DoModal(), ExpectDialog([](wxDialog* window) {
            EXPECT_EQ(window->GetTitle(), "Duedatekeeper");
            // Sizes are converted from dialog units by the window under test, so the check holds
            // for whatever font the dialog uses. Fixed pixel numbers would break with another
            // font.
            EXPECT_EQ(window->GetClientSize(), window->ConvertDialogToPixels(wxSize(291, 48)));
            EXPECT_EQ(window->GetPosition(), wxPoint(0, 0));

            struct Expected {
                int id;
                const char* label;
                int left;
            };
            // Rows stand in child order and the left edges are dialog units. The last button ends
            // at 234 + 50 = 284, which leaves 7 of the 291 units on the right, as much as there is
            // left of the first button.
            const Expected expected[] = {
                {1000, "Add / Edit", 7}, {1, "Exit", 64},     {2, "Cancel", 122},
                {1015, "Options", 178},  {1001, "Help", 234},
            };
            const std::vector<wxButton*> buttons = ButtonsInOrder(window);
            EXPECT_EQ(buttons.size(), std::size(expected));
            // A failed count check does not stop the test, so the shorter of the two lengths
            // bounds the loop and keeps both lookups in range.
            for (size_t i = 0; i < std::min(buttons.size(), std::size(expected)); ++i) {
                SCOPED_TRACE(expected[i].label);
                EXPECT_EQ(buttons[i]->GetId(), expected[i].id);
                EXPECT_EQ(buttons[i]->GetLabel(), expected[i].label);
                EXPECT_EQ(buttons[i]->GetPosition(),
                          window->ConvertDialogToPixels(wxPoint(expected[i].left, 27)));
                EXPECT_EQ(buttons[i]->GetSize(), window->ConvertDialogToPixels(wxSize(50, 14)));
            }
            EXPECT_EQ(window->GetDefaultItem(), window->FindWindow(1));
            // The returned id ends the dialog and becomes the result of DoModal, which is compared
            // once the dialog is gone.
            return IDCANCEL;
        }));
    EXPECT_EQ(result, IDCANCEL);
}

// The card panels are 200 pixels wide and at least two columns stand in the
// window, so the button row must fit into 2 x 210 - 10 pixels plus the two
// margins: the dialog font is chosen for that.
TEST(MainDialogTemplate, ButtonRowFitsTheNarrowestPanelGrid) {
    CDialog dialog(IDD_DUEDATEKEEPER_DIALOG);
    wxTEST_DIALOG(dialog.DoModal(), ExpectDialog([](wxDialog* window) {
                      const wxRect addEdit = window->FindWindow(1000)->GetRect();
                      const wxRect help = window->FindWindow(1001)->GetRect();
                      const int margin = addEdit.x;
                      // GetRight is the last pixel inside the rectangle, so 1 is added to get a
                      // width: a button at x 10 that is 80 wide has its right edge at 89, and 89 +
                      // 1 - 10 gives 80.
                      const int rowWidth = help.GetRight() + 1 - addEdit.x;
                      // With a margin of 10 pixels the row may take up to 20 + 420 - 10 = 430
                      // pixels.
                      EXPECT_LE(rowWidth, 2 * margin + 2 * 210 - 10);
                      EXPECT_GE(margin, 8);
                      return IDCANCEL;
                  }));
}

// One round trip: executable and arguments go in, text is the joined line expected from them, and
// stayOpen is what the parser must read back out of that line.
struct CommandLineCase {
    const char* name;
    std::string executable;
    std::vector<std::string> arguments;
    std::string text;
    bool stayOpen;
};

// GoogleTest finds this overload through the type's own namespace, so it has to stay beside the
// struct. Without it a failing case is printed as raw bytes.
void PrintTo(const CommandLineCase& line, std::ostream* out) {
    *out << line.name;
}

class CommandLineText : public ::testing::TestWithParam<CommandLineCase> {};

// The rebuilt command line reads back, through the program's own parser, as
// the path and the arguments it was made of.
TEST_P(CommandLineText, QuotesAPathWithABlankAndJoinsTheArguments) {
    const CommandLineCase& line = GetParam();
    const std::string text = JoinCommandLine(line.executable, line.arguments);
    EXPECT_EQ(text, line.text);
    const CommandLine parsed = ParseCommandLine(text);
    EXPECT_EQ(parsed.programPath, line.executable);
    EXPECT_EQ(parsed.stayOpen, line.stayOpen);
}

// Only the path with a blank is put in quotes, as the blank would otherwise look like the end of
// the path. In the last row "stayopen" is followed by a second word, and the line then does not
// count as a request to stay open.
INSTANTIATE_TEST_SUITE_P(
    Lines, CommandLineText,
    ::testing::Values(
        CommandLineCase{"PathAlone", "/usr/bin/duedatekeeper", {}, "/usr/bin/duedatekeeper", false},
        CommandLineCase{"StayOpen",
                        "/usr/bin/duedatekeeper",
                        {"stayopen"},
                        "/usr/bin/duedatekeeper stayopen",
                        true},
        CommandLineCase{"BlankInThePath",
                        "/home/me/My Apps/duedatekeeper",
                        {"stayopen"},
                        "\"/home/me/My Apps/duedatekeeper\" stayopen",
                        true},
        CommandLineCase{"TwoWords",
                        "/opt/dk/duedatekeeper",
                        {"stayopen", "now"},
                        "/opt/dk/duedatekeeper stayopen now",
                        false}),
    [](const ::testing::TestParamInfo<CommandLineCase>& test) {
        // The name becomes part of the test's name, so it must be unique within the list and hold
        // only letters, digits and underscores.
        return std::string(test.param.name);
    });

TEST(CommandLineText, StartsWithTheRunningProgramsAbsolutePath) {
    SetCommandLineArguments({"stayopen"});
    const CommandLine parsed = ParseCommandLine(GetCommandLineText());
    // Cleared before the checks, so the argument does not leak into later tests even when a check
    // fails.
    SetCommandLineArguments({});
    // On Linux /proc/self/exe is a link to the running binary; canonical resolves it to the
    // absolute path that the command line has to start with.
    EXPECT_EQ(parsed.programPath, std::filesystem::canonical("/proc/self/exe").string());
    EXPECT_TRUE(parsed.stayOpen);
}

// The action runs on the open dialog and must lead to its end; expected is the id DoModal then
// returns.
struct KeyCase {
    const char* name;
    std::function<void(wxDialog*)> action;
    INT_PTR expected;
};

void PrintTo(const KeyCase& keyCase, std::ostream* out) {
    *out << keyCase.name;
}

class DialogEndsByKeyOrBox : public ::testing::TestWithParam<KeyCase> {};

TEST_P(DialogEndsByKeyOrBox, WithCommandOneOrTwo) {
    CDialog dialog(IDD_DUEDATEKEEPER_DIALOG);
    EXPECT_EQ(RunModalDriven(dialog, GetParam().action), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, DialogEndsByKeyOrBox,
    ::testing::Values(
        // With no control focused, Enter is command 1; on a focused push
        // button it presses that button.
        KeyCase{"Enter",
                [](wxDialog* d) {
                    FocusWindowItself(d);
                    PressKey(d, WXK_RETURN);
                },
                IDOK},
        KeyCase{"KeypadEnter",
                [](wxDialog* d) {
                    FocusWindowItself(d);
                    PressKey(d, WXK_NUMPAD_ENTER);
                },
                IDOK},
        KeyCase{"EnterWithTheFocusOnCancelPressesCancel",
                [](wxDialog* d) {
                    // Exit is the default button, so getting IDCANCEL here shows that the focused
                    // button wins over the default one.
                    d->FindWindow(IDCANCEL)->SetFocus();
                    PressKey(d, WXK_RETURN);
                },
                IDCANCEL},
        KeyCase{"KeypadEnterWithTheFocusOnExitPressesExit",
                [](wxDialog* d) {
                    d->FindWindow(IDOK)->SetFocus();
                    PressKey(d, WXK_NUMPAD_ENTER);
                },
                IDOK},
        KeyCase{"Escape", [](wxDialog* d) { PressKey(d, WXK_ESCAPE); }, IDCANCEL},
        KeyCase{"CloseBox", [](wxDialog* d) { d->Close(); }, IDCANCEL},
        KeyCase{"ClickOnExit", [](wxDialog* d) { ClickOn(d->FindWindow(IDOK)); }, IDOK},
        KeyCase{"ClickOnCancel", [](wxDialog* d) { ClickOn(d->FindWindow(IDCANCEL)); }, IDCANCEL}),
    [](const ::testing::TestParamInfo<KeyCase>& test) { return std::string(test.param.name); });

namespace {

// Each handler appends a line to m_calls, so a single vector shows which handlers ran, with what
// arguments and in what order.
class MapProbeDialog : public CDialogEx {
public:
    MapProbeDialog();

    std::vector<std::string> m_calls;
    CButton m_created;

private:
    void OnAddEdit() { m_calls.push_back("add"); }
    void OnExit() { m_calls.push_back("exit"); }
    // One handler serves a whole range of ids, so it is told which id was meant.
    void OnSlot(UINT id) { m_calls.push_back("slot " + std::to_string(id)); }
    LRESULT OnPrivate(WPARAM wParam, LPARAM lParam) {
        m_calls.push_back("private " + std::to_string(wParam) + " " + std::to_string(lParam));
        // An arbitrary result that the test looks for as the return value of SendMessage.
        return 7;
    }

    static const MessageMapEntry<MapProbeDialog> kMessageMap[];
};

// IDCANCEL has no row here, so command 2 falls through to the dialog's own handling and can still
// end it. The range covers 2014, the id of the button that the test creates.
const MessageMapEntry<MapProbeDialog> MapProbeDialog::kMessageMap[] = {
    CommandEntry(1000, &MapProbeDialog::OnAddEdit),
    CommandEntry(IDOK, &MapProbeDialog::OnExit),
    CommandRangeEntry(2004, 2194, &MapProbeDialog::OnSlot),
    MessageEntry(WM_USER + 1, &MapProbeDialog::OnPrivate),
};

MapProbeDialog::MapProbeDialog() : CDialogEx(IDD_DUEDATEKEEPER_DIALOG) {
    // The map is set during construction, so it is in place before any command can arrive.
    SetMessageMap(this, kMessageMap);
}

}  // namespace

TEST(MessageMap, RoutesCommandsRangesAndPrivateMessagesToTheirHandlers) {
    MapProbeDialog dialog;
    LRESULT privateResult = 0;
    const INT_PTR result = RunModalDriven(dialog, [&](wxDialog* window) {
        dialog.SendCommand(1000);
        FocusWindowItself(window);
        PressKey(window, WXK_RETURN);  // command 1 has a handler: the dialog goes on
        // This button is not in the template but created while the dialog runs, so its click shows
        // that later controls reach the message map too.
        dialog.m_created.Create("Mark Paid", WS_CHILD | WS_VISIBLE | BS_DEFPUSHBUTTON,
                                {10, 10, 77, 35}, &dialog, 2014);
        ClickOn(dialog.m_created.GetWx());
        privateResult = dialog.SendMessage(WM_USER + 1, 1, 513);
        // The Enter key was handled by OnExit, which only records the call. A command with a
        // handler therefore no longer closes the dialog by itself.
        EXPECT_TRUE(dialog.GetDialogWx()->IsModal());
        PressKey(window, WXK_ESCAPE);  // command 2 has none: OnCancel ends it
    });
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_EQ(privateResult, 7);
    EXPECT_EQ(dialog.m_calls,
              (std::vector<std::string>{"add", "exit", "slot 2014", "private 1 513"}));
}

TEST(Quit, EndsEveryRunningDialogAndShowsNoMoreDialogs) {
    CDialog outer(IDD_DUEDATEKEEPER_DIALOG);
    CDialog inner(IDD_OPTIONS);
    INT_PTR innerResult = 0;
    INT_PTR laterResult = 0;
    int laterBox = 0;
    const INT_PTR outerResult = RunModalDriven(outer, [&](wxDialog*) {
        // Queued here but run by the modal loop of the inner dialog, so the quit arrives while
        // both dialogs are running.
        RunInModalLoop([] { PostQuitMessage(0); });
        innerResult = inner.DoModal();
        // Dialogs and boxes asked for after the end never appear.
        CDialog later(IDD_ABOUTBOX);
        // The quit is still pending at this point, so DoModal returns at once instead of waiting
        // for an answer that nobody would give.
        laterResult = later.DoModal();
        laterBox = ShowMessageBox(nullptr, "never shown", nullptr, MB_OK);
    });
    EXPECT_EQ(innerResult, IDABORT_BY_QUIT);
    EXPECT_EQ(outerResult, IDABORT_BY_QUIT);
    EXPECT_EQ(laterResult, IDABORT_BY_QUIT);
    EXPECT_EQ(laterBox, IDABORT_BY_QUIT);
    EXPECT_EQ(GetQuitExitCode(), 0);
    // A quit left pending would end the dialogs of the following tests as well.
    ClearQuitMessage();
}

// type holds the flags passed in and wxStyle the style the box must have. answer is the wxWidgets
// id the box is closed with, and expected is the id ShowMessageBox must turn it into.
struct BoxCase {
    const char* name;
    UINT type;
    long wxStyle;
    int answer;
    int expected;
};

void PrintTo(const BoxCase& boxCase, std::ostream* out) {
    *out << boxCase.name;
}

class MessageBoxAnswers : public ::testing::TestWithParam<BoxCase> {};

TEST_P(MessageBoxAnswers, ShowExactTextCaptionButtonsAndIcon) {
    const BoxCase& box = GetParam();
    int result = 0;
    wxTEST_DIALOG(
        result = ShowMessageBox(nullptr, "First line\n\nSecond line", "Please confirm", box.type),
        ExpectMessageBox(box.answer, "First line\n\nSecond line", "Please confirm", box.wxStyle));
    EXPECT_EQ(result, box.expected);
}

// The retry box is shown as an OK and Cancel box, so wxID_OK has to come back as IDRETRY there,
// while the same answer to an MB_OK box comes back as IDOK.
INSTANTIATE_TEST_SUITE_P(
    Answers, MessageBoxAnswers,
    ::testing::Values(
        BoxCase{"OkWithoutIcon", MB_OK, wxOK, wxID_OK, IDOK},
        BoxCase{"Yes", MB_YESNO | MB_ICONQUESTION, wxYES_NO | wxICON_QUESTION, wxID_YES, IDYES},
        BoxCase{"No", MB_YESNO | MB_ICONQUESTION, wxYES_NO | wxICON_QUESTION, wxID_NO, IDNO},
        BoxCase{"Retry", MB_RETRYCANCEL | MB_ICONWARNING, wxOK | wxCANCEL | wxICON_WARNING, wxID_OK,
                IDRETRY},
        BoxCase{"RetryCancelled", MB_RETRYCANCEL | MB_ICONWARNING, wxOK | wxCANCEL | wxICON_WARNING,
                wxID_CANCEL, IDCANCEL}),
    [](const ::testing::TestParamInfo<BoxCase>& test) { return std::string(test.param.name); });

TEST(MessageBox, WithoutCaptionShowsTheApplicationsName) {
    wxTEST_DIALOG(ShowMessageBox(nullptr, "Shell_NOtifyIcon failed", nullptr, MB_OK),
                  ExpectMessageBox(wxID_OK, "Shell_NOtifyIcon failed", AfxGetAppName()));
}

namespace {

// Only a dialog that is already modal counts, since one that exists but is not yet running could
// not be ended by a key. Returns null when there is none, which lets the caller poll.
wxDialog* RunningBoxTitled(const wxString& title) {
    for (wxWindow* window : wxTopLevelWindows) {
        auto* dialog = dynamic_cast<wxDialog*>(window);
        if (dialog && dialog->IsModal() && dialog->GetTitle() == title) return dialog;
    }
    return nullptr;
}

// Shows a real box and types key into it; a box the key leaves open is ended
// as at the program's end after a while.
int AnswerBoxWithKey(UINT type, int key) {
    wxTimer watchdog;
    watchdog.Bind(wxEVT_TIMER, [](wxTimerEvent&) { PostQuitMessage(0); });
    // Queued before the box is shown, because ShowMessageBox blocks until the box has closed. The
    // captured locals stay alive for the same reason.
    RunInModalLoop([&] {
        // After ten seconds the quit ends a box that ignored the key, so the test fails instead of
        // hanging.
        watchdog.StartOnce(10000);
        wxDialog* box = nullptr;
        WaitFor([&] { return (box = RunningBoxTitled("Please confirm")) != nullptr; });
        if (box) PressKey(box, key);
    });
    const int result = ShowMessageBox(nullptr, "Are you sure?", "Please confirm", type);
    // Stopped first, so it cannot post a quit after the check below and disturb a later test.
    watchdog.Stop();
    // A pending quit means that the watchdog ended the box and not the key. It is cleared for the
    // tests that follow, and the failure is recorded without leaving the function.
    if (IsQuitPosted()) {
        ClearQuitMessage();
        ADD_FAILURE() << "the key left the box open";
    }
    return result;
}

}  // namespace

// The box offers Yes and No but no Cancel, so Escape has to be mapped to No.
TEST(MessageBox, EscapeOnAQuestionAnswersNo) {
    EXPECT_EQ(AnswerBoxWithKey(MB_YESNO | MB_ICONQUESTION, WXK_ESCAPE), IDNO);
}

TEST(MessageBox, EscapeOnRetryOrCancelCancels) {
    EXPECT_EQ(AnswerBoxWithKey(MB_RETRYCANCEL | MB_ICONWARNING, WXK_ESCAPE), IDCANCEL);
}

TEST(MessageBox, RetryCancelNamesItsFirstButtonRetry) {
    wxTEST_DIALOG(ShowMessageBox(nullptr, "text", "caption", MB_RETRYCANCEL),
                  ExpectDialog([](wxDialog* dialog) {
                      // The label is only reachable through the message dialog's base class. A
                      // failed EXPECT_TRUE does not stop the lambda, hence the second test of the
                      // pointer.
                      auto* box = dynamic_cast<wxMessageDialogBase*>(dialog);
                      EXPECT_TRUE(box);
                      if (box) {
                          EXPECT_EQ(box->GetOKLabel(), "&Retry");
                      }
                      return wxID_OK;
                  }));
}

// bytes is the raw text in no stated encoding, and shown is the same text as the window system
// must receive it.
struct TextCase {
    const char* name;
    std::string bytes;
    std::wstring shown;
};

void PrintTo(const TextCase& textCase, std::ostream* out) {
    *out << textCase.name;
}

class TextToWindowSystem : public ::testing::TestWithParam<TextCase> {};

TEST_P(TextToWindowSystem, KeepsEveryCharacter) {
    EXPECT_EQ(ToWx(GetParam().bytes).ToStdWstring(), GetParam().shown);
}

// Valid UTF-8 sequences are decoded, and a byte that belongs to none is read alone as
// Windows-1252, so 0x80 becomes U+20AC. The fallback works byte by byte, not for the whole string:
// in C3 A9 FF the first two bytes still form U+00E9 and only FF is read alone. The cut sequence E2
// 82 gives two characters, U+00E2 and U+201A.
INSTANTIATE_TEST_SUITE_P(
    Bytes, TextToWindowSystem,
    ::testing::Values(TextCase{"Ascii", "Visa 1234", L"Visa 1234"},
                      TextCase{"Utf8", "Caf\xC3\xA9 \xE2\x82\xAC", L"Caf\u00E9 \u20AC"},
                      TextCase{"Latin1Byte", "Caf\xE9 card", L"Caf\u00E9 card"},
                      TextCase{"Cp1252Euro", "\x80 card", L"\u20AC card"},
                      TextCase{"ValidAndInvalidMixed", "\xC3\xA9\xFF", L"\u00E9\u00FF"},
                      TextCase{"CutSequence", "ab\xE2\x82", L"ab\u00E2\u201A"},
                      TextCase{"Empty", "", L""}),
    [](const ::testing::TestParamInfo<TextCase>& test) { return std::string(test.param.name); });

TEST(RadioGroup, StartsUncheckedAndCanBeUncheckedAgain) {
    class OptionsProbe : public CDialogEx {
    public:
        OptionsProbe() : CDialogEx(IDD_OPTIONS) {}
        // Ties the two members to the controls of the template; the checks below work through them
        // once the dialog is open.
        void DoDataExchange(CDataExchange* dx) override {
            DDX_Control(dx, IDC_RUN_ONCE, m_once);
            DDX_Control(dx, IDC_RUN_DAILY, m_daily);
        }
        CButton m_once;
        CButton m_daily;
    } dialog;
    wxTEST_DIALOG(dialog.DoModal(), ExpectDialog([&](wxDialog*) {
                      EXPECT_EQ(dialog.m_once.GetCheck(), BST_UNCHECKED);
                      EXPECT_EQ(dialog.m_daily.GetCheck(), BST_UNCHECKED);
                      dialog.m_daily.SetCheck(BST_CHECKED);
                      EXPECT_EQ(dialog.m_daily.GetCheck(), BST_CHECKED);
                      // Checking one button clears the other without a call on it, which shows
                      // that the two form one group.
                      dialog.m_once.SetCheck(BST_CHECKED);
                      EXPECT_EQ(dialog.m_daily.GetCheck(), BST_UNCHECKED);
                      // Clearing the checked button must leave the group with none selected, a
                      // state that a user cannot reach by clicking.
                      dialog.m_once.SetCheck(BST_UNCHECKED);
                      EXPECT_EQ(dialog.m_once.GetCheck(), BST_UNCHECKED);
                      EXPECT_EQ(dialog.m_daily.GetCheck(), BST_UNCHECKED);
                      return IDCANCEL;
                  }));
}

namespace {

class TimerProbe : public CDialogEx {
public:
    TimerProbe() : CDialogEx(IDD_ABOUTBOX) {}
    void OnTimer(UINT_PTR id) override {
        m_firings.push_back(id);
        // The third firing kills the timer before ending the dialog. A fourth one would add
        // another id and spoil the comparison with exactly three entries.
        if (m_firings.size() == 3) {
            KillTimer(id);
            EndDialog(IDOK);
        }
    }
    std::vector<UINT_PTR> m_firings;
};

}  // namespace

TEST(Timer, RepeatsUntilKilledOnTheUserInterfaceThread) {
    TimerProbe dialog;
    // The timer is set only once the dialog is running: id 5, every 10 milliseconds. The action
    // then returns, and the dialog stays open until OnTimer ends it.
    const INT_PTR result = RunModalDriven(dialog, [&](wxDialog*) { dialog.SetTimer(5, 10); });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(dialog.m_firings, (std::vector<UINT_PTR>{5, 5, 5}));
    EXPECT_FALSE(dialog.IsTimerArmed(5));
}

TEST(ShowWindow, HidingARunningDialogDoesNotEndIt) {
    CDialog dialog(IDD_DUEDATEKEEPER_DIALOG);
    bool modalWhileHidden = false;
    bool hidden = false;
    const INT_PTR result = RunModalDriven(dialog, [&](wxDialog* window) {
        // Hidden right after being shown, as the program does at start-up.
        dialog.ShowWindow(SW_HIDE);
        // Lets the pending window events run, so that the state read next is the settled one and a
        // dialog wrongly ended by hiding would show it.
        PumpEvents();
        hidden = !window->IsShown();
        modalWhileHidden = window->IsModal();
        dialog.ShowWindow(SW_SHOWNORMAL);
        PumpEvents();
        EXPECT_TRUE(window->IsShown());
        // Only this call ends the dialog, so IDOK as the result shows that hiding did not end it
        // earlier with another id.
        dialog.EndDialog(IDOK);
    });
    EXPECT_TRUE(hidden);
    EXPECT_TRUE(modalWhileHidden);
    EXPECT_EQ(result, IDOK);
}

namespace {

// Asks for work after its first showing from OnInitDialog, as the main
// window does, and notes when that work ran.
class FirstShownProbe : public CDialog {
public:
    explicit FirstShownProbe(bool endBeforeShowing)
        : CDialog(IDD_ABOUTBOX), m_endBeforeShowing(endBeforeShowing) {}
    bool OnInitDialog() override {
        CDialog::OnInitDialog();
        CallAfterFirstShown([this] {
            ++m_runs;
            m_onScreenThen = GetDialogWx()->IsShownOnScreen();
        });
        // Copied right after the request, so a callback that ran at once, before the window was
        // shown, would leave 1 here instead of 0.
        m_runsBeforeShowing = m_runs;
        // Ending the dialog during its initialisation means it is never shown, which is the case
        // where the callback must not run.
        if (m_endBeforeShowing) EndDialog(IDOK);
        return true;
    }
    bool m_endBeforeShowing;
    int m_runs = 0;
    // Starts at -1, so a run in which OnInitDialog was never called cannot pass for the expected
    // 0.
    int m_runsBeforeShowing = -1;
    bool m_onScreenThen = false;
};

}  // namespace

TEST(CallAfterFirstShown, RunsOnceWithTheWindowOnTheScreenAndNeverForOneNotShown) {
    FirstShownProbe shown(false);
    const INT_PTR result = RunModalDriven(shown, [&](wxDialog* window) {
        EXPECT_TRUE(WaitFor([&] { return shown.m_runs > 0; }));
        // Hidden and shown again: the first showing counted, not this one.
        shown.ShowWindow(SW_HIDE);
        PumpEvents();
        shown.ShowWindow(SW_SHOWNORMAL);
        EXPECT_TRUE(WaitFor([&] { return window->IsShownOnScreen(); }));
        // Gives a second callback the chance to run before the dialog ends; the count of 1 below
        // would then be wrong.
        PumpEvents();
        shown.EndDialog(IDOK);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(shown.m_runsBeforeShowing, 0);
    EXPECT_EQ(shown.m_runs, 1);
    EXPECT_TRUE(shown.m_onScreenThen);

    FirstShownProbe neverShown(true);
    EXPECT_EQ(neverShown.DoModal(), IDOK);
    // Lets a callback that is still queued run while the probe exists, so a late call would show
    // up in the count.
    PumpEvents();
    EXPECT_EQ(neverShown.m_runs, 0);
}
