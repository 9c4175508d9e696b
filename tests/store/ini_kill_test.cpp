// The flush of Exit after a card was deleted, killed at random moments: the
// card list in the file is always the whole old one or the whole new one,
// never a mix such as two slots holding the same card.
#include <gtest/gtest.h>
#include <signal.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "StoreTestSupport.h"

namespace {

const std::string kTool = INI_STORE_TOOL;

const std::string kOldFile =
    "[66]\nLastPaid=0\nDueDay=12\nClosingDay=17\nDescription=Travel rewards\n"
    "[65]\nLastPaid=0\nDueDay=28\nClosingDay=3\nDescription=Home hardware card\n"
    "[Summary]\nCard1=66\nCard0=65\nY=186\nX=412\nNCards=2\n";

// What Exit writes after card 65 was deleted: the new count and the first
// slot (the card's own keys and the position are unchanged, so clean).
const std::vector<std::string> kExitFlush = {kTool, "",        "apply",  "Summary", "Card0",
                                             "66",  "Summary", "NCards", "1"};

TEST(IniKillTest, AnExitFlushKilledAtRandomMomentsNeverTearsTheCardList) {
    TempFolder folder;
    const std::string path = folder.File("Duedatekeeper.ini");
    std::vector<std::string> command = kExitFlush;
    command[1] = path;

    // How long one undisturbed flush takes here, to spread the kills over it.
    WriteBytes(path, kOldFile);
    auto start = std::chrono::steady_clock::now();
    ASSERT_EQ(RunProgram(command), 0);
    const auto undisturbed = std::chrono::steady_clock::now() - start;
    const std::string newFile = *ReadBytes(path);
    ASSERT_NE(newFile.find("NCards=1"), std::string::npos) << newFile;

    constexpr int kRuns = 400;
    constexpr auto kTimeBudget = std::chrono::seconds(60);
    // DK_KILL_SEED replays the kill moments of a run that failed.
    const char* seedText = std::getenv("DK_KILL_SEED");
    const unsigned seed = seedText ? static_cast<unsigned>(std::strtoul(seedText, nullptr, 10))
                                   : std::random_device{}();
    std::printf("kill moments from seed %u (DK_KILL_SEED=%u replays them)\n", seed, seed);
    std::mt19937 random(seed);
    const auto spread = std::chrono::duration_cast<std::chrono::microseconds>(undisturbed) * 3 / 2;
    std::uniform_int_distribution<long> delay(0, std::max<long>(spread.count(), 1));
    int runs = 0, oldFiles = 0, newFiles = 0, torn = 0;
    const auto begin = std::chrono::steady_clock::now();
    while (runs < kRuns && std::chrono::steady_clock::now() - begin < kTimeBudget) {
        WriteBytes(path, kOldFile);
        pid_t pid = StartProgram(command);
        ASSERT_GT(pid, 0);
        usleep(static_cast<useconds_t>(delay(random)));
        kill(pid, SIGKILL);
        WaitProgram(pid);
        ++runs;
        const std::optional<std::string> after = ReadBytes(path);
        if (after == kOldFile) {
            ++oldFiles;
        } else if (after == newFile) {
            ++newFiles;
        } else {
            ++torn;
            ADD_FAILURE() << "run " << runs << " left:\n" << after.value_or("(no file)");
        }
    }
    EXPECT_EQ(torn, 0);
    EXPECT_GE(runs, 50) << "too few runs in the time given to say much";
    std::printf(
        "%d kills at random moments of an Exit flush (undisturbed %.1f ms): %d old files, %d new "
        "files, %d torn\n",
        runs, std::chrono::duration<double, std::milli>(undisturbed).count(), oldFiles, newFiles,
        torn);
}

}  // namespace
