// Settings files the program meets but never writes itself: huge ones, ones
// it may not write, and things that are not plain files. None may crash or
// hang the store; an unusable one is announced at start and left as it was,
// and a link is written through.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>

#include "StoreTestSupport.h"
#include "settings/IniText.h"

namespace {

namespace fs = std::filesystem;

const std::string kHead = "[Summary]\nNCards=2\nCard0=65\nCard1=66\n";

// Gives a file to the user the tool runs as, so that only the case's own
// obstacle stands in its way.
void GiveAway(const std::string& path) {
    if (geteuid() == 0) lchown(path.c_str(), kUnprivilegedId, kUnprivilegedId);
}

struct OddFileCase {
    const char* name;
    // Makes the settings file "Duedatekeeper.ini" in folder; returns the file
    // whose bytes the write changes or must leave alone ("" when none).
    std::function<std::string(const std::string& folder)> make;
    const char* problem;     // in the start-up warning; nullptr when the file is usable
    const char* writeError;  // in the failed write's reason; nullptr when the write succeeds
    bool needsRoot = false;  // another owner can only be arranged by root
};

std::string PlainFile(const std::string& folder, const std::string& text) {
    const std::string path = folder + "/Duedatekeeper.ini";
    WriteBytes(path, text);
    GiveAway(path);
    return path;
}

std::string LinkTo(const std::string& folder, const std::string& target) {
    fs::create_symlink(target, folder + "/Duedatekeeper.ini");
    GiveAway(folder + "/Duedatekeeper.ini");
    return "";
}

const OddFileCase kCases[] = {
    {"OverTheSizeBound",
     [](const std::string& folder) {
         return PlainFile(folder, kHead + std::string(16 * 1024 * 1024 + 1, '\n'));
     },
     "larger than 16 MiB", "larger than 16 MiB"},
    {"OneMiBOfBlankLines",
     [](const std::string& folder) {
         return PlainFile(folder, kHead + std::string(1 << 20, '\n'));
     },
     nullptr, nullptr},
    {"TenMBOfBlankLines",
     [](const std::string& folder) {
         return PlainFile(folder, kHead + std::string(10'000'000, '\n'));
     },
     nullptr, nullptr},
    {"TenMBOnOneLine",
     [](const std::string& folder) {
         return PlainFile(folder, kHead + std::string(10'000'000, 'x'));
     },
     nullptr, nullptr},
    {"Fifo",
     [](const std::string& folder) {
         mkfifo((folder + "/Duedatekeeper.ini").c_str(), 0666);
         return std::string();
     },
     "not a regular file", "not a regular file"},
    {"ReadOnly",
     [](const std::string& folder) {
         std::string path = PlainFile(folder, kHead);
         chmod(path.c_str(), 0400);
         return path;
     },
     nullptr, "Permission denied"},
    {"OfAnotherOwner",
     [](const std::string& folder) {
         const std::string path = folder + "/Duedatekeeper.ini";
         WriteBytes(path, kHead);
         chmod(path.c_str(), 0644);
         return path;
     },
     nullptr, "Permission denied", true},
    {"LinkToAFile",
     [](const std::string& folder) {
         fs::create_directory(folder + "/synced");
         chmod((folder + "/synced").c_str(), 0777);
         const std::string target = folder + "/synced/Duedatekeeper.ini";
         WriteBytes(target, kHead);
         GiveAway(target);
         LinkTo(folder, "synced/Duedatekeeper.ini");
         return target;
     },
     nullptr, nullptr},
    {"DanglingLink",
     [](const std::string& folder) { return LinkTo(folder, "gone/Duedatekeeper.ini"); },
     "does not exist", "does not exist"},
    {"LinkLoop", [](const std::string& folder) { return LinkTo(folder, "Duedatekeeper.ini"); },
     "Too many levels of symbolic links", "Too many levels of symbolic links"},
};

class IniOddFileTest : public ::testing::TestWithParam<OddFileCase> {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_tool.Usable()) << m_tool.Why();
        chmod(m_folder.Path().c_str(), 0777);
    }

    // Runs the tool as the unprivileged user; a run that hangs fails.
    int RunTool(std::vector<std::string> args) {
        args.insert(args.begin(), {m_tool.Path(), Path()});
        RunOptions options;
        options.unprivileged = true;
        options.output = m_logs.File("output.txt");
        return RunProgramWithin(args, options, 120);
    }
    std::string Output() const { return ReadBytes(m_logs.File("output.txt")).value_or(""); }
    std::string Path() const { return m_folder.File("Duedatekeeper.ini"); }

    UnprivilegedCopy m_tool{INI_STORE_TOOL};
    TempFolder m_folder;
    TempFolder m_logs;
};

TEST_P(IniOddFileTest, NeitherCrashesNorHangsAndKeepsOrWritesThroughTheFile) {
    const OddFileCase& c = GetParam();
    if (c.needsRoot && geteuid() != 0) GTEST_SKIP() << "only root can give a file another owner";
    const std::string content = c.make(m_folder.Path());
    const std::optional<std::string> before = content.empty() ? std::nullopt : ReadBytes(content);
    const fs::file_type typeBefore = fs::symlink_status(Path()).type();

    // The start-up warning.
    const int problemCode = RunTool({"problem"});
    if (c.problem) {
        EXPECT_EQ(problemCode, 4) << Output();
        EXPECT_NE(Output().find(c.problem), std::string::npos) << Output();
        EXPECT_NE(Output().find(Path()), std::string::npos) << Output();
        EXPECT_NE(Output().find("will not be saved"), std::string::npos) << Output();
    } else {
        EXPECT_EQ(problemCode, 0) << Output();
    }

    // Reading: the stored count, or the default for an unusable file.
    EXPECT_EQ(RunTool({"get", "Summary", "NCards"}), c.problem ? 3 : 0) << Output();

    // Writing a card-list change and a payment in one flush.
    const int writeCode =
        RunTool({"apply", "Summary", "NCards", "1", "65", "LastPaid", "1709631000"});
    EXPECT_EQ(fs::symlink_status(Path()).type(), typeBefore)
        << "a link stays a link, a FIFO a FIFO";
    if (c.writeError) {
        EXPECT_EQ(writeCode, 1) << Output();
        EXPECT_NE(Output().find(c.writeError), std::string::npos) << Output();
        if (!content.empty()) {
            EXPECT_TRUE(ReadBytes(content) == before) << "the file is left as it was";
        }
        EXPECT_FALSE(fs::exists(m_folder.File("gone"))) << "no target made for a dangling link";
    } else {
        EXPECT_EQ(writeCode, 0) << Output();
        ASSERT_TRUE(before);
        // The flush writes the newest section first.
        std::optional<std::string> expected = SetIniValue(*before, "65", "LastPaid", "1709631000");
        expected = SetIniValue(*expected, "Summary", "NCards", "1");
        EXPECT_TRUE(ReadBytes(content) == expected) << "written exactly as the store writes";
    }
}

INSTANTIATE_TEST_SUITE_P(Files, IniOddFileTest, ::testing::ValuesIn(kCases),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace
