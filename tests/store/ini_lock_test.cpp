// A lock that another process holds for ever: the write waits a bounded
// time, then fails naming the lock and keeps the file; once the lock is let
// go, the same write goes through.
#include <gtest/gtest.h>
#include <sys/file.h>

#include <chrono>
#include <cstdio>
#include <string>

#include "StoreTestSupport.h"
#include "settings/IniStore.h"

namespace {

const std::string kTool = INI_STORE_TOOL;
const std::string kOldFile = "[Summary]\nNCards=2\nCard0=65\nCard1=66\n";

// Holds the settings file's lock the way another writer would.
class HeldLock {
public:
    explicit HeldLock(const std::string& lockPath)
        : m_fd(open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600)) {
        m_held = m_fd >= 0 && flock(m_fd, LOCK_EX) == 0;
    }
    ~HeldLock() { Release(); }
    bool Held() const { return m_held; }
    void Release() {
        if (m_fd >= 0) close(m_fd);
        m_fd = -1;
    }

private:
    int m_fd;
    bool m_held = false;
};

class IniLockTest : public ::testing::Test {
protected:
    void SetUp() override { WriteBytes(Path(), kOldFile); }
    std::string Path() const { return m_folder.File("Duedatekeeper.ini"); }
    std::string Output() const { return ReadBytes(m_logs.File("output.txt")).value_or(""); }
    std::vector<std::string> WriteCommand() const {
        return {kTool, Path(), "apply", "Summary", "NCards", "1", "Summary", "Card0", "66"};
    }
    RunOptions Options() const {
        RunOptions options;
        options.output = m_logs.File("output.txt");
        return options;
    }

    TempFolder m_folder;
    TempFolder m_logs;
};

TEST_F(IniLockTest, AHeldLockFailsTheWriteAfterTheBoundAndNamesTheLock) {
    HeldLock lock(Path() + ".lock");
    ASSERT_TRUE(lock.Held());
    auto start = std::chrono::steady_clock::now();
    // Far more than the bound: only a writer that waits for ever runs out.
    EXPECT_EQ(RunProgramWithin(WriteCommand(), Options(), 120), 1) << Output();
    double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_NE(Output().find("Duedatekeeper.ini.lock"), std::string::npos) << Output();
    EXPECT_EQ(ReadBytes(Path()), kOldFile);
    std::printf("a write against a held lock gave up after %.2f s (bound %d ms)\n", seconds,
                kIniLockWaitMilliseconds);
}

TEST_F(IniLockTest, TheWriteGoesThroughOnceTheLockIsLetGo) {
    HeldLock lock(Path() + ".lock");
    ASSERT_TRUE(lock.Held());
    pid_t writer = StartProgram(WriteCommand(), Options());
    ASSERT_GT(writer, 0);
    // Let go only once the writer waits for the lock, so the wait is what is tried.
    ASSERT_TRUE(WaitUntilOpen(writer, Path() + ".lock", 30)) << Output();
    lock.Release();
    EXPECT_EQ(WaitProgram(writer), 0) << Output();
    EXPECT_EQ(ReadBytes(Path()), "[Summary]\nNCards=1\nCard0=66\nCard1=66\n");
}

}  // namespace
