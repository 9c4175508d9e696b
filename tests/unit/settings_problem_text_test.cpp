// What the user is told about a settings file that cannot be used or saved.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "settings/SettingsProblemText.h"
#include "tests/common/TempFolder.h"

namespace {

namespace fs = std::filesystem;

class SettingsProblemTextTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_FALSE(m_working.Path().empty()); }

    TempWorkingFolder m_working;
    const fs::path m_folder = m_working.Path();
};

TEST_F(SettingsProblemTextTest, AnUnusableFileIsNamedWithItsAbsolutePathAndReason) {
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
    std::ofstream("Duedatekeeper.ini") << "[Summary]\nNCards=0\n";
    EXPECT_EQ(UnusableSettingsWarning("./Duedatekeeper.ini"), std::nullopt);
}

TEST_F(SettingsProblemTextTest, TheEndOfProcessReportHoldsPathAndReason) {
    const std::string text = UnsavedAtEndText("./Duedatekeeper.ini", "No space left on device");
    EXPECT_NE(text.find((m_folder / "Duedatekeeper.ini").string()), std::string::npos) << text;
    EXPECT_NE(text.find("No space left on device"), std::string::npos) << text;
    EXPECT_EQ(text.find('\n'), std::string::npos) << "one line";
}

}  // namespace
