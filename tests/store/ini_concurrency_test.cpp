// Several processes writing the settings file at once.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "StoreTestSupport.h"
#include "settings/IniStore.h"

namespace {

const std::string kTool = INI_STORE_TOOL;

// The process number is part of the key, as in P3K7, so no two writers share a key and a key
// absent at the end means a lost update.
std::string KeyOf(int process, int key) {
    return "P" + std::to_string(process) + "K" + std::to_string(key);
}
// The text before the numbers has to stay in step with IsWholeFile, which accepts a pair by
// finding "=value " in it.
std::string ValueOf(int process, int key) {
    return "value " + std::to_string(process) + "-" + std::to_string(key);
}

// Every line of a settings file written only by the store is whole.
bool IsWholeFile(const std::string& text) {
    // Refusing text without a final newline also means that the find below succeeds for every
    // line, so end is never npos.
    if (text.empty() || text.back() != '\n') return false;
    size_t begin = 0;
    while (begin < text.size()) {
        size_t end = text.find('\n', begin);
        std::string line = text.substr(begin, end - begin);
        bool header = line.size() >= 2 && line.front() == '[' && line.back() == ']';
        // A blank line is neither header nor pair and fails too, as does a line cut short like
        // "P3K7=val".
        bool pair = line.find("=value ") != std::string::npos || line == "Keep=1";
        if (!header && !pair) return false;
        begin = end + 1;
    }
    return true;
}

TEST(IniConcurrencyTest, WritersOfDifferentKeysLoseNone) {
    constexpr int kProcesses = 8;
    constexpr int kKeysEach = 20;
    TempFolder folder;
    std::string path = folder.File("Duedatekeeper.ini");
    // No writer touches this section; it shows at the end that a flush carries over what it did
    // not set.
    WriteBytes(path, "[Other]\nKeep=1\n");

    auto start = std::chrono::steady_clock::now();
    std::vector<pid_t> writers;
    for (int p = 0; p < kProcesses; ++p) {
        // Each process sets its keys in the cache, and its flush writes them in one replacement.
        std::vector<std::string> args = {kTool, path, "set", "Load"};
        for (int k = 0; k < kKeysEach; ++k) {
            args.push_back(KeyOf(p, k));
            args.push_back(ValueOf(p, k));
        }
        writers.push_back(StartProgram(args));
        ASSERT_GT(writers.back(), 0);
    }
    // Readers never see a half-written file while the writers run.
    int snapshots = 0;
    size_t finished = 0;
    std::vector<int> exitCodes(writers.size(), -1);
    // The reads go on without a pause until the last writer is reaped, to catch as many moments
    // between replacements as possible.
    while (finished < writers.size()) {
        std::optional<std::string> text = ReadBytes(path);
        ASSERT_TRUE(text && IsWholeFile(*text)) << (text ? *text : "(no file)");
        ++snapshots;
        for (size_t i = 0; i < writers.size(); ++i) {
            int status = 0;
            // -1 marks a writer not yet reaped. WNOHANG returns 0 while it runs, so the loop goes
            // back to reading; a reaped one is not waited for again.
            if (exitCodes[i] == -1 && waitpid(writers[i], &status, WNOHANG) == writers[i]) {
                exitCodes[i] = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
                ++finished;
            }
        }
    }
    for (int code : exitCodes) EXPECT_EQ(code, 0);
    double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

    for (int p = 0; p < kProcesses; ++p) {
        for (int k = 0; k < kKeysEach; ++k) {
            // A writer that replaced the file from a stale copy would drop the keys others had
            // added since, and they would be missing here.
            EXPECT_EQ(ReadIniFileValue(path, "Load", KeyOf(p, k)), ValueOf(p, k));
        }
    }
    EXPECT_EQ(ReadIniFileValue(path, "Other", "Keep"), "1");
    std::printf(
        "%d processes wrote %d keys in %.2f s (%.0f file replacements/s); %d snapshots "
        "read meanwhile, all whole\n",
        kProcesses, kProcesses * kKeysEach, seconds, kProcesses * kKeysEach / seconds, snapshots);
}

}  // namespace
