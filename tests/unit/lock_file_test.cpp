// A lock file: one holder at a time, a wait that gives up when told to, a
// lock file its holder removed (or a killed holder left) taken over, and
// nothing of another user's or through a link ever used.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "system/FileIdentity.h"
#include "system/LockFile.h"
#include "tests/common/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using Outcome = LockAttempt::Outcome;

TEST(TakeLockFile, OneHolderAtATime) {
    TempFolder folder;
    const std::string path = folder.File("file.lock");
    LockAttempt first = TakeLockFile(path, {});
    ASSERT_EQ(first.outcome, Outcome::Taken);
    struct stat info {};
    ASSERT_EQ(stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0600u);

    int waits = 0;
    LockAttempt second =
        TakeLockFile(path, {.ownFileOnly = false, .waitMore = [&] { return ++waits < 3; }});
    EXPECT_EQ(second.outcome, Outcome::Held);
    EXPECT_EQ(waits, 3);
    // Held: the holder's file stays open, for reading what its holder wrote.
    EXPECT_TRUE(second.file.IsOpen());

    first.file.Reset();  // the holder ends
    EXPECT_EQ(TakeLockFile(path, {}).outcome, Outcome::Taken);
}

TEST(TakeLockFile, ALockFileItsHolderRemovedWhileAnotherWaitedIsMadeAnew) {
    TempFolder folder;
    const std::string path = folder.File("file.lock");
    LockAttempt holder = TakeLockFile(path, {});
    ASSERT_EQ(holder.outcome, Outcome::Taken);
    // The holder ends while the other waits: it removes its file, then lets go.
    LockAttempt waiter = TakeLockFile(path, {.ownFileOnly = false, .waitMore = [&] {
                                                 RemoveHeldLockFile(holder.file, path);
                                                 holder.file.Reset();
                                                 return true;
                                             }});
    ASSERT_EQ(waiter.outcome, Outcome::Taken);
    EXPECT_TRUE(StillNamed(waiter.file.Get(), path)) << "the lock taken on the removed file";
}

TEST(TakeLockFile, ALockFileAKilledHolderLeftIsTakenOver) {
    TempFolder folder;
    const std::string path = folder.File("file.lock");
    WriteBytes(path, "left behind\n");
    LockAttempt taken = TakeLockFile(path, {.ownFileOnly = true, .waitMore = {}});
    EXPECT_EQ(taken.outcome, Outcome::Taken);
}

TEST(TakeLockFile, NeverThroughALinkNorAnotherUsersFile) {
    TempFolder folder;
    const std::string path = folder.File("file.lock");
    fs::create_symlink(folder.File("target"), path);
    LockAttempt linked = TakeLockFile(path, {});
    EXPECT_EQ(linked.outcome, Outcome::Failed);
    EXPECT_FALSE(fs::exists(folder.File("target"))) << "a link's target was made";
    fs::remove(path);

    mkfifo(path.c_str(), 0600);
    EXPECT_EQ(TakeLockFile(path, {.ownFileOnly = true, .waitMore = {}}).error, EPERM);
    fs::remove(path);

    if (geteuid() != 0) GTEST_SKIP() << "needs root to make another user's file";
    WriteBytes(path, "");
    ASSERT_EQ(chown(path.c_str(), 65534, 65534), 0);
    LockAttempt foreign = TakeLockFile(path, {.ownFileOnly = true, .waitMore = {}});
    EXPECT_EQ(foreign.outcome, Outcome::Failed);
    EXPECT_EQ(foreign.error, EPERM);
}

TEST(RemoveLockFile, GoesOnlyWhenNobodyHoldsIt) {
    TempFolder folder;
    const std::string path = folder.File("file.lock");
    LockAttempt holder = TakeLockFile(path, {});
    ASSERT_EQ(holder.outcome, Outcome::Taken);
    bool ranWhileHeld = false;
    RemoveUnheldLockFile(path, [&] { ranWhileHeld = true; });
    EXPECT_TRUE(fs::exists(path));
    EXPECT_FALSE(ranWhileHeld);

    holder.file.Reset();
    RemoveUnheldLockFile(path, [&] { ranWhileHeld = true; });
    EXPECT_FALSE(fs::exists(path));
    EXPECT_TRUE(ranWhileHeld);
    RemoveUnheldLockFile(path);  // none there: none made
    EXPECT_FALSE(fs::exists(path));

    // A holder whose file was replaced meanwhile leaves the new one alone.
    LockAttempt old = TakeLockFile(path, {});
    fs::remove(path);
    WriteBytes(path, "");
    RemoveHeldLockFile(old.file, path);
    EXPECT_TRUE(fs::exists(path));
}

}  // namespace
