// What the user is told about a settings file that cannot be used or saved.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "settings/SettingsProblemText.h"

namespace {

namespace fs = std::filesystem;

class SettingsProblemTextTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "dk-problem-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        m_folder = pattern;
        m_saved = fs::current_path();
        fs::current_path(m_folder);
    }
    void TearDown() override {
        fs::current_path(m_saved);
        fs::remove_all(m_folder);
    }
    fs::path m_folder;
    fs::path m_saved;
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
