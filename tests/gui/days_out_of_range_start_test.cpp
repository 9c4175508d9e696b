// A settings file with a due day outside 1..31: said once at start, shown as
// the nearest day, and kept in the file as it was.
#include <fstream>
#include <iterator>
#include <string>

#include "app/CDuedatekeeperDlg.h"
#include "cards/CCardInfo.h"
#include "platform/WinApp.h"
#include "res/MainWindowTexts.h"
#include "settings/IniFile.h"
#include "tests/gui/FreshSettingsTest.h"
#include "tests/gui/GuiTestSupport.h"

namespace {

using DaysOutOfRangeAtStart = FreshSettingsTest;

// Goes to the file itself instead of asking theIniFile, so the last check sees the bytes on disk.
std::string SettingsFileText() {
    std::ifstream in(kSettingsFile, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST_F(DaysOutOfRangeAtStart, AreSaidOnceShownInRangeAndKeptInTheFile) {
    // The stream is a temporary that closes at the end of this statement, so the text is in the
    // file before the dialog is built.
    std::ofstream(kSettingsFile, std::ios::binary)
        << "[Summary]\nRunType=3\nNCards=1\nCard0=65\n"
           "[65]\nDescription=Visa\nClosingDay=10\nDueDay=-5\nLastPaid=0\n";
    CDuedatekeeperDlg dialog;
    const std::string notice = std::string(DAYS_OUT_OF_RANGE_INTRO) +
                               "\n\nVisa: due day -5, counted as 1\n\n" + DAYS_OUT_OF_RANGE_END;
    wxTEST_DIALOG(dialog.DoModal(),
                  ExpectMessageBox(wxID_OK, notice, AfxGetAppName(), wxOK | wxICON_WARNING),
                  ExpectDialog([&](wxDialog*) {
                      const std::string due = dialog.Grid().Card(0).m_dueLabel.GetWindowText();
                      EXPECT_EQ(due.find("-5"), std::string::npos) << due;
                      // A slash on both sides pins the match to the middle part of a date, the
                      // day; a January at the front would have no slash before it.
                      EXPECT_NE(due.find("/01/"), std::string::npos) << due;
                      return IDOK;
                  }));
    // Flushed before the read, so that a due day changed to 1 in memory would reach the file and
    // be caught.
    ASSERT_TRUE(theIniFile.Flush());
    EXPECT_NE(SettingsFileText().find("\nDueDay=-5\n"), std::string::npos);
}

}  // namespace
