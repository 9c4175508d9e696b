// What the user is told about a settings file that cannot be used or saved.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "settings/RecoveryFile.h"
#include "settings/SettingsProblemText.h"
#include "system/Translation.h"
#include "tests/common/TempFolder.h"

namespace {

namespace fs = std::filesystem;

// The tests create and name files by relative paths, while the expected texts are built from
// m_folder. Both meet only because the process works inside the temporary folder for as long as
// m_working lives.
class SettingsProblemTextTest : public ::testing::Test {
protected:
    // A fatal failure here keeps the test body from running, so no test makes its file in a folder
    // other than the intended one.
    void SetUp() override { ASSERT_FALSE(m_working.Path().empty()); }

    TempWorkingFolder m_working;
    // Members are initialised in the order they are declared, so this must stay below m_working,
    // whose path it copies.
    const fs::path m_folder = m_working.Path();
};

// A catalog of the test's own, with the places in another order where a
// language would put them so, to show each text is looked up whole.
const std::map<std::string, std::string> kCatalog = {
    {"The settings file\n%1\ncannot be used (%2).\n\nThe program starts without the saved cards "
     "and settings, and changes will not be saved.",
     "Datei\n%1\nunbrauchbar (%2)."},
    {"The settings file is not a regular file", "keine gew\u00f6hnliche Datei"},
    {"changes could not be saved to %1 (%2)", "nicht in %1 gespeichert (%2)"},
    {"Your changes could not be saved to\n%1\n(%2).\n\nRetry to try again, or Cancel to keep the "
     "program open.",
     "(%2)\n%1\nnicht gespeichert."},
    {"unknown error", "unbekannter Fehler"},
    {"%1, %2: %3 now, was %4, kept %5", "%2 in %1: jetzt %3, war %4, behalten %5"},
    {"%1, %2: %3 \u2192 %4", "%2 in %1: %3 \u2192 %4"},
    {"none", "keiner"},
    {"Nothing is left to apply.", "Nichts mehr zu tun."},
    {"Changed since, so left as it is now:", "Inzwischen ge\u00e4ndert:"},
};

// A key must match to the last line break and placeholder. A text that misses comes back in
// English, and the comparison with the German wording then fails.
std::string LookUp(const char* english) {
    const auto found = kCatalog.find(english);
    return found == kCatalog.end() ? english : found->second;
}

class TranslatedProblemTextTest : public SettingsProblemTextTest {
protected:
    void SetUp() override {
        SettingsProblemTextTest::SetUp();
        SetTextTranslator(&LookUp);
    }
    // The translator outlives the fixture object. Left in place, it would turn the English wording
    // that the plain fixture's tests search for into German.
    void TearDown() override { SetTextTranslator(nullptr); }
};

TEST_F(SettingsProblemTextTest, AnUnusableFileIsNamedWithItsAbsolutePathAndReason) {
    // A fifo exists under the name without being a regular file. Opening one for reading normally
    // waits for a writer, so a check that simply opened it could hang here.
    ASSERT_EQ(mkfifo("Duedatekeeper.ini", 0600), 0);
    std::optional<std::string> warning = UnusableSettingsWarning("./Duedatekeeper.ini");
    ASSERT_TRUE(warning);
    const std::string absolute = (m_folder / "Duedatekeeper.ini").string();
    EXPECT_NE(warning->find("\n" + absolute + "\n"), std::string::npos) << *warning;
    EXPECT_NE(warning->find("not a regular file"), std::string::npos) << *warning;
    EXPECT_NE(warning->find("changes will not be saved"), std::string::npos) << *warning;
}

TEST_F(SettingsProblemTextTest, AMissingOrUsableFileGivesNoWarning) {
    EXPECT_EQ(UnusableSettingsWarning("./Duedatekeeper.ini"), std::nullopt);
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before the next check. The missing file has to be tested first, above.
    std::ofstream("Duedatekeeper.ini") << "[Summary]\nNCards=0\n";
    EXPECT_EQ(UnusableSettingsWarning("./Duedatekeeper.ini"), std::nullopt);
}

TEST_F(SettingsProblemTextTest, TheEndOfProcessReportHoldsPathAndReason) {
    // The reason is handed in as text and no file is created, so the report must work out the
    // absolute path for a file that does not exist.
    const std::string text = UnsavedAtEndText("./Duedatekeeper.ini", "No space left on device");
    EXPECT_NE(text.find((m_folder / "Duedatekeeper.ini").string()), std::string::npos) << text;
    EXPECT_NE(text.find("No space left on device"), std::string::npos) << text;
    EXPECT_EQ(text.find('\n'), std::string::npos) << "one line";
}

TEST_F(TranslatedProblemTextTest, EachTextIsComposedInTheUsersLanguage) {
    const std::string path = (m_folder / "Duedatekeeper.ini").string();
    ASSERT_EQ(mkfifo("Duedatekeeper.ini", 0600), 0);
    // Two lookups meet here: the reason is translated by itself and then put in place of %2 in the
    // translated warning.
    EXPECT_EQ(UnusableSettingsWarning("./Duedatekeeper.ini"),
              "Datei\n" + path + "\nunbrauchbar (keine gew\u00f6hnliche Datei).");
    // An empty reason is replaced by "unknown error", which goes through the catalog too.
    EXPECT_EQ(UnsavedAtEndText("./Duedatekeeper.ini", ""),
              "nicht in " + path + " gespeichert (unbekannter Fehler)");
    // The German text has %2 before %1, so this passes only if values are placed by number and not
    // by order of appearance.
    EXPECT_EQ(UnsavedAtExitText("./Duedatekeeper.ini", "Disk full"),
              "(Disk full)\n" + path + "\nnicht gespeichert.");
}

TEST_F(TranslatedProblemTextTest, RecoveryStepsAreComposedInTheUsersLanguage) {
    const std::string path = (m_folder / "Duedatekeeper.ini").string();
    const RecoveryStep applied{{"Card 1", "Name", "Visa", "Old"}, "Old", false};
    const RecoveryStep keptAside{{"Card 2", "Name", "Amex", std::nullopt}, "Other", true};
    EXPECT_EQ(RecoveryStepsText(path, {applied}), "Name in Card 1: \"Old\" \u2192 \"Visa\"");
    // With no step to apply, the text opens by saying so, and the kept step follows under its own
    // heading. The missing earlier value becomes the bare word "keiner", while real values stand
    // in quotes.
    EXPECT_EQ(RecoveryStepsText(path, {keptAside}),
              "Nichts mehr zu tun.\n\nInzwischen ge\u00e4ndert:\n"
              "Name in Card 2: jetzt \"Other\", war keiner, behalten \"Amex\"");
}

}  // namespace
