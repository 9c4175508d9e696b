// A writer killed, or failing, at each system call of a settings flush (one
// key, or a card-list change of several keys in several sections) leaves the
// whole old file or the whole new one, and never reports a lost write as
// saved. strace stops the writer at one chosen call per run.
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "StoreTestSupport.h"

namespace {

const std::string kTool = INI_STORE_TOOL;
const std::string kStrace = STRACE_PROGRAM;

const std::string kOldFile =
    "; written by hand\n"
    "[66]\nLastPaid=0\nDueDay=12\nClosingDay=17\nDescription=Travel rewards\n"
    "[65]\nLastPaid=0\nDueDay=28\nClosingDay=3\nDescription=Home hardware card\n"
    "[Summary]\nCard1=66\nCard0=65\nY=186\nX=412\nNCards=2\n";

// One flush, given as the store tool's arguments after the path.
struct FlushCase {
    const char* name;
    std::vector<std::string> args;
};

const FlushCase kFlushes[] = {
    {"OnePayment", {"set", "66", "LastPaid", "1709631000"}},
    // Card 65 deleted, a payment on 66, the window moved, then Exit.
    {"CardListChange",
     {"apply", "Summary", "NCards", "1", "Summary", "Card0", "66", "66", "LastPaid", "1709631000",
      "Summary", "X", "400", "Summary", "Y", "90", "67", "Description", "New card"}},
};

struct Syscall {
    std::string name;
    int occurrence;  // 1 for its first call in the process, 2 for the next...
};

bool StraceCanTrace() {
    return !kStrace.empty() &&
           RunProgram({kStrace, "-f", "-qq", "-o", "/dev/null", "/bin/true"}) == 0;
}

class IniCrashTest : public ::testing::TestWithParam<FlushCase> {
protected:
    void SetUp() override {
        if (!StraceCanTrace()) GTEST_SKIP() << "strace cannot trace processes here";
        m_path = m_folder.File("Duedatekeeper.ini");
        m_writer = {kTool, m_path};
        m_writer.insert(m_writer.end(), GetParam().args.begin(), GetParam().args.end());
        ResetFolder();
        std::string log = m_logs.File("trace.txt");
        std::vector<std::string> traced = {kStrace, "-f", "-qq", "-o", log, "--"};
        traced.insert(traced.end(), m_writer.begin(), m_writer.end());
        ASSERT_EQ(RunProgram(traced), 0);
        m_newFile = *ReadBytes(m_path);
        ASSERT_NE(m_newFile, kOldFile);
        m_calls = ParseTrace(*ReadBytes(log));
        int renames = 0;
        for (size_t i = 0; i < m_calls.size(); ++i) {
            if (m_calls[i].name.starts_with("rename")) {
                m_renameIndex = i;
                ++renames;
            }
        }
        // However many keys, a flush replaces the file once.
        ASSERT_EQ(renames, 1) << "file replacements in one flush";
    }

    static std::vector<Syscall> ParseTrace(const std::string& log) {
        std::vector<Syscall> calls;
        std::map<std::string, int> seen;
        static const std::regex call(R"(^\d+\s+([a-z0-9_]+)\()");
        std::istringstream lines(log);
        for (std::string line; std::getline(lines, line);) {
            std::smatch match;
            if (std::regex_search(line, match, call)) {
                std::string name = match[1];
                calls.push_back({name, ++seen[name]});
            }
        }
        return calls;
    }

    void ResetFolder() {
        std::filesystem::remove(m_path + ".tmp");
        WriteBytes(m_path, kOldFile);
    }

    // Runs the writer with one injection at the given call; returns its exit code.
    int RunInjected(const Syscall& call, const std::string& what) {
        std::string inject =
            "inject=" + call.name + ":" + what + ":when=" + std::to_string(call.occurrence);
        std::vector<std::string> injected = {kStrace,     "-f", "-qq",  "-o",
                                             "/dev/null", "-e", inject, "--"};
        injected.insert(injected.end(), m_writer.begin(), m_writer.end());
        return RunProgram(injected, {false, m_logs.File("output.txt")});
    }

    std::string Describe(size_t index) const {
        return "call " + std::to_string(index + 1) + " of " + std::to_string(m_calls.size()) +
               ": " + m_calls[index].name + " #" + std::to_string(m_calls[index].occurrence);
    }

    TempFolder m_folder;
    TempFolder m_logs;
    std::string m_path;
    std::vector<std::string> m_writer;  // the flush's command line
    std::string m_newFile;
    std::vector<Syscall> m_calls;
    size_t m_renameIndex = 0;
};

TEST_P(IniCrashTest, AWriterKilledAtAnyCallLeavesTheOldOrTheNewFile) {
    int oldFiles = 0, newFiles = 0, completed = 0;
    for (size_t i = 0; i < m_calls.size(); ++i) {
        ResetFolder();
        int code = RunInjected(m_calls[i], "signal=KILL");
        std::optional<std::string> after = ReadBytes(m_path);
        ASSERT_TRUE(after == kOldFile || after == m_newFile) << Describe(i);
        if (code == 0) {
            ++completed;
            EXPECT_EQ(after, m_newFile) << Describe(i);
        } else {
            after == kOldFile ? ++oldFiles : ++newFiles;
            if (i < m_renameIndex) {
                EXPECT_EQ(after, kOldFile) << Describe(i);
            }
        }
        // The next writer gets on with whatever the killed one left behind.
        ASSERT_EQ(RunProgram(m_writer), 0) << Describe(i);
        EXPECT_EQ(ReadBytes(m_path), m_newFile) << Describe(i);
        EXPECT_FALSE(std::filesystem::exists(m_path + ".tmp")) << Describe(i);
    }
    std::printf(
        "%s: kill at each of %zu system calls: %d left the old file, %d the new file, "
        "%d runs completed\n",
        GetParam().name, m_calls.size(), oldFiles, newFiles, completed);
}

// Every call fails once: with ENOSPC where space can run out, else with EIO.
TEST_P(IniCrashTest, AFailingCallLeavesTheOldFileAndIsReported) {
    int failedOld = 0, failedNew = 0, succeeded = 0;
    for (size_t i = 0; i < m_calls.size(); ++i) {
        const std::string& name = m_calls[i].name;
        bool spaceCanRunOut =
            name == "write" || name == "fsync" || name == "openat" || name.starts_with("rename");
        ResetFolder();
        int code = RunInjected(m_calls[i], spaceCanRunOut ? "error=ENOSPC" : "error=EIO");
        std::optional<std::string> after = ReadBytes(m_path);
        if (i > m_renameIndex) {
            // The file is replaced already; only the folder's fsync may still fail.
            EXPECT_EQ(after, m_newFile) << Describe(i);
        } else if (code == 0) {
            EXPECT_EQ(after, m_newFile) << Describe(i);
        } else {
            EXPECT_EQ(after, kOldFile) << Describe(i) << ": a failed write must keep the old file";
        }
        if (code == 0) {
            ++succeeded;
        } else {
            after == kOldFile ? ++failedOld : ++failedNew;
        }
    }
    std::printf(
        "%s: one failing call at each of %zu system calls: %d failed keeping the old file, "
        "%d failed after the new file was in place, %d succeeded regardless\n",
        GetParam().name, m_calls.size(), failedOld, failedNew, succeeded);
}

TEST_P(IniCrashTest, FullDiskAndInputOutputErrorsAreReportedWithTheirReason) {
    struct {
        Syscall call;
        const char* what;
        const char* reason;
    } const cases[] = {
        {{"write", 1}, "error=ENOSPC", "No space left on device"},
        {{"fsync", 1}, "error=EIO", "Input/output error"},
        {{"fsync", 2}, "error=EIO", "Input/output error"},
    };
    for (const auto& c : cases) {
        ResetFolder();
        EXPECT_EQ(RunInjected(c.call, c.what), 1) << c.call.name;
        std::string output = *ReadBytes(m_logs.File("output.txt"));
        EXPECT_NE(output.find(c.reason), std::string::npos) << c.call.name << ": " << output;
        EXPECT_FALSE(std::filesystem::exists(m_path + ".tmp"));
    }
}

INSTANTIATE_TEST_SUITE_P(Flushes, IniCrashTest, ::testing::ValuesIn(kFlushes),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace
