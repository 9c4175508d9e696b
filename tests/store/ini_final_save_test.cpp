// The last save of a run failing (another program holds the lock, the disk is
// full, the folder is a read-only mount, the file is write-protected): the
// unsaved values go to the recovery file, and applying it once the obstacle
// is gone puts them into the settings file. A save that would fail is also
// seen before anything is written, for the warning at start.
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "StoreTestSupport.h"
#include "settings/IniStore.h"
#include "settings/RecoveryFile.h"

namespace {

namespace fs = std::filesystem;

// Gives a folder and everything in it to another user.
void ChownTree(const std::string& folder, uid_t user) {
    (void)!chown(folder.c_str(), user, user);
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        (void)!chown(entry.path().c_str(), user, user);
    }
}

const std::string kOldFile = "[Summary]\nNCards=1\nCard0=65\n[65]\nLastPaid=0\n";

// An obstacle put in the settings folder's way, and taken away again.
class Obstacle {
public:
    virtual ~Obstacle() = default;
    virtual void TakeAway() = 0;
};

class HeldLock : public Obstacle {
public:
    explicit HeldLock(const std::string& path)
        : m_fd(open((path + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600)) {
        EXPECT_EQ(flock(m_fd, LOCK_EX), 0);
    }
    ~HeldLock() override { TakeAway(); }
    void TakeAway() override {
        if (m_fd >= 0) close(m_fd);
        m_fd = -1;
    }

private:
    int m_fd;
};

// A file system mounted over the settings folder for the case; gone with it.
class Mounted : public Obstacle {
public:
    explicit Mounted(std::string folder) : m_folder(std::move(folder)) {}
    ~Mounted() override { umount2(m_folder.c_str(), MNT_DETACH); }
    void TakeAway() override { umount2(m_folder.c_str(), MNT_DETACH); }

protected:
    std::string m_folder;
};

// A small tmpfs holding the settings file, filled up to the last byte.
class FullDisk : public Mounted {
public:
    FullDisk(const std::string& folder, const std::string& path) : Mounted(folder) {
        m_ok = mount("tmpfs", folder.c_str(), "tmpfs", 0, "size=64k,mode=0777") == 0;
        if (!m_ok) return;
        WriteBytes(path, kOldFile);
        const std::string filler = folder + "/filler";
        FILE* file = std::fopen(filler.c_str(), "wb");
        const std::string block(4096, 'x');
        while (file && std::fwrite(block.data(), 1, block.size(), file) == block.size() &&
               std::fflush(file) == 0) {
        }
        if (file) std::fclose(file);
    }
    bool Ok() const { return m_ok; }
    void TakeAway() override { std::remove((m_folder + "/filler").c_str()); }

private:
    bool m_ok = false;
};

// The settings folder bound over itself read-only.
class ReadOnlyMount : public Mounted {
public:
    ReadOnlyMount(const std::string& folder, const std::string& path) : Mounted(folder) {
        WriteBytes(path, kOldFile);
        m_ok =
            mount(folder.c_str(), folder.c_str(), nullptr, MS_BIND, nullptr) == 0 &&
            mount(nullptr, folder.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) == 0;
    }
    bool Ok() const { return m_ok; }

private:
    bool m_ok = false;
};

class WriteProtected : public Obstacle {
public:
    explicit WriteProtected(std::string path) : m_path(std::move(path)) {
        WriteBytes(m_path, kOldFile);
        // The file of the user the tool runs as: another user's is never replaced.
        if (geteuid() == 0) chown(m_path.c_str(), kUnprivilegedId, kUnprivilegedId);
        chmod(m_path.c_str(), 0444);
    }
    void TakeAway() override { chmod(m_path.c_str(), 0644); }

private:
    std::string m_path;
};

struct FinalSaveCase {
    const char* name;
    const char* reason;      // in the failed save's line and, but for the lock, the warning
    bool seenBeforeWriting;  // the warning at start finds it
    bool unprivileged;       // root writes protected files: the tool runs as another user
    std::function<std::unique_ptr<Obstacle>(const std::string& folder, const std::string& path,
                                            std::string& skip)>
        make;
};

const FinalSaveCase kCases[] = {
    {"HeldLock", "Another program holds the lock file", false, false,
     [](const std::string&, const std::string& path, std::string&) {
         WriteBytes(path, kOldFile);
         return std::unique_ptr<Obstacle>(new HeldLock(path));
     }},
    {"FullDisk", "No space left on device", true, false,
     [](const std::string& folder, const std::string& path, std::string& skip) {
         auto disk = std::make_unique<FullDisk>(folder, path);
         if (!disk->Ok()) skip = "cannot mount a tmpfs here";
         return std::unique_ptr<Obstacle>(std::move(disk));
     }},
    {"ReadOnlyMount", "Read-only file system", true, false,
     [](const std::string& folder, const std::string& path, std::string& skip) {
         auto mount = std::make_unique<ReadOnlyMount>(folder, path);
         if (!mount->Ok()) skip = "cannot bind-mount here";
         return std::unique_ptr<Obstacle>(std::move(mount));
     }},
    {"WriteProtectedFile", "Permission denied", true, true,
     [](const std::string&, const std::string& path, std::string&) {
         return std::unique_ptr<Obstacle>(new WriteProtected(path));
     }},
};

class IniFinalSaveTest : public ::testing::TestWithParam<FinalSaveCase> {
protected:
    void SetUp() override {
        fs::permissions(m_work.Path(), fs::perms(0755));
        fs::create_directory(Folder());
        fs::permissions(Folder(), fs::perms(0777));
        fs::permissions(m_state.Path(), fs::perms(0777));
        setenv("XDG_STATE_HOME", m_state.Path().c_str(), 1);
    }
    void TearDown() override { unsetenv("XDG_STATE_HOME"); }

    int RunTool(std::vector<std::string> args, bool unprivileged) {
        args.insert(args.begin(), {m_tool.Path(), Path()});
        RunOptions options;
        options.unprivileged = unprivileged;
        options.output = m_logs.File("output.txt");
        return RunProgramWithin(args, options, 60);
    }
    std::string Output() const { return ReadBytes(m_logs.File("output.txt")).value_or(""); }
    std::string Folder() const { return m_work.File("settings"); }
    std::string Path() const { return Folder() + "/Duedatekeeper.ini"; }

    UnprivilegedCopy m_tool{INI_STORE_TOOL};
    TempFolder m_work;
    TempFolder m_state;
    TempFolder m_logs;
};

TEST_P(IniFinalSaveTest, KeepsTheUnsavedValuesForTheNextStart) {
    const FinalSaveCase& c = GetParam();
    if (c.unprivileged && geteuid() == 0) {
        ASSERT_TRUE(m_tool.Usable()) << m_tool.Why();
    }
    const bool asOther = c.unprivileged && geteuid() == 0;
    std::string skip;
    std::unique_ptr<Obstacle> obstacle = c.make(Folder(), Path(), skip);
    if (!skip.empty()) GTEST_SKIP() << skip;

    EXPECT_EQ(RunTool({"writeproblem"}, asOther), c.seenBeforeWriting ? 5 : 0) << Output();
    if (c.seenBeforeWriting) {
        EXPECT_NE(Output().find(c.reason), std::string::npos) << Output();
    }

    // A payment of the run, then the end of the program (logout, SIGTERM).
    EXPECT_EQ(RunTool({"endsave", "65", "LastPaid", "1709631000"}, asOther), 1) << Output();
    EXPECT_NE(Output().find(c.reason), std::string::npos) << Output();
    const std::string recovery = RecoveryFilePath(Path());
    EXPECT_NE(Output().find("kept in " + recovery), std::string::npos) << Output();
    EXPECT_EQ(ReadBytes(Path()), kOldFile);
    // Read here as the user who wrote it: the folder is only its own user's.
    const std::string written = m_state.Path() + "/duedatekeeper";
    if (asOther) ChownTree(written, geteuid());
    const ResultOf<RecoveredChanges> kept = ReadRecoveryFile(Path());
    EXPECT_EQ(kept.value, (std::vector<RecoveredChange>{{"65", "LastPaid", "1709631000", "0"}}))
        << ReadBytes(recovery).value_or("");
    if (asOther) ChownTree(written, kUnprivilegedId);

    // The next start, once the obstacle is gone.
    obstacle->TakeAway();
    EXPECT_EQ(RunTool({"recover"}, asOther), 0) << Output();
    EXPECT_EQ(ReadBytes(Path()), "[Summary]\nNCards=1\nCard0=65\n[65]\nLastPaid=1709631000\n");
    EXPECT_FALSE(fs::exists(recovery));
    EXPECT_FALSE(fs::exists(Path() + ".lock")) << "the end leaves no lock file";
}

INSTANTIATE_TEST_SUITE_P(Obstacles, IniFinalSaveTest, ::testing::ValuesIn(kCases),
                         [](const auto& test) { return std::string(test.param.name); });

// Two ways to one settings file share one recovery file; another file has its own.
TEST(RecoveryFileTest, IsNamedAfterTheFileAWriteReplaces) {
    TempFolder folder;
    setenv("XDG_STATE_HOME", folder.File("state").c_str(), 1);
    fs::create_directory(folder.File("a"));
    fs::create_directory(folder.File("b"));
    WriteBytes(folder.File("a/Duedatekeeper.ini"), kOldFile);
    fs::create_symlink("../a/Duedatekeeper.ini", folder.File("b/Duedatekeeper.ini"));
    const std::string direct = RecoveryFilePath(folder.File("a/Duedatekeeper.ini"));
    EXPECT_EQ(RecoveryFilePath(folder.File("b/Duedatekeeper.ini")), direct);
    EXPECT_EQ(RecoveryFilePath(folder.File("b/../a/Duedatekeeper.ini")), direct);
    EXPECT_NE(RecoveryFilePath(folder.File("b/Other.ini")), direct);
    EXPECT_EQ(direct.rfind(folder.File("state/duedatekeeper/recovery-"), 0), 0u) << direct;

    unsetenv("XDG_STATE_HOME");
    const std::string home = std::getenv("HOME") ? std::getenv("HOME") : "";
    setenv("HOME", folder.Path().c_str(), 1);
    EXPECT_EQ(RecoveryFilePath(folder.File("a/Duedatekeeper.ini"))
                  .rfind(folder.File(".local/state/duedatekeeper/recovery-"), 0),
              0u);
    setenv("HOME", home.c_str(), 1);
}

}  // namespace
