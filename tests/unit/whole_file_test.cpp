// A whole file read one way: what is there, what is missing, and why a file
// that is there cannot be used; a FIFO in the file's place never hangs.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <string>

#include "system/WholeFile.h"
#include "tests/common/TempFolder.h"

namespace {

namespace fs = std::filesystem;

// Runs ReadWholeFile on real files, folders, links and a FIFO made in a temporary folder. Each row
// of the table carries a step that prepares the path, the rules for the read and the expected
// state, problem and text. One loop prepares, reads and compares, so a new case needs only a new
// row. The second test covers what the table leaves out: the mode bits and the system's error
// number.
TEST(ReadWholeFile, TellsWhatIsThereAndWhyItCannotBeUsed) {
    using State = WholeFile::State;
    using Problem = WholeFile::Problem;
    const struct {
        const char* name;
        std::function<void(const std::string& path)> prepare;
        // The cases fill this by position: largest size in bytes, whether links are followed,
        // whether the content must be text. {16} leaves the last two at their defaults, which
        // follow links and refuse a NUL byte. The size is inclusive: with {4}, "0123" is read and
        // "01234" is TooLarge.
        WholeFileRules rules;
        State state;
        Problem problem;
        // Empty in every row that isn't Read, so a refused file must not hand over part of its
        // content. Rows with a NUL give the length 3, since a plain literal would stop at "a".
        std::string text;
    } cases[] = {
        {"a text file",
         [](const std::string& p) { WriteBytes(p, "[S]\nk=v\n"); },
         {16},
         State::Read,
         Problem::None,
         "[S]\nk=v\n"},
        {"an empty file",
         [](const std::string& p) { WriteBytes(p, ""); },
         {16},
         State::Read,
         Problem::None,
         ""},
        {"exactly the largest size",
         [](const std::string& p) { WriteBytes(p, "0123"); },
         {4},
         State::Read,
         Problem::None,
         "0123"},
        {"one byte more",
         [](const std::string& p) { WriteBytes(p, "01234"); },
         {4},
         State::Unusable,
         Problem::TooLarge,
         ""},
        {"nothing there", [](const std::string&) {}, {16}, State::Missing, Problem::None, ""},
        {"a NUL byte",
         [](const std::string& p) { WriteBytes(p, std::string("a\0b", 3)); },
         {16},
         State::Unusable,
         Problem::NotText,
         ""},
        {"a NUL byte where bytes are fine",
         [](const std::string& p) { WriteBytes(p, std::string("a\0b", 3)); },
         {16, true, false},
         State::Read,
         Problem::None,
         std::string("a\0b", 3)},
        {"a folder",
         [](const std::string& p) { fs::create_directory(p); },
         {16},
         State::Unusable,
         Problem::NotRegular,
         ""},
        {"a FIFO nobody writes",
         [](const std::string& p) { mkfifo(p.c_str(), 0600); },
         {16},
         State::Unusable,
         Problem::NotRegular,
         ""},
        {"a link to a file",
         [](const std::string& p) {
             WriteBytes(p + ".target", "linked");
             fs::create_symlink(p + ".target", p);
         },
         {16},
         State::Read,
         Problem::None,
         "linked"},
        {"a link to nothing",
         [](const std::string& p) { fs::create_symlink(p + ".none", p); },
         {16},
         State::Unusable,
         Problem::DanglingLink,
         ""},
        {"a link where links are not followed",
         [](const std::string& p) {
             // The target is a good file, so only the rule against links can cause the refusal.
             WriteBytes(p + ".target", "linked");
             fs::create_symlink(p + ".target", p);
         },
         {16, false},
         State::Unusable,
         Problem::IsLink,
         ""},
    };
    for (const auto& c : cases) {
        // Made anew for each case, because all use the name "file" and "nothing there" needs it
        // absent.
        TempFolder folder;
        const std::string path = folder.File("file");
        c.prepare(path);
        const WholeFile file = ReadWholeFile(path, c.rules);
        EXPECT_EQ(file.state, c.state) << c.name;
        EXPECT_EQ(file.problem, c.problem) << c.name;
        EXPECT_EQ(file.text, c.text) << c.name;
    }
}

TEST(ReadWholeFile, GivesTheFilesModeAndTheReasonOfASystemError) {
    TempFolder folder;
    const std::string path = folder.File("file");
    WriteBytes(path, "x");
    // Set explicitly, since the umask can take bits from the mode a file is created with.
    chmod(path.c_str(), 0640);
    // Permission bits alone: a raw st_mode would also hold the file type, 0100640.
    EXPECT_EQ(ReadWholeFile(path, {16}).mode, 0640u);

    // A path through a file: the system's own reason.
    const WholeFile through = ReadWholeFile(path + "/inside", {16});
    EXPECT_EQ(through.state, WholeFile::State::Unusable);
    EXPECT_EQ(through.problem, WholeFile::Problem::SystemError);
    // ENOTDIR because "file" is no folder; a name absent from a real folder would give ENOENT.
    EXPECT_EQ(through.error, ENOTDIR);
}

}  // namespace
