// One key for "belongs to this file", whatever path reaches the file, and the
// one check that an open file still has its name.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "system/FileDescriptor.h"
#include "system/FileIdentity.h"
#include "tests/common/TempFolder.h"

namespace {

namespace fs = std::filesystem;

TEST(FileKey, EveryPathToOneFileHasOneKeyAndAnotherFileAnother) {
    TempFolder base;
    fs::create_directories(base.File("settings/sub"));
    const std::string file = base.File("settings/Duedatekeeper.ini");
    WriteBytes(file, "[Summary]\n");
    // Another folder whose settings file is a link to the first one.
    fs::create_directory(base.File("linked"));
    fs::create_symlink(file, base.File("linked/Duedatekeeper.ini"));
    // A folder that is itself a link to the settings folder.
    fs::create_directory_symlink(base.File("settings"), base.File("alias"));

    const struct {
        const char* name;
        std::string path;
    } samePaths[] = {
        {"a roundabout spelling", base.File("settings/sub/.././/Duedatekeeper.ini")},
        {"a link to the file in another folder", base.File("linked/Duedatekeeper.ini")},
        {"a linked folder", base.File("alias/Duedatekeeper.ini")},
    };
    const std::string key = FileKey(file);
    EXPECT_EQ(key.size(), 16u);
    for (const auto& c : samePaths) EXPECT_EQ(FileKey(c.path), key) << c.name;

    // Relative to the working folder: the same file as its absolute path.
    TempWorkingFolder working;
    WriteBytes("Duedatekeeper.ini", "");
    EXPECT_EQ(FileKey("./Duedatekeeper.ini"), FileKey(working.Path() + "/Duedatekeeper.ini"));
    EXPECT_NE(FileKey("./Duedatekeeper.ini"), key);
    // A file not made yet has its key already, the one it keeps once made.
    const std::string later = base.File("alias/Later.ini");
    const std::string before = FileKey(later);
    WriteBytes(later, "");
    EXPECT_EQ(FileKey(base.File("settings/Later.ini")), before);
}

TEST(FileKey, DigestNeverChanges) {
    // Files on users' disks carry these names: a change would orphan them.
    EXPECT_EQ(PathDigest(""), "cbf29ce484222325");
    EXPECT_EQ(PathDigest("a"), "af63dc4c8601ec8c");
}

TEST(StillNamed, AnOpenFileLosesItsNameWhenRemovedOrReplaced) {
    TempFolder base;
    const std::string path = base.File("lock");
    WriteBytes(path, "");
    FileDescriptor held(open(path.c_str(), O_RDONLY | O_CLOEXEC));
    ASSERT_TRUE(held.IsOpen());
    EXPECT_TRUE(StillNamed(held.Get(), path));

    WriteBytes(base.File("new"), "");
    ASSERT_EQ(std::rename(base.File("new").c_str(), path.c_str()), 0);
    EXPECT_FALSE(StillNamed(held.Get(), path)) << "replaced";

    FileDescriptor replaced(open(path.c_str(), O_RDONLY | O_CLOEXEC));
    fs::remove(path);
    EXPECT_FALSE(StillNamed(replaced.Get(), path)) << "removed";
}

}  // namespace
