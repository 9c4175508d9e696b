// Writes that the file system refuses leave the old file and report why.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "StoreTestSupport.h"
#include "settings/IniStore.h"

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

// A file its owner protected from writing, or another user's, is never
// replaced, by root neither (whom the access check lets write anything): the
// start is warned, the write fails with the reason, and the file stays.
TEST(IniWriteProtectionTest, HoldsForEveryUserRootToo) {
    const struct {
        const char* name;
        uid_t owner;  // of the file; -1: the user who runs the test
        mode_t mode;
        const char* reason;
    } cases[] = {
        {"own file, 0444", static_cast<uid_t>(-1), 0444, "The settings file is write-protected"},
        {"own file, 0400", static_cast<uid_t>(-1), 0400, "The settings file is write-protected"},
        {"another user's, 0444", 1234, 0444, "The settings file is write-protected"},
        {"another user's, 0666", 1234, 0666, "belongs to another user (1234)"},
    };
    for (const auto& c : cases) {
        if (c.owner != static_cast<uid_t>(-1) && geteuid() != 0) continue;  // only root can
        TempFolder folder;
        const std::string path = folder.File("Duedatekeeper.ini");
        WriteBytes(path, kOldFile);
        if (c.owner != static_cast<uid_t>(-1)) {
            ASSERT_EQ(chown(path.c_str(), c.owner, c.owner), 0);
        }
        chmod(path.c_str(), c.mode);
        // Anyone but root is refused by the access check itself.
        const std::string reason = geteuid() == 0 ? c.reason : "Permission denied";

        const std::optional<std::string> problem = IniFileWriteProblem(path);
        ASSERT_TRUE(problem) << c.name;
        EXPECT_NE(problem->find(reason), std::string::npos) << c.name << ": " << *problem;
        const IniWriteResult written = WriteIniFileValue(path, "65", "LastPaid", "1709631000");
        EXPECT_FALSE(written.ok) << c.name;
        EXPECT_NE(written.error.find(reason), std::string::npos) << c.name << ": " << written.error;
        EXPECT_EQ(ReadBytes(path), kOldFile) << c.name;
        struct stat info {};
        ASSERT_EQ(stat(path.c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 07777, c.mode) << c.name;
        EXPECT_EQ(info.st_uid, c.owner == static_cast<uid_t>(-1) ? geteuid() : c.owner) << c.name;
    }
}

// A lock file that is a link (to a missing path, say) is never followed: the
// write fails, and nothing is made where the link points.
TEST(IniLockFileTest, IsNeverOpenedThroughALink) {
    TempFolder folder;
    const std::string path = folder.File("Duedatekeeper.ini");
    WriteBytes(path, kOldFile);
    std::filesystem::create_symlink(folder.File("made-by-the-link"), path + ".lock");
    EXPECT_FALSE(WriteIniFileValue(path, "65", "LastPaid", "1709631000").ok);
    EXPECT_FALSE(std::filesystem::exists(folder.File("made-by-the-link")));
    EXPECT_EQ(ReadBytes(path), kOldFile);
}

}  // namespace
