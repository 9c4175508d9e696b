// The main window with the keyboard alone: no button focused at start (Enter
// is Exit), Tab and Shift+Tab through every card's Mark Paid and then the
// button row, Enter and Space on a focused Mark Paid, Enter after the window
// comes back from the notification area, and F1.
#include <wx/button.h>
#include <wx/uiaction.h>

#include <string>
#include <vector>

#include "app/CDuedatekeeperDlg.h"
#include "cards/CCardInfo.h"
#include "cards/CardLimits.h"
#include "platform/HtmlHelp.h"
#include "res/Resources.h"
#include "rules/PanelGrid.h"
#include "settings/RunSettings.h"
#include "tests/gui/FreshSettingsTest.h"
#include "tests/gui/MainWindowProbe.h"
#include "tests/gui/NotificationArea.h"
#include "tests/gui/RecordingHelpViewer.h"
#include "tests/gui/StoredCards.h"
#include "tests/gui/dialogs_test_helpers.h"

using namespace dialogs_test;

namespace {

// The stops of Tab in the main window with count cards, in order.
std::vector<int> MainTabCycle(int count) {
    std::vector<int> cycle;
    for (int slot = 0; slot < count; ++slot) cycle.push_back(MarkPaidControlId(slot));
    // The casts give the whole braced list one element type, which the loop needs to deduce it.
    for (int id : {IDC_ADD_EDIT, static_cast<int>(IDOK), static_cast<int>(IDCANCEL), IDC_OPTIONS,
                   IDC_MAIN_HELP}) {
        cycle.push_back(id);
    }
    return cycle;
}

std::string Ids(const std::vector<int>& ids) {
    std::string text;
    for (int id : ids) text += std::to_string(id) + " ";
    return text;
}

// Presses Tab (with modifiers) count times in a window that has the pointer
// over it already; the IDs of the controls the focus stood on after each.
std::vector<int> TabWalk(int count, int modifiers = 0) {
    std::vector<int> ids;
    wxUIActionSimulator simulator;
    for (int press = 0; press < count; ++press) {
        // FocusedId runs events before it looks, so each press has taken effect before the next
        // one is sent.
        simulator.Char(WXK_TAB, modifiers);
        ids.push_back(FocusedId());
    }
    return ids;
}

// No focus at all counts as no button focused, since the cast of a null pointer gives null.
bool IsButtonFocused() {
    return dynamic_cast<wxButton*>(wxWindow::FindFocus()) != nullptr;
}

// Cards that keep a run of type once open: the first is overdue.
std::vector<CardStatus> CardsShown(int count) {
    std::vector<CardStatus> statuses;
    // The three statuses repeat, so slots 0, 3 and 6 have the same one.
    for (int slot = 0; slot < count; ++slot) statuses.push_back(kOneOfEach[slot % 3]);
    return statuses;
}

// The parameter is the number of cards stored before the window opens.
class KeyboardMainWindow : public FreshSettingsTest, public ::testing::WithParamInterface<int> {};

using MainWindowKeys = FreshSettingsTest;

}  // namespace

// Walks the whole cycle both ways, then goes to the last card. With 3 cards the cycle has 8 stops,
// the 3 Mark Paid buttons and the 5 of the button row.
TEST_P(KeyboardMainWindow, TabGoesThroughEachMarkPaidThenTheButtonRowAndShiftTabBack) {
    const int count = GetParam();
    // The run type and the cards are stored before the dialog runs, since its start-up reads them.
    StoreRunType(RUNTYPE_ONCE);
    StoreCards(CardsShown(count));
    CDuedatekeeperDlg dialog;
    const std::vector<int> cycle = MainTabCycle(count);
    RunModalDriven(dialog, [&](wxDialog* window) {
        PumpEvents();
        EXPECT_FALSE(IsButtonFocused()) << "a button has the focus at start";
        // TabWalk relies on the pointer being over the window already, so the first Tab goes
        // through PressKey, which is given the window.
        PressKey(window, WXK_TAB);
        std::vector<int> forward = {FocusedId()};
        // One press for each stop on top of the first one, so the list ends where it began: 8
        // stops give 9 entries, the last equal to the first.
        for (int id : TabWalk(static_cast<int>(cycle.size()))) forward.push_back(id);
        std::vector<int> expected = cycle;
        expected.push_back(cycle.front());
        EXPECT_EQ(forward, expected) << Ids(forward);
        const std::vector<int> backward = TabWalk(static_cast<int>(cycle.size()), wxMOD_SHIFT);
        // Reused for the way back, which starts on the first stop: with 6 stops it runs over the
        // indexes 5, 4, 3, 2, 1, 0.
        expected.clear();
        for (size_t back = 1; back <= cycle.size(); ++back) {
            expected.push_back(cycle[(cycle.size() - back) % cycle.size()]);
        }
        EXPECT_EQ(backward, expected) << Ids(backward);
        // A Mark Paid below the visible part of the grid is scrolled to.
        TabWalk(count - 1);
        // The walk back ended on the first Mark Paid, so count - 1 presses lead to the last one.
        // With one card that is no press at all.
        wxWindow* last = wxWindow::FindFocus();
        EXPECT_EQ(FocusedId(), MarkPaidControlId(count - 1));
        if (last) {
            // The parent's rectangle is the part of the screen in which the button can be seen, so
            // a button not scrolled to lies partly or wholly outside it.
            const wxRect visible = last->GetParent()->GetScreenRect();
            EXPECT_TRUE(visible.Contains(last->GetScreenRect())) << "not scrolled into view";
        }
        dialog.EndDialog(IDOK);
    });
}

// One card, a few cards, and as many as the program allows. The names come out as 1Cards, 3Cards
// and so on.
INSTANTIATE_TEST_SUITE_P(Cards, KeyboardMainWindow, ::testing::Values(1, 3, MAX_CARDS),
                         [](const auto& test) { return std::to_string(test.param) + "Cards"; });

// With no button focused Enter goes to the default button, and run type once ends on it without a
// question.
TEST_F(MainWindowKeys, EnterAtStartIsExit) {
    StoreRunType(RUNTYPE_ONCE);
    StoreCards(CardsShown(2));
    CDuedatekeeperDlg dialog;
    const INT_PTR result = RunModalDriven(dialog, [&](wxDialog* window) {
        PumpEvents();
        PressKey(window, WXK_RETURN);
    });
    EXPECT_EQ(result, IDOK);
}

// Enter is tried on slot 0 and Space on slot 2. Slot 1 is only passed by Tab and must stay
// overdue, which shows that a key reaches the focused button's card alone.
TEST_F(MainWindowKeys, EnterAndSpaceOnAFocusedMarkPaidPayItsCardOnly) {
    StoreRunType(RUNTYPE_ONCE);
    StoreCards({CardStatus::Overdue, CardStatus::Overdue, CardStatus::Overdue});
    CDuedatekeeperDlg dialog;
    RunModalDriven(dialog, [&](wxDialog* window) {
        PressKey(window, WXK_TAB);
        PressKey(window, WXK_RETURN);
        EXPECT_TRUE(window->IsModal()) << "Enter on Mark Paid ended the window";
        PressKey(window, WXK_TAB);
        PressKey(window, WXK_TAB);
        PressKey(window, WXK_SPACE);
        EXPECT_EQ(dialog.Grid().Card(0).m_evaluation.status, CardStatus::Paid);
        EXPECT_EQ(dialog.Grid().Card(1).m_evaluation.status, CardStatus::Overdue);
        EXPECT_EQ(dialog.Grid().Card(2).m_evaluation.status, CardStatus::Paid);
        dialog.EndDialog(IDOK);
    });
}

TEST_F(MainWindowKeys, EnterIsStillExitAfterTheWindowCameBackFromTheIcon) {
    NotificationArea area;
    if (!area.IsRunning()) GTEST_SKIP() << "trayer could not be started";
    StoreRunType(RUNTYPE_ONCE);
    StoreCards(CardsShown(2));
    CDuedatekeeperDlg dialog;
    const INT_PTR result = RunModalDriven(dialog, [&](wxDialog* window) {
        dialog.AddTrayIcon();
        // The window hides on minimising only while the icon is really shown, so the test waits
        // for it before it minimises.
        ASSERT_TRUE(WaitFor([&dialog] { return MainWindowProbe(dialog).IconShown(); }))
            << "no icon shown";
        static_cast<CWnd&>(dialog).OnSysCommand(SC_MINIMIZE);
        EXPECT_TRUE(WaitFor([window] { return !window->IsShown(); }));
        // Sends the message that a press on the icon would cause, so no pointer is needed.
        dialog.SendMessage(WM_TRAYNOTIFY, TRAY_ICON_ID, WM_LBUTTONDOWN);
        EXPECT_TRUE(WaitFor([window] { return window->IsActive(); }));
        // Events that follow the activation get time to run, so a button given the focus late
        // would still be caught below.
        PumpEvents(std::chrono::milliseconds(300));
        dialog.RemoveTrayIcon();
        EXPECT_FALSE(IsButtonFocused());
        PressKey(window, WXK_RETURN);
    });
    EXPECT_EQ(result, IDOK);
}

TEST_F(MainWindowKeys, F1OpensWhatItsHelpButtonOpens) {
    RecordingHelpViewer viewer;
    StoreRunType(RUNTYPE_ONCE);
    StoreCards(CardsShown(1));
    CDuedatekeeperDlg dialog;
    RunModalDriven(dialog, [&](wxDialog* window) {
        // Looked at while the dialog runs, since its start-up sets both. F1 must then open the
        // table of contents of that same file, with context 0.
        EXPECT_EQ(DialogHelpFile(), g_helpPath);
        PressKey(window, WXK_F1);
        std::vector<std::string> expected = HelpViewerArguments(g_helpPath, HH_DISPLAY_TOC, 0);
        expected.erase(expected.begin());  // the program's name
        EXPECT_EQ(viewer.Arguments(), expected);
        dialog.EndDialog(IDOK);
    });
}
