// A file replaced in one step: the new text whole, with the mode asked for,
// no temp file left, and the old file untouched when the replacement fails.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "system/AtomicFile.h"
#include "tests/common/TempFolder.h"

namespace {

namespace fs = std::filesystem;

TEST(ReplaceFileAtomically, WritesTheWholeTextWithItsModeAndLeavesNoTempFile) {
    TempFolder folder;
    const std::string path = folder.File("file");
    // Larger than one write of a pipe or a page: the whole of it arrives.
    const std::string large(3 * 1024 * 1024 + 7, 'x');
    for (const auto& [text, mode] : {std::pair{std::string("first\n"), 0600},
                                     std::pair{large, 0640}, std::pair{std::string(), 0600}}) {
        const Result replaced = ReplaceFileAtomically(path, text, mode);
        ASSERT_TRUE(replaced.ok) << replaced.error;
        EXPECT_EQ(ReadBytes(path), text);
        struct stat info {};
        ASSERT_EQ(stat(path.c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 07777, static_cast<mode_t>(mode));
        EXPECT_FALSE(fs::exists(AtomicTempPath(path)));
    }
}

TEST(ReplaceFileAtomically, ATempFileLeftByAKilledWriterIsReplaced) {
    TempFolder folder;
    const std::string path = folder.File("file");
    WriteBytes(AtomicTempPath(path), "half a file");
    chmod(AtomicTempPath(path).c_str(), 0444);
    ASSERT_TRUE(ReplaceFileAtomically(path, "whole\n", 0600).ok);
    EXPECT_EQ(ReadBytes(path), "whole\n");
    EXPECT_FALSE(fs::exists(AtomicTempPath(path)));
}

TEST(ReplaceFileAtomically, AFailureKeepsTheOldFileAndSaysWhy) {
    TempFolder folder;
    const std::string path = folder.File("file");
    WriteBytes(path, "old\n");
    // A folder in the temp file's place cannot be removed or written.
    fs::create_directory(AtomicTempPath(path));
    WriteBytes(AtomicTempPath(path) + "/inside", "");
    const Result failed = ReplaceFileAtomically(path, "new\n", 0600);
    EXPECT_FALSE(failed.ok);
    EXPECT_FALSE(failed.error.empty());
    EXPECT_EQ(ReadBytes(path), "old\n");

    const Result noFolder = ReplaceFileAtomically(folder.File("missing/file"), "new\n", 0600);
    EXPECT_FALSE(noFolder.ok);
    EXPECT_EQ(noFolder.error, "No such file or directory");
}

}  // namespace
