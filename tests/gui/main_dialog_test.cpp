// The main dialog: the start-up decision by run type, the Exit and Cancel
// questions, Mark Paid, the panel grid, the daily check, the notification-area
// icon, the end of the session, and screenshots of the window.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <wx/display.h>
#include <wx/statbox.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/CDuedatekeeperDlg.h"
#include "cards/CCardInfo.h"
#include "cards/CardListSettings.h"
#include "cards/StatusBadge.h"
#include "platform/ModalLoop.h"
#include "platform/TrayIcon.h"
#include "platform/WinApp.h"
#include "res/Resources.h"
#include "rules/DailyCheck.h"
#include "rules/PanelGrid.h"
#include "settings/IniAccess.h"
#include "settings/IniFile.h"
#include "settings/RunSettings.h"
#include "system/Clock.h"
#include "tests/gui/FreshSettingsTest.h"
#include "tests/gui/GuiTestSupport.h"
#include "tests/gui/MainWindowProbe.h"
#include "tests/gui/NotificationArea.h"
#include "tests/gui/StoredCards.h"

namespace {

bool DailyCheckArmed(CDuedatekeeperDlg& dialog) {
    return MainWindowProbe(dialog).DailyCheckArmed();
}

// Milliseconds from now to the armed daily check; 0 when none is armed.
int64_t DailyCheckIntervalMs(CDuedatekeeperDlg& dialog) {
    // The probe's target and the current time are both in seconds: a check due in 90 seconds gives
    // 90000. The fraction of a second lost here is covered by the tolerance of 5000 the tests
    // allow.
    const MainWindowProbe probe(dialog);
    if (!probe.DailyCheckArmed()) return 0;
    return (probe.DailyCheckTarget() - CurrentTime()) * 1000;
}

// Tests wait with WaitFor for what the check brings about and do not rely on it being done when
// this returns.
void RunDailyCheckNow(CDuedatekeeperDlg& dialog) {
    MainWindowProbe(dialog).RunDailyCheckNow();
}

// Reads from the current folder. A file that is missing or cannot be opened gives an empty string,
// so tests can use this before anything was saved.
std::string ReadSettingsFile() {
    std::ifstream file(kSettingsFile);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// Holds the message boxes that several tests expect, each with the answer to give, and a way to
// run a dialog that ends on a single command. Settings and cards are stored by each test before it
// runs its dialog.
class MainDialogTest : public FreshSettingsTest {
protected:
    // Shown where no notification area runs on the display (xvfb-run alone),
    // once the start has waited a while for one.
    static std::string NoTrayText() {
        return std::string(TRAY_ICON_FAILED) + "\n" + TRAY_ICON_LATER;
    }
    static ExpectMessageBox TrayIconFailedBox() {
        // Optional, because the box comes up only on a display without a notification area. The
        // tests that list it then pass on either kind.
        return ExpectMessageBox(wxID_OK, NoTrayText(), AfxGetAppName(), wxOK).Optional();
    }
    // The answer is the ID of the button the box is closed with, wxID_YES or wxID_NO.
    static ExpectMessageBox ExitQuestion(int answer) {
        return ExpectMessageBox(answer, EXIT_QUESTION, CONFIRM_CAPTION, wxYES_NO | wxICON_QUESTION);
    }
    static ExpectMessageBox CancelQuestion(int answer) {
        return ExpectMessageBox(answer, CANCEL_QUESTION, CONFIRM_CAPTION,
                                wxYES_NO | wxICON_QUESTION);
    }

    // Runs dialog and ends it with command (a press of its button) once it
    // shows; returns what DoModal returns.
    static INT_PTR EndWithCommand(CDuedatekeeperDlg& dialog, int command) {
        INT_PTR result = 0;
        wxTEST_DIALOG(result = dialog.DoModal(), ExpectDialog([&](wxDialog* window) {
                          dialog.SendCommand(command);
                          // What this returns becomes the result of the modal run, so the code set
                          // by the command is handed on unchanged. A command that did not end the
                          // dialog shows up as a different result.
                          return window->GetReturnCode();
                      }));
        return result;
    }
};

}  // namespace

// The expected dialogs are met in the order they appear: the main window first, then one question
// for each press of Exit from inside it.
TEST_F(MainDialogTest, ExitAsksInRunTypeDailyAndStoresThePositionOnYes) {
    StoreRunType(RUNTYPE_DAILY);
    StoreCards({CardStatus::Overdue});
    CDuedatekeeperDlg dialog;
    INT_PTR result = 0;
    wxPoint position;
    wxTEST_DIALOG(result = dialog.DoModal(), TrayIconFailedBox(),
                  ExpectDialog([&](wxDialog* window) {
                      dialog.SendCommand(IDOK);  // answered No: nothing happens
                      // A return code still at 0 shows that the No did not end the dialog.
                      EXPECT_EQ(window->GetReturnCode(), 0);
                      EXPECT_EQ(ReadSettingsFile(), "");
                      // Taken just before the press that saves, so it is the very position the
                      // file must hold.
                      position = window->GetPosition();
                      dialog.SendCommand(IDOK);  // answered Yes
                      return window->GetReturnCode();
                  }),
                  ExitQuestion(wxID_NO), ExitQuestion(wxID_YES));
    EXPECT_EQ(result, IDOK);
    const std::string file = ReadSettingsFile();
    // The line end is part of the search, so that a position of 10 is not taken for found in
    // X=100.
    EXPECT_NE(file.find("X=" + std::to_string(position.x) + "\n"), std::string::npos) << file;
    EXPECT_NE(file.find("Y=" + std::to_string(position.y) + "\n"), std::string::npos) << file;
}

// No question is listed as expected, so one that came up would fail the test. The position is
// saved here too.
TEST_F(MainDialogTest, ExitInRunTypeOnceAsksNothing) {
    StoreRunType(RUNTYPE_ONCE);
    StoreCards({CardStatus::Overdue});
    CDuedatekeeperDlg dialog;
    EXPECT_EQ(EndWithCommand(dialog, IDOK), IDOK);
    EXPECT_NE(ReadSettingsFile().find("X="), std::string::npos);
}

// Tries both ways to cancel, the close box and the button, after a change was made. Only the Yes
// may set m_discard, and from then on nothing of the run reaches the disk.
TEST_F(MainDialogTest, CancelAsksOnlyAfterAChangeAndThenDiscardsEverything) {
    StoreRunType(RUNTYPE_ONCE);
    StoreCards({CardStatus::Overdue});
    CDuedatekeeperDlg dialog;
    INT_PTR result = 0;
    wxTEST_DIALOG(result = dialog.DoModal(), ExpectDialog([&](wxDialog* window) {
                      // Paying a card is the change that makes the question necessary.
                      dialog.SendCommand(MarkPaidControlId(0));
                      EXPECT_TRUE(MainWindowProbe(dialog).Changed());
                      window->Close();  // the close box: answered No
                      EXPECT_EQ(window->GetReturnCode(), 0);
                      EXPECT_FALSE(theIniFile.m_discard);
                      dialog.SendCommand(IDCANCEL);  // answered Yes
                      return window->GetReturnCode();
                  }),
                  CancelQuestion(wxID_NO), CancelQuestion(wxID_YES));
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_TRUE(theIniFile.m_discard);
    // Flush reports success although it writes nothing, since discarding was asked for. The
    // missing file right after proves it.
    EXPECT_TRUE(theIniFile.Flush());
    EXPECT_FALSE(std::filesystem::exists(kSettingsFile));
}

// Nothing was changed, so there is no question, but the discard flag is set all the same.
TEST_F(MainDialogTest, CancelWithoutAChangeEndsWithoutAQuestion) {
    StoreRunType(RUNTYPE_ONCE);
    StoreCards({CardStatus::Overdue});
    CDuedatekeeperDlg dialog;
    EXPECT_EQ(EndWithCommand(dialog, IDCANCEL), IDCANCEL);
    EXPECT_TRUE(theIniFile.m_discard);
}

// Pays the middle one of three cards, so that a neighbour on either side can be checked for being
// left alone, in memory, on the screen and in the settings.
TEST_F(MainDialogTest, MarkPaidReachesOnlyItsSlot) {
    StoreRunType(RUNTYPE_ONCE);
    StoreCards({CardStatus::DueSoon, CardStatus::Overdue, CardStatus::DueSoon});
    CDuedatekeeperDlg dialog;
    wxTEST_DIALOG(
        dialog.DoModal(), ExpectDialog([&](wxDialog*) {
            // Copies keep the shown pictures alive: a new rendering
            // cannot take their place.
            const wxBitmap badge0 = dialog.Grid().Card(0).m_badgeImage.GetShownBitmap();
            const wxBitmap badge2 = dialog.Grid().Card(2).m_badgeImage.GetShownBitmap();
            // Taken before the command, so the stored payment time can be equal to it or later but
            // never earlier.
            const int64_t before = CurrentTime();
            dialog.SendCommand(MarkPaidControlId(1));

            CCardInfo& paid = dialog.Grid().Card(1);
            EXPECT_GE(paid.m_lastPaid, before);
            // The section is named after the card's ID. The first card has 65, so slot 1 is found
            // under 66.
            EXPECT_EQ(ReadIniTime("66", INI_KEY_LAST_PAID, 0), paid.m_lastPaid);
            // IsSameAs asks whether both bitmaps share the same data, not whether they look alike.
            // It holds here because the panel shows the common paid badge itself.
            EXPECT_TRUE(paid.m_badgeImage.GetShownBitmap().IsSameAs(g_okBadge->GetWx()));
            // The other cards were neither changed nor evaluated again.
            EXPECT_EQ(dialog.Grid().Card(0).m_lastPaid, 0);
            EXPECT_EQ(dialog.Grid().Card(2).m_lastPaid, 0);
            // A badge drawn again would be a new bitmap and fail this, even if it looked exactly
            // the same.
            EXPECT_TRUE(dialog.Grid().Card(0).m_badgeImage.GetShownBitmap().IsSameAs(badge0));
            EXPECT_TRUE(dialog.Grid().Card(2).m_badgeImage.GetShownBitmap().IsSameAs(badge2));
            // The default of -7 is never a stored time, so a result of 0 proves that the key is
            // there and was not changed.
            EXPECT_EQ(ReadIniTime("65", INI_KEY_LAST_PAID, -7), 0);
            return IDCANCEL;
        }));
}

// Goes through a real click on the button, where other tests send its command directly. This
// checks that the button is there, can be reached and carries the right ID.
TEST_F(MainDialogTest, ClickOnAMarkPaidButtonPaysItsCard) {
    StoreRunType(RUNTYPE_ONCE);
    StoreCards({CardStatus::Overdue, CardStatus::Overdue});
    CDuedatekeeperDlg dialog;
    RunModalDriven(dialog, [&](wxDialog* window) {
        ClickOn(window->FindWindow(MarkPaidControlId(1)));
        EXPECT_TRUE(MainWindowProbe(dialog).Changed());
        EXPECT_NE(dialog.Grid().Card(1).m_lastPaid, 0);
        EXPECT_EQ(dialog.Grid().Card(0).m_lastPaid, 0);
        dialog.EndDialog(IDOK);
    });
}

// Start-up finds nothing to show and posts a quit with exit code 0. DoModal then returns
// IDABORT_BY_QUIT without the driving code ever running.
TEST_F(MainDialogTest, RunTypeOnceWithNothingDueEndsWithoutShowingAnything) {
    StoreRunType(RUNTYPE_ONCE);
    StoreCards({CardStatus::Paid, CardStatus::Paid});
    CDuedatekeeperDlg dialog;
    const INT_PTR result =
        RunModalDriven(dialog, [](wxDialog*) { ADD_FAILURE() << "the window was shown"; });
    EXPECT_EQ(result, IDABORT_BY_QUIT);
    EXPECT_TRUE(IsQuitPosted());
    EXPECT_EQ(GetQuitExitCode(), 0);
    EXPECT_FALSE(DailyCheckArmed(dialog));
    // Ending this way is no cancel, so what start-up changed in the settings may still be written.
    EXPECT_FALSE(theIniFile.m_discard);
}

// The same kind of cards as in the run that ends at once, but the argument keeps the window open.
// No daily check is armed in this case.
TEST_F(MainDialogTest, RunTypeOnceWithStayOpenStaysWithoutTheDailyCheck) {
    StoreRunType(RUNTYPE_ONCE);
    StoreCards({CardStatus::Paid});
    // Has to come before the dialog runs, since start-up reads the arguments.
    SetCommandLineArguments({"stayopen"});
    CDuedatekeeperDlg dialog;
    wxTEST_DIALOG(dialog.DoModal(), ExpectDialog([&](wxDialog*) {
                      EXPECT_TRUE(g_stayOpen);
                      EXPECT_FALSE(DailyCheckArmed(dialog));
                      EXPECT_FALSE(IsQuitPosted());
                      return IDCANCEL;
                  }));
}

// One card that needs attention is enough to keep the window, even with a paid one beside it.
TEST_F(MainDialogTest, CardNeedingAttentionKeepsTheWindowUpWithTheDailyCheckArmed) {
    StoreRunType(RUNTYPE_ONCE);
    StoreCards({CardStatus::Paid, CardStatus::DueSoon});
    CDuedatekeeperDlg dialog;
    wxTEST_DIALOG(dialog.DoModal(), ExpectDialog([&](wxDialog*) {
                      EXPECT_TRUE(DailyCheckArmed(dialog));
                      // Worked out a moment after the dialog armed its own check, so the two
                      // differ slightly. The comparison allows 5 seconds.
                      const int64_t expected = NextDailyCheck(CurrentTime()).intervalMs;
                      EXPECT_NEAR(DailyCheckIntervalMs(dialog), expected, 5000);
                      return IDCANCEL;
                  }));
}

class NoCardsPrompt : public MainDialogTest, public ::testing::WithParamInterface<int32_t> {};

// No cards are stored, which brings up the question. Answered No, the window still opens in every
// run type, with the daily check armed.
TEST_P(NoCardsPrompt, IsAskedInEveryRunTypeAndNoLeavesAnEmptyTwoColumnWindow) {
    StoreRunType(GetParam());
    CDuedatekeeperDlg dialog;
    auto mainWindow = ExpectDialog([&](wxDialog*) {
        CRect client;
        dialog.GetClientRect(&client);
        // The width is that of two columns even with no card to fill them. The last 10 pixels of
        // the second pitch are not part of it.
        EXPECT_EQ(client.Width(), 2 * dialog.Grid().Metrics().margin + 2 * PANEL_PITCH_X - 10);
        // Without cards there are no rows, which leaves the top margin and the band with the
        // buttons.
        EXPECT_EQ(client.Height(),
                  dialog.Grid().Metrics().margin + dialog.Grid().Metrics().buttonBandHeight);
        EXPECT_TRUE(DailyCheckArmed(dialog));
        EXPECT_FALSE(IsQuitPosted());
        return IDCANCEL;
    });
    // Made after the main window's expectation but listed before it, since the question comes up
    // first.
    auto prompt = ExpectMessageBox(wxID_NO, NO_CARDS_QUESTION, NO_CARDS_CAPTION, wxYES_NO);
    // Run type 2 says there is no tray only after a wait, long after this.
    wxTEST_DIALOG(dialog.DoModal(), prompt, mainWindow);
}

INSTANTIATE_TEST_SUITE_P(RunTypes, NoCardsPrompt, ::testing::Values(1, 2, 3));

// Follows the wait for a notification area without sitting it out: the test looks at the state
// during the wait, puts the window away, then ends the wait itself.
TEST_F(MainDialogTest, WithoutANotificationAreaTheStartWaitsThenSaysSoAndMinimises) {
    if (IsNotificationAreaAvailable()) GTEST_SKIP() << "this display runs a notification area";
    StoreRunType(RUNTYPE_DAILY);
    StoreCards({CardStatus::Paid});
    CDuedatekeeperDlg dialog;
    // Made once and asked again at each step. Its answers follow the dialog's state as it changes.
    const MainWindowProbe probe(dialog);
    auto trayIconFailed = ExpectMessageBox(wxID_OK, NoTrayText(), AfxGetAppName(), wxOK);
    wxTEST_DIALOG(dialog.DoModal(), ExpectDialog([&](wxDialog*) {
                      // Waiting for a tray: no box yet, and a window put away
                      // stays as it is meanwhile.
                      EXPECT_TRUE(probe.WaitingForTray());
                      EXPECT_TRUE(dialog.IsTimerArmed(TIMER_TRAY_WAIT));
                      EXPECT_TRUE(DailyCheckArmed(dialog));
                      // Put away with no icon to bring it back, the window must only be marked to
                      // hide later.
                      dialog.PutAway();
                      EXPECT_TRUE(probe.HidesWhenIconShows());
                      // The box comes up inside the running dialog, from this call. It therefore
                      // has an expectation of its own here and is not listed with the outer one.
                      wxTEST_DIALOG(dialog.EndTrayWait(), trayIconFailed);
                      EXPECT_FALSE(probe.WaitingForTray());
                      // The icon stays asked for: the window, minimised, hides
                      // once a tray that comes shows the icon.
                      EXPECT_TRUE(probe.TrayIconAsked());
                      EXPECT_TRUE(probe.HidesWhenIconShows());
                      return IDCANCEL;
                  }));
}

// Both cards stay due soon, so their badges look the same before and after. Only a new bitmap
// shows that a card was evaluated again.
TEST_F(MainDialogTest, DailyCheckEvaluatesEveryCardAgainAndArmsTheNextOne) {
    StoreRunType(RUNTYPE_ONCE);
    StoreCards({CardStatus::DueSoon, CardStatus::DueSoon});
    CDuedatekeeperDlg dialog;
    RunModalDriven(dialog, [&](wxDialog* window) {
        // Keeping copies holds the old bitmaps alive, so a new one cannot pass for the old.
        const wxBitmap before0 = dialog.Grid().Card(0).m_badgeImage.GetShownBitmap();
        const wxBitmap before1 = dialog.Grid().Card(1).m_badgeImage.GetShownBitmap();
        RunDailyCheckNow(dialog);
        // Waits for the last card, then checks the first without waiting. This relies on the first
        // being done by the time the last one is.
        EXPECT_TRUE(WaitFor([&] {
            return !dialog.Grid().Card(1).m_badgeImage.GetShownBitmap().IsSameAs(before1);
        }));
        EXPECT_FALSE(dialog.Grid().Card(0).m_badgeImage.GetShownBitmap().IsSameAs(before0));
        const int64_t expected = NextDailyCheck(CurrentTime()).intervalMs;
        EXPECT_NEAR(DailyCheckIntervalMs(dialog), expected, 5000);
        EXPECT_TRUE(window->IsShown());
        dialog.EndDialog(IDOK);
    });
}

// Four dialogs come up in turn: the warning at start, the main window, the failed save answered
// with Cancel, and the failed save answered with Retry. After the first answer the program must
// still run, after the second it must have saved.
TEST_F(MainDialogTest, FailedSaveOnExitOffersRetryAndKeepsTheProgramOpenOnCancel) {
    StoreRunType(RUNTYPE_ONCE);
    StoreCards({CardStatus::Overdue});
    // A folder where the settings file should be: every write fails.
    std::filesystem::create_directory(kSettingsFile);
    // The messages name the file by its full path, so it is built from the current folder.
    const std::string path = (std::filesystem::current_path() / kSettingsFile).string();
    const std::string message =
        "Your changes could not be saved to\n" + path +
        "\n(The settings file is not a regular file).\n\nRetry to try again, or Cancel to keep "
        "the program open.";
    // Said once at start, before anything is set up in vain.
    const std::string startWarning =
        "The settings file\n" + path +
        "\ncannot be used (The settings file is not a regular file).\n\nThe program starts "
        "without the saved cards and settings, and changes will not be saved.";
    CDuedatekeeperDlg dialog;
    INT_PTR result = 0;
    wxTEST_DIALOG(
        result = dialog.DoModal(),
        ExpectMessageBox(wxID_OK, startWarning, AfxGetAppName(), wxOK | wxICON_WARNING),
        ExpectDialog([&](wxDialog* window) {
            dialog.SendCommand(IDOK);  // Cancel in the box: the program stays
            // Cancel in the box only stops this attempt to exit. The dialog's return code is still
            // unset.
            EXPECT_EQ(window->GetReturnCode(), 0);
            dialog.SendCommand(IDOK);  // Retry once the folder is gone
            return window->GetReturnCode();
        }),
        ExpectMessageBox(wxID_CANCEL, message, AfxGetAppName(), wxOK | wxCANCEL | wxICON_WARNING),
        ExpectDialog([](wxDialog*) {
            // The folder goes before Retry is answered, since the save is tried again as soon as
            // the box closes.
            std::filesystem::remove(kSettingsFile);
            return wxID_OK;  // Retry
        }));
    EXPECT_EQ(result, IDOK);
    const std::string file = ReadSettingsFile();
    EXPECT_NE(file.find("X="), std::string::npos) << file;
    // The card was stored while the file could not be written. Finding it here shows that changes
    // are kept in memory and saved with the retry.
    EXPECT_NE(file.find("NCards=1"), std::string::npos) << file;
}

// Another process holds the settings lock: Exit gives up after the bound with
// the Retry/Cancel message naming the lock, and Retry once the lock is let go
// saves everything.
TEST_F(MainDialogTest, ALockHeldElsewhereFailsExitWithinTheBoundAndRetrySaves) {
    StoreRunType(RUNTYPE_ONCE);
    StoreCards({CardStatus::Overdue});
    // A lock made with flock belongs to the open file, not to the process. Holding it through a
    // descriptor of its own therefore blocks the program's save, just as another process would.
    int lock = open("Duedatekeeper.ini.lock", O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    ASSERT_GE(lock, 0);
    // Exclusive, and taken before the dialog starts. Nothing else holds it at this point, so the
    // call returns at once.
    ASSERT_EQ(flock(lock, LOCK_EX), 0);
    const std::string path = (std::filesystem::current_path() / kSettingsFile).string();
    const std::string message = "Your changes could not be saved to\n" + path +
                                "\n(Another program holds the lock file " + path +
                                ".lock and kept it for 3 s).\n\nRetry to try again, or Cancel "
                                "to keep the program open.";
    CDuedatekeeperDlg dialog;
    INT_PTR result = 0;
    wxTEST_DIALOG(result = dialog.DoModal(), ExpectDialog([&](wxDialog* window) {
                      // Blocks for as long as the save waits for the lock, then for as long as the
                      // box is open. The press of Retry is still part of this one call.
                      dialog.SendCommand(IDOK);
                      return window->GetReturnCode();
                  }),
                  ExpectDialog([&](wxDialog* box) {
                      // The message is compared by hand because this box also has to let go of the
                      // lock while it is open. If some other dialog comes up the cast gives null,
                      // which fails the check without being used.
                      auto* messageBox = dynamic_cast<wxMessageDialogBase*>(box);
                      EXPECT_TRUE(messageBox && messageBox->GetMessage().utf8_string() == message)
                          << (messageBox ? messageBox->GetMessage().utf8_string() : "no box");
                      close(lock);  // the other process lets go, then the user presses Retry
                      return wxID_OK;
                  }));
    EXPECT_EQ(result, IDOK);
    const std::string file = ReadSettingsFile();
    EXPECT_NE(file.find("NCards=1"), std::string::npos) << file;
    EXPECT_NE(file.find("X="), std::string::npos) << file;
}

// Pays a card and then ends the session as the desktop would, with a signal. This must end the run
// like a quit and not like a cancel, so that the payment survives.
TEST_F(MainDialogTest, EndOfSessionSignalAfterMarkPaidEndsTheRunAndKeepsThePayment) {
    // Has to come before the signal is raised, since the default action of SIGTERM would end the
    // whole test program.
    RouteEndOfSessionToQuit();
    StoreRunType(RUNTYPE_ONCE);
    StoreCards({CardStatus::Overdue});
    CDuedatekeeperDlg dialog;
    const INT_PTR result = RunModalDriven(dialog, [&](wxDialog*) {
        dialog.SendCommand(MarkPaidControlId(0));
        std::raise(SIGTERM);
        // The quit need not be posted yet when raise returns, so events are run until it is.
        EXPECT_TRUE(WaitFor([] { return IsQuitPosted(); }));
    });
    EXPECT_EQ(result, IDABORT_BY_QUIT);
    EXPECT_EQ(GetQuitExitCode(), 0);
    // What the end of the process writes: the payment is kept.
    EXPECT_FALSE(theIniFile.m_discard);
    // The test program goes on after the dialog, so the write that would come at the end of the
    // process is done by hand.
    EXPECT_TRUE(theIniFile.Flush());
    EXPECT_NE(
        ReadSettingsFile().find("LastPaid=" + std::to_string(dialog.Grid().Card(0).m_lastPaid)),
        std::string::npos);
}

// Checks the menu entry by its ID and text, then sends its command. The About dialog opens inside
// that call and is the second one expected.
TEST_F(MainDialogTest, WindowMenuOffersAboutAsCommandSixteen) {
    StoreRunType(RUNTYPE_ONCE);
    StoreCards({CardStatus::Overdue});
    CDuedatekeeperDlg dialog;
    wxTEST_DIALOG(dialog.DoModal(), ExpectDialog([&](wxDialog*) {
                      const auto& items = dialog.GetSystemMenu(false)->GetItems();
                      EXPECT_TRUE(std::any_of(items.begin(), items.end(), [](const auto& item) {
                          return item.id == ID_SYS_ABOUT && item.text == "&About Duedatekeeper...";
                      }));
                      static_cast<CWnd&>(dialog).OnSysCommand(ID_SYS_ABOUT);
                      return IDCANCEL;
                  }),
                  ExpectDialog([](wxDialog* about) {
                      EXPECT_EQ(about->GetTitle(), "About Duedatekeeper");
                      return IDOK;
                  }));
}

// Minimising hides the window only while an icon on the screen can bring it
// back: not before the icon was added, and as soon as it shows.
TEST_F(MainDialogTest, MinimiseHidesTheWindowWhileTheIconIsThere) {
    NotificationArea area;
    if (!area.IsRunning()) GTEST_SKIP() << "trayer could not be started";
    StoreRunType(RUNTYPE_ONCE);
    StoreCards({CardStatus::Overdue});
    CDuedatekeeperDlg dialog;
    RunModalDriven(dialog, [&](wxDialog* window) {
        // The window would be out of reach if it hid now, since there is no icon to bring it back.
        static_cast<CWnd&>(dialog).OnSysCommand(SC_MINIMIZE);  // no icon: stays
        PumpEvents();
        EXPECT_TRUE(window->IsShown());
        dialog.AddTrayIcon();
        ASSERT_TRUE(MainWindowProbe(dialog).TrayIconAsked());
        // An icon that was asked for need not be on the screen yet, and only one that is shown
        // lets the window hide.
        ASSERT_TRUE(WaitFor([&dialog] { return MainWindowProbe(dialog).IconShown(); }))
            << "no icon shown";
        static_cast<CWnd&>(dialog).OnSysCommand(SC_MINIMIZE);
        PumpEvents();
        EXPECT_FALSE(window->IsShown());
        // Taken away while the dialog still runs, so that no icon is left for the tests that
        // follow.
        dialog.RemoveTrayIcon();
        dialog.EndDialog(IDOK);
    });
}

// The icon goes with the presence that added it, while the window it
// reports to stays: no icon of a gone presence is left on the screen.
TEST_F(MainDialogTest, TheIconGoesWithItsPresence) {
    NotificationArea area;
    if (!area.IsRunning()) GTEST_SKIP() << "trayer could not be started";
    // Lives outside the inner block, so it is still there when the presence is gone. The icon can
    // then only have gone with the presence.
    CWnd owner;
    {
        TrayPresence tray(&owner, LoadIconResource(IDR_MAINFRAME));
        ASSERT_TRUE(tray.Add(CardsStanding{}));
        ASSERT_TRUE(WaitFor([&tray] { return tray.IsShown(); })) << "no icon shown";
    }
    // An icon is looked up by its window and ID. Neither a shown one nor one still waiting for a
    // notification area may be left.
    EXPECT_FALSE(IsTrayIconShown(&owner, TRAY_ICON_ID));
    EXPECT_FALSE(IsTrayIconWaiting(&owner, TRAY_ICON_ID));
}

// In run type daily the window hides by itself once the icon shows, while its modal loop goes on.
// Only a press on the icon brings it back.
TEST_F(MainDialogTest, RunTypeDailyHidesToTheIconAndAPressOnItBringsTheWindowBack) {
    NotificationArea area;
    if (!area.IsRunning()) GTEST_SKIP() << "trayer could not be started";
    StoreRunType(RUNTYPE_DAILY);
    StoreCards({CardStatus::Paid});
    CDuedatekeeperDlg dialog;
    RunModalDriven(dialog, [&](wxDialog* window) {
        EXPECT_TRUE(MainWindowProbe(dialog).TrayIconAsked());
        EXPECT_TRUE(WaitFor([window] { return !window->IsShown(); })) << "not hidden";
        EXPECT_TRUE(window->IsModal());
        // Moving the pointer over the icon sends messages too, and they must not bring the window
        // up.
        dialog.SendMessage(WM_TRAYNOTIFY, TRAY_ICON_ID, WM_MOUSEMOVE);
        PumpEvents();
        EXPECT_FALSE(window->IsShown());
        // A real click on the icon, which trayer shows at the screen's top right.
        const wxRect screen = wxDisplay(0u).GetGeometry();
        wxUIActionSimulator simulator;
        // GetRight is the last column of the screen, so at a width of 1280 this aims at x 1263 and
        // y 16, a point inside the corner icon.
        simulator.MouseMove(screen.GetRight() - 16, 16);
        // Lets the move arrive before the button is pressed.
        PumpEvents();
        simulator.MouseClick();
        EXPECT_TRUE(WaitFor([window] { return window->IsShownOnScreen(); })) << "not shown";
        dialog.RemoveTrayIcon();
        EXPECT_FALSE(MainWindowProbe(dialog).TrayIconAsked());
        dialog.EndDialog(IDOK);
    });
}

namespace {

// The first control of a panel is its group box, whose rectangle is that of the panel. If it is
// missing the result is an empty rectangle, so a comparison fails and nothing crashes.
wxRect PanelRect(wxWindow* window, int slot) {
    wxWindow* groupBox = window->FindWindow(PanelFirstControlId(slot));
    return groupBox ? groupBox->GetRect() : wxRect();
}

// Checks the grid, the panels and the button row of a running main dialog.
void ExpectGrid(CDuedatekeeperDlg& dialog, wxWindow* window) {
    // Works out the layout again from the dialog's own metrics, its card count and the screen,
    // then compares it with where the controls really are.
    GridInput input;
    input.metrics = {dialog.Grid().Metrics().margin, dialog.Grid().Metrics().buttonBandHeight,
                     dialog.Grid().Metrics().buttonRowWidth, dialog.Grid().Metrics().frameWidth,
                     dialog.Grid().Metrics().frameHeight};
    input.cardCount = dialog.Grid().CardCount();
    const wxRect screen = wxDisplay(0u).GetGeometry();
    // GetRight and GetBottom are the last pixels inside the screen, so one is added to get its
    // edge: 1279 becomes 1280.
    input.screenRight = screen.GetRight() + 1;
    input.screenBottom = screen.GetBottom() + 1;
    const GridLayout layout = ComputeGridLayout(input);

    const wxSize client = window->GetClientSize();
    EXPECT_EQ(client.x, 2 * dialog.Grid().Metrics().margin + PANEL_PITCH_X * layout.columns - 10);
    EXPECT_EQ(client.y, layout.cardAreaHeight + dialog.Grid().Metrics().buttonBandHeight);
    for (int slot = 0; slot < dialog.Grid().CardCount(); ++slot) {
        const Point origin = PanelOrigin(slot, layout.columns, dialog.Grid().Metrics().margin);
        // Each panel is 200 by 150 pixels, wherever the grid puts it.
        EXPECT_EQ(PanelRect(window, slot), wxRect(origin.x, origin.y, 200, 150)) << slot;
        EXPECT_TRUE(window->FindWindow(MarkPaidControlId(slot))) << slot;
    }
    // The button row: centred, below the last row of panels, its gap to the
    // bottom as the template has it.
    const wxRect addEdit = window->FindWindow(IDC_ADD_EDIT)->GetRect();
    const wxRect help = window->FindWindow(IDC_MAIN_HELP)->GetRect();
    // Half of the space left over goes to the left of the row: a client width of 440 and a row of
    // 300 put it at 70.
    EXPECT_EQ(addEdit.x, (client.x - dialog.Grid().Metrics().buttonRowWidth) / 2);
    EXPECT_EQ(help.GetRight() + 1 - addEdit.x, dialog.Grid().Metrics().buttonRowWidth);
    EXPECT_EQ(client.y - (addEdit.GetBottom() + 1), dialog.Grid().Metrics().buttonBottomGap);
    // With no cards the last slot would be -1, so there is no panel to compare with.
    if (dialog.Grid().CardCount() > 0) {
        const wxRect lastPanel = PanelRect(window, dialog.Grid().CardCount() - 1);
        EXPECT_GT(addEdit.y, lastPanel.GetBottom());
    }
}

}  // namespace

// Three cards leave the second row half filled, with the third panel alone on its left.
TEST_F(MainDialogTest, ThreeCardsOneOfEachBadgeStandInTwoColumns) {
    StoreRunType(RUNTYPE_ONCE);
    StoreCards(kOneOfEach);
    CDuedatekeeperDlg dialog;
    RunModalDriven(dialog, [&](wxDialog* window) {
        ExpectGrid(dialog, window);
        // Slot 2 in two columns is row 1, column 0: the left margin across, and one pitch below
        // the top margin.
        EXPECT_EQ(PanelRect(window, 2).GetPosition(),
                  wxPoint(dialog.Grid().Metrics().margin,
                          dialog.Grid().Metrics().margin + PANEL_PITCH_Y));
        EXPECT_EQ(window->FindWindow(PanelFirstControlId(1))->GetLabel(), "Home hardware card");
        EXPECT_TRUE(SaveWindowScreenshot(window, ScreenshotFolder() + "/main-window-3-cards.png"));
        dialog.EndDialog(IDOK);
    });
}

// As many cards as the program allows, with the three statuses repeated over the slots.
TEST_F(MainDialogTest, TwentyCardsFillTheGrid) {
    StoreRunType(RUNTYPE_ONCE);
    std::vector<CardStatus> statuses;
    for (int slot = 0; slot < MAX_CARDS; ++slot) statuses.push_back(kOneOfEach[slot % 3]);
    StoreCards(statuses);
    CDuedatekeeperDlg dialog;
    RunModalDriven(dialog, [&](wxDialog* window) {
        EXPECT_EQ(dialog.Grid().CardCount(), MAX_CARDS);
        ExpectGrid(dialog, window);
        // These IDs are written out and not worked out by the helpers, so a change in how IDs are
        // given to the controls shows here.
        EXPECT_TRUE(window->FindWindow(2190));
        EXPECT_TRUE(window->FindWindow(2194));
        EXPECT_TRUE(SaveWindowScreenshot(window, ScreenshotFolder() + "/main-window-20-cards.png"));
        dialog.EndDialog(IDOK);
    });
}

TEST_F(MainDialogTest, StoredPositionPlacesTheWindowAtTheFirstLayoutOnly) {
    StoreRunType(RUNTYPE_ONCE);
    StoreCards({CardStatus::Overdue});
    // Stored before the dialog runs, since the first layout reads the position.
    WriteIniInt(INI_SECTION_SUMMARY, INI_KEY_X, 0);
    WriteIniInt(INI_SECTION_SUMMARY, INI_KEY_Y, 0);
    CDuedatekeeperDlg dialog;
    wxTEST_DIALOG(dialog.DoModal(), ExpectDialog([&](wxDialog* window) {
                      EXPECT_EQ(window->GetPosition(), wxPoint(0, 0));
                      // A later layout keeps the corner even when X and Y change.
                      WriteIniInt(INI_SECTION_SUMMARY, INI_KEY_X, 300);
                      // Three cards replace the one the window started with, so the next layout
                      // has a real change to make. The count of 3 below shows that it was made,
                      // while the window stayed put.
                      StoreCards(kOneOfEach);
                      dialog.LayoutCards();
                      EXPECT_EQ(window->GetPosition(), wxPoint(0, 0));
                      EXPECT_EQ(dialog.Grid().CardCount(), 3);
                      return IDCANCEL;
                  }));
}

// The path is set as the dialog starts, so one short run is enough to check it.
TEST_F(MainDialogTest, HelpFileIsLookedForBesideTheProgram) {
    StoreRunType(RUNTYPE_ONCE);
    StoreCards({CardStatus::Overdue});
    CDuedatekeeperDlg dialog;
    wxTEST_DIALOG(dialog.DoModal(), ExpectDialogResult(IDCANCEL));
    // On Linux this link leads to the running program. Resolving it gives the real folder,
    // wherever the test was started from.
    const std::filesystem::path program = std::filesystem::canonical("/proc/self/exe");
    EXPECT_EQ(g_helpPath, (program.parent_path() / "Duedatekeeper.chm").string());
}

// The daily check tells the desktop only when it brings the window up: a
// window the user already has in front gets no notification. What was told
// is kept for the next run in this folder, which tells it again only when
// the news or the day differs.
TEST_F(MainDialogTest, DailyCheckNotifiesOnlyWhenTheWindowWasAwayAndKeepsWhatItTold) {
    StoreRunType(RUNTYPE_ONCE);
    StoreCards({CardStatus::Overdue});
    // Carries what was told from the first dialog to the second, so it lives outside the block of
    // the first.
    LastNotice told;
    {
        CDuedatekeeperDlg dialog;
        // Refers to the notifier inside the dialog and must not be used once the block has ended.
        const AttentionNotifier& notifier = MainWindowProbe(dialog).Notifier();
        RunModalDriven(dialog, [&](wxDialog* window) {
            RunDailyCheckNow(dialog);
            // A check armed again is the sign that the one just run is through.
            EXPECT_TRUE(WaitFor([&] { return DailyCheckArmed(dialog); }));
            EXPECT_EQ(notifier.GetLastNotice(), LastNotice{}) << "the window was shown";

            // Puts the window away, so the next check has to bring it up and tell the desktop.
            dialog.ShowWindow(SW_HIDE);
            RunDailyCheckNow(dialog);
            EXPECT_TRUE(WaitFor([&] { return DailyCheckArmed(dialog); }));
            EXPECT_TRUE(window->IsShown());
            // The notice must match the state of the cards at this moment and the time it was
            // sent.
            EXPECT_EQ(notifier.GetLastNotice(), NoticeSent(dialog.Standing(), CurrentTime()));
            told = notifier.GetLastNotice();
            dialog.EndDialog(IDOK);
        });
        // Compares the stored record with what was told while the dialog still exists, since its
        // notifier does the reading.
        EXPECT_EQ(ReadNoticeRecord(notifier.ReadNoticeFile()), told);
    }
    CDuedatekeeperDlg next;
    RunModalDriven(next, [&](wxDialog*) {
        // A fresh dialog in the same folder has run no check of its own here, so it can know this
        // only from the stored record.
        EXPECT_EQ(MainWindowProbe(next).Notifier().GetLastNotice(), told)
            << "the next run forgot what was told";
        next.EndDialog(IDOK);
    });
}
