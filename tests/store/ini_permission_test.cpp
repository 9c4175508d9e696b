// Writes that the file system refuses leave the old file and report why.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "StoreTestSupport.h"

namespace {

const std::string kOldFile = "[Summary]\nNCards=1\nCard0=65\n[65]\nLastPaid=0\n";

class IniPermissionTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_tool.Usable()) << m_tool.Why(); }

    std::string Path() const { return m_folder.File("Duedatekeeper.ini"); }
    std::string Output() const { return m_logs.File("output.txt"); }

    int RunTool(std::vector<std::string> args) {
        args.insert(args.begin(), {m_tool.Path(), Path()});
        RunOptions options;
        options.unprivileged = true;
        options.output = Output();
        return RunProgram(args, options);
    }

    UnprivilegedCopy m_tool{INI_STORE_TOOL};
    TempFolder m_folder;
    TempFolder m_logs;
};

TEST_F(IniPermissionTest, AReadOnlyFolderKeepsTheOldFile) {
    // With and without a lock file the writer may open.
    for (bool lockFileExists : {false, true}) {
        WriteBytes(Path(), kOldFile);
        chmod(Path().c_str(), 0644);
        if (lockFileExists) {
            WriteBytes(Path() + ".lock", "");
            chmod((Path() + ".lock").c_str(), 0666);
        }
        chmod(m_folder.Path().c_str(), 0555);
        EXPECT_EQ(RunTool({"set", "65", "LastPaid", "1709631000"}), 1);
        EXPECT_NE(ReadBytes(Output())->find("Permission denied"), std::string::npos)
            << *ReadBytes(Output());
        chmod(m_folder.Path().c_str(), 0755);
        EXPECT_EQ(ReadBytes(Path()), kOldFile);
        EXPECT_FALSE(std::filesystem::exists(Path() + ".tmp"));
    }
}

TEST_F(IniPermissionTest, AFileThatCannotBeReadIsNeverOverwritten) {
    chmod(m_folder.Path().c_str(), 0777);  // the writer could replace the file
    WriteBytes(Path(), kOldFile);
    chmod(Path().c_str(), 0);

    EXPECT_EQ(RunTool({"get", "Summary", "NCards"}), 3) << "reads as if the key were missing";
    EXPECT_EQ(RunTool({"set", "65", "LastPaid", "1709631000"}), 1);
    EXPECT_NE(ReadBytes(Output())->find("Permission denied"), std::string::npos)
        << *ReadBytes(Output());

    chmod(Path().c_str(), 0600);
    EXPECT_EQ(ReadBytes(Path()), kOldFile);
}

}  // namespace
