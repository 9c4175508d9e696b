// A file of the session kept for a settings file in the runtime folder:
// every path that reaches the settings file (another spelling, another
// folder that links to it) finds the same file, a write replaces it whole,
// and without a usable runtime folder there is none.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <optional>
#include <string>

#include "system/RuntimeFile.h"
#include "tests/common/ScopedVariable.h"
#include "tests/common/TempFolder.h"

namespace {

namespace fs = std::filesystem;

// Checks RuntimeFile against real folders, with XDG_RUNTIME_DIR pointed at a temporary one for
// each test. The file's path depends on which settings file is meant, not on how its path is
// spelled, so separate objects share one record. Where the runtime or program folder cannot be
// used, Read gives an empty text and Write returns false.
constexpr char kProgramFolder[] = "duedatekeeper-test";

// A private runtime folder of the test's own as XDG_RUNTIME_DIR.
class RuntimeFileTest : public ::testing::Test {
protected:
    // The variable already names this folder when SetUp runs, so it must be made before a test
    // builds a RuntimeFile. The chmod sets the mode whatever the umask is.
    void SetUp() override {
        fs::create_directory(m_base.File("run"));
        chmod(m_base.File("run").c_str(), 0700);
    }
    std::string Runtime() const { return m_base.File("run"); }

    // Must stay declared before m_runtime, whose initializer calls m_base.File. Members are
    // initialized in declaration order.
    TempFolder m_base;
    ScopedVariable m_runtime{"XDG_RUNTIME_DIR", m_base.File("run")};
};

TEST_F(RuntimeFileTest, EveryPathToTheSettingsFileSharesOneFileThatWritesReplaceWhole) {
    TempFolder working;
    fs::create_directory(working.File("sub"));
    const std::string settings = working.File("Duedatekeeper.ini");
    WriteBytes(settings, "[Summary]\n");
    const RuntimeFile plain(kProgramFolder, settings, ".notice");
    // The folder sub has to exist for this spelling to resolve through the file system.
    const RuntimeFile roundabout(kProgramFolder, working.Path() + "/sub/.././Duedatekeeper.ini",
                                 ".notice");
    ASSERT_FALSE(plain.Path().empty());
    EXPECT_EQ(plain.Path(), roundabout.Path());
    EXPECT_EQ(fs::path(plain.Path()).parent_path(), fs::path(Runtime()) / kProgramFolder);
    // Nothing has been written yet: a missing file reads as empty and is no error.
    EXPECT_EQ(plain.Read(), "");

    ASSERT_TRUE(plain.Write("03/06/2024\nStore card: OVERDUE\nFuel card: DUE in 19 days\n"));
    ASSERT_TRUE(roundabout.Write("03/07/2024\nStore card: OVERDUE\n"));
    // The second text is shorter than the first, so leftover lines would show if a write did not
    // replace the whole file.
    EXPECT_EQ(plain.Read(), "03/07/2024\nStore card: OVERDUE\n");
    // Only the file itself is left, private to the user.
    const auto mode = fs::status(plain.Path()).permissions();
    EXPECT_EQ(mode & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
    // A count of one shows that neither write left a second file in the program folder.
    EXPECT_EQ(std::distance(fs::directory_iterator(fs::path(plain.Path()).parent_path()),
                            fs::directory_iterator()),
              1);

    // The same file name in another folder is another settings file, so the name alone must not
    // decide the path.
    const RuntimeFile other(kProgramFolder, working.File("sub/Duedatekeeper.ini"), ".notice");
    EXPECT_NE(other.Path(), plain.Path());
}

TEST_F(RuntimeFileTest, TwoFoldersLinkedToOneSettingsFileReadOneRecord) {
    TempFolder base;
    fs::create_directory(base.File("first"));
    fs::create_directory(base.File("second"));
    WriteBytes(base.File("first/Duedatekeeper.ini"), "[Summary]\n");
    fs::create_symlink(base.File("first/Duedatekeeper.ini"), base.File("second/Duedatekeeper.ini"));

    // Each copy names the settings file relative to its own working folder.
    std::string firstPath;
    {
        // Ends with this block, before base is destroyed, so the process does not stay in a folder
        // about to go.
        TempWorkingFolder putsTheWorkingFolderBack;
        fs::current_path(base.File("first"));
        const RuntimeFile first(kProgramFolder, "./Duedatekeeper.ini", ".notice");
        ASSERT_TRUE(first.Write("03/06/2024\nStore card: OVERDUE\n"));
        firstPath = first.Path();
        fs::current_path(base.File("second"));
        // The argument is the same as for first. Only the working folder differs, and there the
        // name is a link to the first folder's file.
        const RuntimeFile second(kProgramFolder, "./Duedatekeeper.ini", ".notice");
        EXPECT_EQ(second.Path(), firstPath);
        EXPECT_EQ(second.Read(), "03/06/2024\nStore card: OVERDUE\n");
    }
}

TEST_F(RuntimeFileTest, WithoutAUsableRuntimeFolderThereIsNoFile) {
    TempFolder working;
    const std::string settings = working.File("Duedatekeeper.ini");
    const struct {
        const char* name;
        std::optional<std::string> runtime;
    } cases[] = {
        {"no XDG_RUNTIME_DIR", std::nullopt},
        {"a relative one", "run"},
        {"one that does not exist", m_base.File("missing")},
    };
    for (const auto& c : cases) {
        m_runtime.Set(c.runtime);
        // Built after the variable is set, so each row gets an object of its own for that
        // environment.
        const RuntimeFile missing(kProgramFolder, settings, ".notice");
        EXPECT_EQ(missing.Read(), "") << c.name;
        EXPECT_FALSE(missing.Write("03/06/2024\n")) << c.name;
    }
    EXPECT_FALSE(fs::exists(m_base.File("missing"))) << "a runtime folder is never made";
}

TEST_F(RuntimeFileTest, AProgramFolderOthersMayUseIsNeitherReadNorWritten) {
    TempFolder working;
    const std::string settings = working.File("Duedatekeeper.ini");
    const RuntimeFile file(kProgramFolder, settings, ".notice");
    ASSERT_TRUE(file.Write("03/06/2024\nStore card: OVERDUE\n"));
    const std::string folder = fs::path(file.Path()).parent_path();
    // The same object has just written successfully, so the refusals below come from a check made
    // at each call, not only at construction.
    chmod(folder.c_str(), 0777);
    EXPECT_EQ(file.Read(), "");
    EXPECT_FALSE(file.Write("03/07/2024\n"));
    // ReadBytes goes to the path directly and shows the old record is still there: the empty Read
    // was a refusal, and the failed Write changed nothing.
    EXPECT_EQ(ReadBytes(file.Path()), "03/06/2024\nStore card: OVERDUE\n");
}

}  // namespace
