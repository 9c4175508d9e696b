// The recovery file: changes applied only to keys still at the value they
// were made on, a file that cannot be read told from a whole one (and moved
// aside), the earlier form still read, and a run's changes kept in it while
// they wait unsaved.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "settings/IniFile.h"
#include "settings/IniStore.h"
#include "settings/RecoveryFile.h"
#include "settings/SessionRecovery.h"
#include "tests/common/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using Kept = ResultOf<RecoveredChanges>;

// No recovery file: nothing kept, and no error.
bool NoneKept(const Kept& kept) {
    return kept && kept.value.empty();
}

class RecoveryKeepingTest : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("XDG_STATE_HOME", m_folder.File("state").c_str(), 1);
        SetEarlierSessionChanges({});
    }
    void TearDown() override { unsetenv("XDG_STATE_HOME"); }

    std::string Settings() const { return m_folder.File("Duedatekeeper.ini"); }
    std::string Recovery() const { return RecoveryFilePath(Settings()); }
    // The recovery file's folder, private as the program makes it.
    void MakeRecoveryFolder() const {
        const fs::path folder = fs::path(Recovery()).parent_path();
        fs::create_directories(folder);
        fs::permissions(folder, fs::perms::owner_all);
    }
    std::optional<std::string> Value(const std::string& section, const std::string& key) const {
        return ReadIniFileValue(Settings(), section, key);
    }

    TempFolder m_folder;
};

struct ApplyCase {
    const char* name;
    const char* fileNow;  // the settings file when the change is applied
    RecoveredChange change;
    bool changedSince;
    const char* valueAfter;  // nullptr: the key stays absent
};

const ApplyCase kApplyCases[] = {
    {"KeyStillAtItsBase", "[65]\nLastPaid=0\n", {"65", "LastPaid", "200", "0"}, false, "200"},
    {"NewerPaymentSavedSince", "[65]\nLastPaid=300\n", {"65", "LastPaid", "200", "0"}, true, "300"},
    {"KeyStillAbsent", "[65]\n", {"65", "LastPaid", "200", std::nullopt}, false, "200"},
    {"KeyAddedSince", "[65]\nLastPaid=300\n", {"65", "LastPaid", "200", std::nullopt}, true, "300"},
    {"KeyRemovedSince", "[65]\n", {"65", "LastPaid", "200", "0"}, true, nullptr},
    {"EarlierFormWithoutBase",
     "[65]\nLastPaid=300\n",
     {"65", "LastPaid", "200", std::nullopt, false},
     false,
     "200"},
};

void PrintTo(const ApplyCase& c, std::ostream* out) {
    *out << c.name;
}

class RecoveryApplyTest : public RecoveryKeepingTest,
                          public ::testing::WithParamInterface<ApplyCase> {};

TEST_P(RecoveryApplyTest, ChangesOnlyKeysStillAtTheirBase) {
    const ApplyCase& c = GetParam();
    WriteBytes(Settings(), c.fileNow);
    if (c.change.baseKnown) {
        ASSERT_TRUE(WriteRecoveryFile(Settings(), {c.change}));
    } else {
        MakeRecoveryFolder();
        WriteBytes(Recovery(), "[65]\nLastPaid=200\n");
    }

    const Kept kept = ReadRecoveryFile(Settings());
    ASSERT_TRUE(kept) << kept.error;
    ASSERT_FALSE(kept.value.empty());
    if (c.change.baseKnown) {
        EXPECT_EQ(kept.value, std::vector{c.change});
    }
    const std::vector<RecoveryStep> steps = PlanRecovery(Settings(), kept.value);
    ASSERT_EQ(steps.size(), 1u);
    EXPECT_EQ(steps[0].changedSince, c.changedSince);

    PrivateIniFile file(Settings().c_str());
    EXPECT_TRUE(ApplyRecoveredChanges(file, kept.value));
    EXPECT_EQ(Value("65", "LastPaid"),
              c.valueAfter ? std::optional<std::string>(c.valueAfter) : std::nullopt);
    EXPECT_FALSE(fs::exists(Recovery()));
}

INSTANTIATE_TEST_SUITE_P(Cases, RecoveryApplyTest, ::testing::ValuesIn(kApplyCases),
                         [](const auto& test) { return std::string(test.param.name); });

// Values the store must quote, and several keys, read back as written.
TEST_F(RecoveryKeepingTest, ReadsBackWhatWasWritten) {
    const std::vector<RecoveredChange> changes = {
        {"65", "Description", "  \"Visa & <Co>\" ", "Visa"},
        {"Summary", "NCards", "2", std::nullopt},
        {"66", "LastPaid", "=;[x]", ""},
    };
    ASSERT_TRUE(WriteRecoveryFile(Settings(), changes));
    const Kept kept = ReadRecoveryFile(Settings());
    EXPECT_TRUE(kept) << kept.error;
    EXPECT_EQ(kept.value, changes);
    ASSERT_TRUE(WriteRecoveryFile(Settings(), {}));
    EXPECT_FALSE(fs::exists(Recovery())) << "no changes, no file";
    EXPECT_TRUE(NoneKept(ReadRecoveryFile(Settings())));
}

// Cut short anywhere before its last line ends, a file is never read as
// fewer or other changes.
TEST_F(RecoveryKeepingTest, AFileCutShortAnywhereIsUnreadable) {
    ASSERT_TRUE(WriteRecoveryFile(Settings(), {{"65", "LastPaid", "1709631000", "0"},
                                               {"66", "LastPaid", "1709632000", "12"}}));
    const std::string whole = ReadBytes(Recovery()).value();
    ASSERT_EQ(whole.back(), '\n');
    for (size_t length = 0; length + 1 < whole.size(); ++length) {
        WriteBytes(Recovery(), whole.substr(0, length));
        const Kept kept = ReadRecoveryFile(Settings());
        EXPECT_FALSE(kept) << "cut to " << length << " bytes:\n" << whole.substr(0, length);
    }
}

struct UnreadableCase {
    const char* name;
    void (*make)(const std::string& path);
    const char* problem;
};

const UnreadableCase kUnreadableCases[] = {
    {"Empty", [](const std::string& path) { WriteBytes(path, ""); }, "it holds no changes"},
    {"Oversized",
     [](const std::string& path) {
         WriteBytes(path, "[65]\nLastPaid=1\n" + std::string(2 * 1024 * 1024, ';'));
     },
     "it is larger than 1024 KiB"},
    {"Garbage",
     [](const std::string& path) {
         WriteBytes(path, std::string("\x7f"
                                      "ELF\0\0\x01",
                                      7));
     },
     "it is not a text file"},
    {"Folder", [](const std::string& path) { fs::create_directory(path); },
     "it is not a regular file"},
    {"OtherSettingsFile",
     [](const std::string& path) {
         WriteBytes(
             path,
             "[Recovery]\nSettingsFile=/elsewhere/Duedatekeeper.ini\n[Change 1]\nSection=65\n"
             "Key=LastPaid\nValue=1\n[End]\nChanges=1\n");
     },
     "it names another settings file, /elsewhere/Duedatekeeper.ini"},
    {"InAFolderOthersMayUse",
     [](const std::string& path) {
         WriteBytes(path, "[65]\nLastPaid=1709631000\n");
         fs::permissions(fs::path(path).parent_path(), fs::perms(0777));
     },
     "its folder is not a private folder of yours"},
};

void PrintTo(const UnreadableCase& c, std::ostream* out) {
    *out << c.name;
}

class RecoveryUnreadableTest : public RecoveryKeepingTest,
                               public ::testing::WithParamInterface<UnreadableCase> {};

TEST_P(RecoveryUnreadableTest, IsNamedAndMovedAside) {
    const UnreadableCase& c = GetParam();
    MakeRecoveryFolder();
    c.make(Recovery());
    const Kept kept = ReadRecoveryFile(Settings());
    EXPECT_FALSE(kept);
    EXPECT_EQ(kept.error, c.problem);

    const ResultOf<std::string> aside = MoveRecoveryFileAside(Settings(), 1709631000);
    ASSERT_TRUE(aside) << aside.error;
    EXPECT_EQ(aside.value, Recovery() + ".unreadable-1709631000");
    EXPECT_TRUE(fs::exists(aside.value));
    EXPECT_TRUE(NoneKept(ReadRecoveryFile(Settings())));
}

INSTANTIATE_TEST_SUITE_P(Cases, RecoveryUnreadableTest, ::testing::ValuesIn(kUnreadableCases),
                         [](const auto& test) { return std::string(test.param.name); });

// A file of the earlier form (the unsaved keys themselves) is still offered.
TEST_F(RecoveryKeepingTest, ReadsTheEarlierForm) {
    MakeRecoveryFolder();
    WriteBytes(Recovery(), "[65]\nLastPaid=1709631000\n[Summary]\nNCards=2\n");
    const Kept kept = ReadRecoveryFile(Settings());
    EXPECT_TRUE(kept) << kept.error;
    EXPECT_EQ(kept.value,
              (std::vector<RecoveredChange>{{"65", "LastPaid", "1709631000", std::nullopt, false},
                                            {"Summary", "NCards", "2", std::nullopt, false}}));
}

// While a run's changes wait unsaved the recovery file holds them, on the
// value the settings file held; saved, they leave it. An earlier session's
// unanswered changes stay beside them, unless the run changed the same key.
TEST_F(RecoveryKeepingTest, KeepsTheRunsChangesUntilTheyAreSaved) {
    WriteBytes(Settings(), "[65]\nLastPaid=0\n[66]\nLastPaid=5\n[67]\nLastPaid=7\n");
    const RecoveredChange earlier66{"66", "LastPaid", "100", "5"};
    const RecoveredChange earlier67{"67", "LastPaid", "110", "7"};
    SetEarlierSessionChanges({earlier66, earlier67});
    PrivateIniFile file(Settings().c_str());

    file.GetSection("65")->SetEntry("LastPaid", "200");
    ASSERT_TRUE(KeepSessionChanges(file));
    EXPECT_EQ(ReadRecoveryFile(Settings()).value,
              (std::vector<RecoveredChange>{{"65", "LastPaid", "200", "0"}, earlier66, earlier67}));

    // A second payment of the same card keeps the base of the first.
    WriteBytes(Settings(), "[65]\nLastPaid=1\n[66]\nLastPaid=5\n[67]\nLastPaid=7\n");
    file.GetSection("65")->SetEntry("LastPaid", "210");
    file.GetSection("66")->SetEntry("LastPaid", "220");
    ASSERT_TRUE(KeepSessionChanges(file));
    EXPECT_EQ(ReadRecoveryFile(Settings()).value,
              (std::vector<RecoveredChange>{
                  {"66", "LastPaid", "220", "5"}, {"65", "LastPaid", "210", "0"}, earlier67}));

    ASSERT_TRUE(file.Flush());
    ASSERT_TRUE(KeepSessionChanges(file));
    EXPECT_EQ(ReadRecoveryFile(Settings()).value, std::vector{earlier67});
    SetEarlierSessionChanges({});
    ASSERT_TRUE(KeepSessionChanges(file));
    EXPECT_FALSE(fs::exists(Recovery()));
}

// Cancel discards the run's changes: they leave the recovery file too.
TEST_F(RecoveryKeepingTest, DiscardedChangesLeaveTheFile) {
    PrivateIniFile file(Settings().c_str());
    file.GetSection("65")->SetEntry("LastPaid", "200");
    ASSERT_TRUE(KeepSessionChanges(file));
    ASSERT_TRUE(fs::exists(Recovery()));
    file.m_discard = true;
    file.Clear();
    ASSERT_TRUE(KeepSessionChanges(file));
    EXPECT_FALSE(fs::exists(Recovery()));
}

}  // namespace
