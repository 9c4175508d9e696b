// One copy per settings file, whatever the start's environment: a second
// start never runs beside the first, however it reaches the file (another
// folder that links to it, no runtime folder, a runtime folder that is a file,
// missing, or not private), the guard survives the starter's exec, nothing of
// it stays after its copy ends, and what a killed copy left is reused.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>

#include "StoreTestSupport.h"

namespace {

namespace fs = std::filesystem;

const std::string kTool = COPY_GUARD_TOOL;

// A guard process started with its output in a file of its own.
class GuardProcess {
public:
    GuardProcess(const std::string& settings, const std::string& mode, const std::string& output)
        : m_output(output) {
        RunOptions options;
        options.output = output;
        m_pid = StartProgram({kTool, settings, mode}, options);
    }
    ~GuardProcess() { End(SIGKILL); }

    // The claim's outcome line, once printed; "" after 10 s without one.
    std::string Outcome() const {
        for (int i = 0; i < 1000; ++i) {
            const std::string text = ReadBytes(m_output).value_or("");
            if (text.find('\n') != std::string::npos) return text.substr(0, text.find('\n'));
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return "";
    }
    int End(int signal) {
        if (m_pid <= 0) return -1;
        kill(m_pid, signal);
        const int code = WaitProgram(m_pid);
        m_pid = -1;
        return code;
    }

private:
    std::string m_output;
    pid_t m_pid = -1;
};

class CopyGuardTest : public ::testing::Test {
protected:
    void SetUp() override {
        const char* runtime = std::getenv("XDG_RUNTIME_DIR");
        m_savedRuntime = runtime ? runtime : "";
        m_hadRuntime = runtime != nullptr;
        fs::create_directory(Settings());
        WriteBytes(SettingsFile(), "[Summary]\nNCards=0\n");
    }
    void TearDown() override {
        if (m_hadRuntime) {
            setenv("XDG_RUNTIME_DIR", m_savedRuntime.c_str(), 1);
        } else {
            unsetenv("XDG_RUNTIME_DIR");
        }
    }

    std::string Settings() const { return m_folder.File("settings"); }
    std::string SettingsFile() const { return Settings() + "/Duedatekeeper.ini"; }
    std::string Log(const std::string& name) const { return m_logs.File(name); }
    // The files beside the settings file, by name.
    std::vector<std::string> FilesBeside() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(Settings())) {
            names.push_back(entry.path().filename().string());
        }
        std::sort(names.begin(), names.end());
        return names;
    }

    TempFolder m_folder;
    TempFolder m_logs;
    std::string m_savedRuntime;
    bool m_hadRuntime = false;
};

TEST_F(CopyGuardTest, ASecondStartNeverRunsBesideTheFirstWhateverTheRuntimeFolder) {
    const struct {
        const char* name;
        std::function<void(const std::string& base)> prepare;  // sets XDG_RUNTIME_DIR
    } cases[] = {
        {"a private runtime folder",
         [](const std::string& base) {
             fs::create_directory(base + "/run");
             chmod((base + "/run").c_str(), 0700);
             setenv("XDG_RUNTIME_DIR", (base + "/run").c_str(), 1);
         }},
        {"no XDG_RUNTIME_DIR", [](const std::string&) { unsetenv("XDG_RUNTIME_DIR"); }},
        {"a file",
         [](const std::string& base) {
             WriteBytes(base + "/run-file", "");
             setenv("XDG_RUNTIME_DIR", (base + "/run-file").c_str(), 1);
         }},
        {"a missing folder",
         [](const std::string& base) {
             setenv("XDG_RUNTIME_DIR", (base + "/missing").c_str(), 1);
         }},
        {"a 0755 subfolder",
         [](const std::string& base) {
             fs::create_directories(base + "/open/duedatekeeper");
             chmod((base + "/open/duedatekeeper").c_str(), 0755);
             setenv("XDG_RUNTIME_DIR", (base + "/open").c_str(), 1);
         }},
    };
    // The second start reaches the file through another folder's link.
    fs::create_directory(m_folder.File("other"));
    const std::string linked = m_folder.File("other/Duedatekeeper.ini");
    fs::create_symlink(SettingsFile(), linked);
    int n = 0;
    for (const auto& c : cases) {
        TempFolder base;
        // The first start sees one environment, the second another.
        setenv("XDG_RUNTIME_DIR", (base.Path() + "/first").c_str(), 1);
        const std::string tag = std::to_string(n++);
        GuardProcess first(SettingsFile(), "hold", Log("first" + tag));
        EXPECT_EQ(first.Outcome(), "claimed") << c.name;
        c.prepare(base.Path());
        for (const std::string& path : {SettingsFile(), linked}) {
            GuardProcess second(path, "hold", Log("second" + tag));
            EXPECT_EQ(second.Outcome(), "held") << c.name << ", " << path;
        }
        EXPECT_EQ(first.End(SIGTERM), 0) << c.name;
        EXPECT_EQ(FilesBeside(), std::vector<std::string>{"Duedatekeeper.ini"}) << c.name;
    }
}

// The starter hands the guard to the window side across exec: no moment
// without it, and the new program image holds it.
TEST_F(CopyGuardTest, TheGuardSurvivesTheStartersExec) {
    GuardProcess first(SettingsFile(), "exec", Log("first"));
    EXPECT_EQ(first.Outcome(), "claimed");
    GuardProcess second(SettingsFile(), "hold", Log("second"));
    EXPECT_EQ(second.Outcome(), "held");
    EXPECT_EQ(first.End(SIGTERM), 0);
    EXPECT_EQ(FilesBeside(), std::vector<std::string>{"Duedatekeeper.ini"});
}

// A copy killed outright leaves its lock file; the next start takes it over
// instead of adding another, and removes it at its end.
TEST_F(CopyGuardTest, WhatAKilledCopyLeftIsReusedNeverPiledUp) {
    for (int round = 0; round < 3; ++round) {
        GuardProcess killed(SettingsFile(), "hold", Log("killed" + std::to_string(round)));
        EXPECT_EQ(killed.Outcome(), "claimed") << round;
        killed.End(SIGKILL);
        EXPECT_EQ(FilesBeside(),
                  (std::vector<std::string>{"Duedatekeeper.ini", "Duedatekeeper.ini.running"}))
            << round;
    }
    GuardProcess next(SettingsFile(), "hold", Log("next"));
    EXPECT_EQ(next.Outcome(), "claimed");
    EXPECT_EQ(next.End(SIGTERM), 0);
    EXPECT_EQ(FilesBeside(), std::vector<std::string>{"Duedatekeeper.ini"});
}

// A settings folder that takes no new file: the guard goes to the private
// runtime folder; with none, the start is refused with the reason.
TEST_F(CopyGuardTest, AReadOnlySettingsFolderUsesTheRuntimeFolderOrRefuses) {
    const std::string folder = Settings();
    if (mount(folder.c_str(), folder.c_str(), nullptr, MS_BIND, nullptr) != 0 ||
        mount(nullptr, folder.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) != 0) {
        umount2(folder.c_str(), MNT_DETACH);
        GTEST_SKIP() << "cannot bind-mount here";
    }
    TempFolder runtime;
    setenv("XDG_RUNTIME_DIR", runtime.Path().c_str(), 1);
    {
        GuardProcess first(SettingsFile(), "hold", Log("first"));
        EXPECT_EQ(first.Outcome(), "claimed");
        GuardProcess second(SettingsFile(), "hold", Log("second"));
        EXPECT_EQ(second.Outcome(), "held");
        EXPECT_EQ(first.End(SIGTERM), 0);
        EXPECT_TRUE(fs::is_empty(runtime.Path() + "/duedatekeeper"));
    }
    unsetenv("XDG_RUNTIME_DIR");
    GuardProcess refused(SettingsFile(), "hold", Log("refused"));
    const std::string outcome = refused.Outcome();
    EXPECT_EQ(outcome.rfind("unavailable: ", 0), 0u) << outcome;
    EXPECT_NE(outcome.find("Read-only file system"), std::string::npos) << outcome;
    EXPECT_NE(outcome.find(SettingsFile() + ".running"), std::string::npos) << outcome;
    umount2(folder.c_str(), MNT_DETACH);
}

// A hard link in another folder is the same file: a start through it meets
// the running copy, and leaves nothing beside the link.
TEST_F(CopyGuardTest, AHardLinkMeetsTheRunningCopy) {
    TempFolder runtime;
    setenv("XDG_RUNTIME_DIR", runtime.Path().c_str(), 1);
    fs::create_directory(m_folder.File("other"));
    const std::string linked = m_folder.File("other/Duedatekeeper.ini");
    fs::create_hard_link(SettingsFile(), linked);
    for (const auto& [firstPath, secondPath] :
         {std::pair{SettingsFile(), linked}, std::pair{linked, SettingsFile()}}) {
        GuardProcess first(firstPath, "hold", Log("first" + std::to_string(firstPath == linked)));
        EXPECT_EQ(first.Outcome(), "claimed") << firstPath;
        GuardProcess second(secondPath, "hold",
                            Log("second" + std::to_string(firstPath == linked)));
        EXPECT_EQ(second.Outcome(), "held") << secondPath;
        second.End(SIGKILL);
        EXPECT_EQ(first.End(SIGTERM), 0);
        EXPECT_EQ(FilesBeside(), std::vector<std::string>{"Duedatekeeper.ini"});
        EXPECT_FALSE(fs::exists(linked + ".running"));
        EXPECT_TRUE(fs::is_empty(runtime.Path() + "/duedatekeeper"));
    }
}

// The running copy's lock file removed, or replaced by another file: the copy
// takes it back at once, and a later start still meets it.
TEST_F(CopyGuardTest, ALockFileRemovedOrReplacedIsTakenBack) {
    const std::string lock = SettingsFile() + ".running";
    for (const bool replace : {false, true}) {
        GuardProcess first(SettingsFile(), "hold", Log("first" + std::to_string(replace)));
        EXPECT_EQ(first.Outcome(), "claimed");
        const std::string name = ReadBytes(lock).value_or("");
        EXPECT_EQ(name.rfind("duedatekeeper-", 0), 0u) << "the listener's name: " << name;
        fs::remove(lock);
        if (replace) WriteBytes(lock, "");
        bool back = false;
        for (int i = 0; i < 500 && !back; ++i) {
            back = ReadBytes(lock).value_or("") == name;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        EXPECT_TRUE(back) << (replace ? "replaced" : "removed");
        GuardProcess second(SettingsFile(), "hold", Log("second" + std::to_string(replace)));
        EXPECT_EQ(second.Outcome(), "held") << (replace ? "replaced" : "removed");
        EXPECT_EQ(first.End(SIGTERM), 0);
    }
}

// A settings "file" that is a device or a FIFO gets no lock file beside it
// (no /dev/null.running); the guard lives in the runtime folder.
TEST_F(CopyGuardTest, NothingIsMadeBesideWhatIsNoFile) {
    TempFolder runtime;
    setenv("XDG_RUNTIME_DIR", runtime.Path().c_str(), 1);
    fs::remove(SettingsFile());
    const bool hadDevNullLock = fs::exists("/dev/null.running");
    for (const bool fifo : {false, true}) {
        if (fifo) {
            fs::remove(SettingsFile());
            ASSERT_EQ(mkfifo(SettingsFile().c_str(), 0600), 0);
        } else {
            fs::create_symlink("/dev/null", SettingsFile());
        }
        GuardProcess first(SettingsFile(), "hold", Log("first" + std::to_string(fifo)));
        EXPECT_EQ(first.Outcome(), "claimed") << (fifo ? "FIFO" : "/dev/null");
        GuardProcess second(SettingsFile(), "hold", Log("second" + std::to_string(fifo)));
        EXPECT_EQ(second.Outcome(), "held") << (fifo ? "FIFO" : "/dev/null");
        EXPECT_EQ(FilesBeside(), std::vector<std::string>{"Duedatekeeper.ini"});
        if (!hadDevNullLock) {
            EXPECT_FALSE(fs::exists("/dev/null.running"));
            std::error_code ignored;
            fs::remove("/dev/null.running", ignored);
        }
        EXPECT_EQ(first.End(SIGTERM), 0);
    }
}

}  // namespace
