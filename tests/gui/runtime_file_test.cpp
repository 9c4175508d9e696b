// A file of the session kept for a working folder in the runtime folder:
// every spelling of the folder's path finds the same file, a write replaces
// it whole, and a folder that does not exist has none.
#include <gtest/gtest.h>

#include <filesystem>

#include "desktop/RuntimeFile.h"
#include "tests/common/TempFolder.h"

namespace {

constexpr char kProgramFolder[] = "duedatekeeper-test";

TEST(RuntimeFile, EverySpellingOfAFolderSharesOneFileThatWritesReplaceWhole) {
    TempFolder working;
    std::filesystem::create_directory(working.Path() + "/sub");
    const RuntimeFile plain(kProgramFolder, working.Path(), ".notice");
    const RuntimeFile roundabout(kProgramFolder, working.Path() + "/sub/../.", ".notice");
    ASSERT_FALSE(plain.Path().empty());
    EXPECT_EQ(plain.Path(), roundabout.Path());
    EXPECT_EQ(plain.Read(), "");

    ASSERT_TRUE(plain.Write("03/06/2024\nStore card: OVERDUE\nFuel card: DUE in 19 days\n"));
    ASSERT_TRUE(roundabout.Write("03/07/2024\nStore card: OVERDUE\n"));
    EXPECT_EQ(plain.Read(), "03/07/2024\nStore card: OVERDUE\n");
    // Only the file itself is left, private to the user.
    const auto mode = std::filesystem::status(plain.Path()).permissions();
    EXPECT_EQ(mode & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    EXPECT_FALSE(std::filesystem::exists(plain.Path() + ".new"));

    const RuntimeFile other(kProgramFolder, working.Path() + "/sub", ".notice");
    EXPECT_NE(other.Path(), plain.Path());
    std::filesystem::remove(plain.Path());
    std::filesystem::remove(std::filesystem::path(plain.Path()).parent_path());
}

TEST(RuntimeFile, AFolderThatDoesNotExistHasNoFile) {
    const RuntimeFile missing(kProgramFolder, "/nonexistent/folder", ".notice");
    EXPECT_EQ(missing.Path(), "");
    EXPECT_EQ(missing.Read(), "");
    EXPECT_FALSE(missing.Write("03/06/2024\n"));
}

}  // namespace
