// The messages about saving: changes a failed final save kept are offered at
// start and, when accepted, saved and shown on the panels; a settings folder
// that cannot be written is warned about once at start, naming path and
// reason, and a daily check with changes waiting sends a notification.
#include <sys/mount.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/CDuedatekeeperDlg.h"
#include "cards/CCardInfo.h"
#include "cards/CardListSettings.h"
#include "platform/WinApp.h"
#include "res/Resources.h"
#include "rules/PanelGrid.h"
#include "settings/IniAccess.h"
#include "settings/IniFile.h"
#include "settings/RecoveryFile.h"
#include "settings/SettingsProblemText.h"
#include "tests/common/CardFields.h"
#include "tests/common/TempFolder.h"
#include "tests/gui/FreshSettingsTest.h"
#include "tests/gui/GuiTestSupport.h"
#include "tests/gui/MainWindowProbe.h"

namespace {

constexpr int64_t kRecoveredPayment = 1709631000;

class SettingsRecoveryTest : public FreshSettingsTest {
protected:
    void SetUp() override {
        FreshSettingsTest::SetUp();
        setenv("XDG_STATE_HOME", m_state.Path().c_str(), 1);
    }
    void TearDown() override {
        unsetenv("XDG_STATE_HOME");
        FreshSettingsTest::TearDown();
    }

    // Two overdue cards in the file, run type "check once", and a payment of
    // the first one that the last session's end could not save.
    static void StoreCardsAndAKeptPayment() {
        WriteIniInt(INI_SECTION_SUMMARY, INI_KEY_RUNTYPE, RUNTYPE_ONCE);
        WriteCardCount(2);
        WriteCardSlot(0, MakeCard({65, "Travel rewards", 1, 1, 0}));
        WriteCardSlot(1, MakeCard({66, "Gas station card", 1, 1, 0}));
        ASSERT_TRUE(theIniFile.Flush());
        theIniFile.Clear();
        PrivateIniFile lastSession(kSettingsFile);
        WriteIniTime(lastSession, "65", INI_KEY_LAST_PAID, kRecoveredPayment);
        ASSERT_TRUE(KeepUnsavedInRecoveryFile(lastSession, kSettingsFile).ok);
        lastSession.m_discard = true;
    }

    // The question lists what applying would change.
    static ExpectMessageBox RecoveryQuestion(
        int answer,
        const std::string& changes = "Travel rewards (65), LastPaid: never \u2192 03/05/2024") {
        const std::string path = SettingsPathForUser(kSettingsFile);
        return ExpectMessageBox(answer,
                                "Changes from your last session could not be saved to " + path +
                                    ".\n\n" + changes + "\n\nApply them now?",
                                AfxGetAppName(), wxYES_NO | wxICON_QUESTION);
    }

    TempFolder m_state;
};

TEST_F(SettingsRecoveryTest, KeptChangesAreAppliedWhenTheUserSaysYes) {
    StoreCardsAndAKeptPayment();
    CDuedatekeeperDlg dialog;
    int64_t shown = -1;
    wxTEST_DIALOG(dialog.DoModal(), RecoveryQuestion(wxID_YES), ExpectDialog([&](wxDialog*) {
                      shown = dialog.Grid().Card(0).m_lastPaid;
                      return wxID_CANCEL;
                  }));
    EXPECT_EQ(shown, kRecoveredPayment) << "the panel shows the recovered payment";
    EXPECT_FALSE(std::filesystem::exists(RecoveryFilePath(kSettingsFile)));
    EXPECT_NE(
        ReadBytes(kSettingsFile).value_or("").find("LastPaid=" + std::to_string(kRecoveredPayment)),
        std::string::npos)
        << ReadBytes(kSettingsFile).value_or("");
}

TEST_F(SettingsRecoveryTest, KeptChangesGoWhenTheUserSaysNo) {
    StoreCardsAndAKeptPayment();
    const std::string before = ReadBytes(kSettingsFile).value_or("");
    CDuedatekeeperDlg dialog;
    int64_t shown = -1;
    wxTEST_DIALOG(dialog.DoModal(), RecoveryQuestion(wxID_NO), ExpectDialog([&](wxDialog*) {
                      shown = dialog.Grid().Card(0).m_lastPaid;
                      return wxID_CANCEL;
                  }));
    EXPECT_EQ(shown, 0);
    EXPECT_FALSE(std::filesystem::exists(RecoveryFilePath(kSettingsFile)));
    EXPECT_EQ(ReadBytes(kSettingsFile).value_or(""), before);
}

// Escape and the close box answer neither Yes nor No: the kept payment stays
// for the next start, and nothing is applied now.
TEST_F(SettingsRecoveryTest, KeptChangesStayWhenTheQuestionGoesUnanswered) {
    StoreCardsAndAKeptPayment();
    const std::string before = ReadBytes(kSettingsFile).value_or("");
    const std::string kept = ReadBytes(RecoveryFilePath(kSettingsFile)).value_or("");
    CDuedatekeeperDlg dialog;
    int64_t shown = -1;
    wxTEST_DIALOG(dialog.DoModal(), RecoveryQuestion(wxID_CANCEL), ExpectDialog([&](wxDialog*) {
                      shown = dialog.Grid().Card(0).m_lastPaid;
                      return wxID_CANCEL;
                  }));
    EXPECT_EQ(shown, 0);
    EXPECT_EQ(ReadBytes(RecoveryFilePath(kSettingsFile)).value_or(""), kept);
    EXPECT_EQ(ReadBytes(kSettingsFile).value_or(""), before);
}

// A payment saved by a later run since the change was kept: the question
// says so, and Yes leaves the newer payment as it is.
TEST_F(SettingsRecoveryTest, KeptChangesNeverUndoANewerPayment) {
    StoreCardsAndAKeptPayment();
    constexpr int64_t kNewerPayment = kRecoveredPayment + 86400;
    WriteIniTime("65", INI_KEY_LAST_PAID, kNewerPayment);
    ASSERT_TRUE(theIniFile.Flush());
    theIniFile.Clear();
    CDuedatekeeperDlg dialog;
    int64_t shown = -1;
    wxTEST_DIALOG(dialog.DoModal(),
                  RecoveryQuestion(wxID_YES,
                                   "Nothing is left to apply.\n\nChanged since, so left as it is "
                                   "now:\nTravel rewards (65), LastPaid: 03/06/2024 now, was "
                                   "never, kept 03/05/2024"),
                  ExpectDialog([&](wxDialog*) {
                      shown = dialog.Grid().Card(0).m_lastPaid;
                      return wxID_CANCEL;
                  }));
    EXPECT_EQ(shown, kNewerPayment);
    EXPECT_FALSE(std::filesystem::exists(RecoveryFilePath(kSettingsFile)));
    EXPECT_NE(
        ReadBytes(kSettingsFile).value_or("").find("LastPaid=" + std::to_string(kNewerPayment)),
        std::string::npos);
}

// The working folder bound over itself read-only: one warning, naming the
// file and the reason, before the window shows; a notification after a daily
// check once a change waits to be saved.
TEST_F(SettingsRecoveryTest, AReadOnlyFolderIsWarnedAboutAtStartAndAfterAChange) {
    TempWorkingFolder folder;
    WriteBytes(kSettingsFile, "[Summary]\nRunType=1\nNCards=1\nCard0=65\n[65]\nDescription=Visa\n");
    const std::string here = folder.Path();
    if (mount(here.c_str(), here.c_str(), nullptr, MS_BIND, nullptr) != 0 ||
        mount(nullptr, here.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) != 0) {
        umount2(here.c_str(), MNT_DETACH);
        GTEST_SKIP() << "cannot bind-mount here";
    }
    std::filesystem::current_path(here);  // into the mount, not the folder under it
    const std::string path = SettingsPathForUser(kSettingsFile);
    const std::string warning = "The settings file\n" + path +
                                "\ncannot be saved (Read-only file system).\n\nChanges will not "
                                "be saved until this is put right.";
    CDuedatekeeperDlg dialog;
    std::string noticeUnchanged;
    std::string noticeAfterPayment;
    // The daily check runs from the main loop, and arms the next one when done.
    MainWindowProbe probe(dialog);
    auto checkNow = [&] {
        probe.RunDailyCheckNow();
        EXPECT_TRUE(WaitFor([&] { return probe.DailyCheckArmed(); }));
    };
    wxTEST_DIALOG(dialog.DoModal(),
                  ExpectMessageBox(wxID_OK, warning, AfxGetAppName(), wxOK | wxICON_WARNING),
                  ExpectDialog([&](wxDialog*) {
                      checkNow();
                      noticeUnchanged = probe.Notifier().GetUnsaveableNotice();
                      dialog.SendCommand(MarkPaidControlId(0));
                      checkNow();
                      noticeAfterPayment = probe.Notifier().GetUnsaveableNotice();
                      return wxID_CANCEL;
                  }));
    umount2(here.c_str(), MNT_DETACH);
    // A resident copy's check tells the desktop once there is something to lose.
    EXPECT_EQ(noticeUnchanged, "");
    EXPECT_EQ(noticeAfterPayment, "Your changes cannot be saved to " + path +
                                      " (Read-only file system). Put it right before you end the "
                                      "program.");
}

}  // namespace
