// The one rule for the user's runtime and state folders: the base must be an
// absolute path, and the program's folder in it a real folder of this
// user's that only this user may use; anything else is neither read from
// nor written into, and no other folder stands in for it.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "system/UserFolders.h"
#include "tests/common/ScopedVariable.h"
#include "tests/common/TempFolder.h"

namespace {

namespace fs = std::filesystem;

// The folders prepared below spell this name out as "/program", so the two must change together.
constexpr char kName[] = "program";

// lstat describes a link itself and not its target. The mask keeps the permission bits along with
// setuid, setgid and sticky, and a path that cannot be examined gives 0, which never equals the
// expected 0700.
mode_t ModeOf(const std::string& path) {
    struct stat info {};
    return lstat(path.c_str(), &info) == 0 ? info.st_mode & 07777 : 0;
}

struct FolderCase {
    const char* name;
    UserFolder which;
    // Sets up the folders under base and returns the variable's value (none:
    // unset), for XDG_RUNTIME_DIR or XDG_STATE_HOME by which.
    std::function<std::optional<std::string>(const std::string& base)> prepare;
    // Made creates a missing program folder, while Existing only accepts one that is already
    // there. The same empty runtime folder is therefore usable with the first and refused with the
    // second.
    FolderUse use;
    bool usable;            // base/<value>/program is returned
    bool rootOnly = false;  // needs to make a file of another user
};

// GoogleTest finds this overload through the parameter's type and prints the sentence in place of
// the object's raw bytes. The names hold blanks and colons, so they serve as descriptions and not
// as test names.
void PrintTo(const FolderCase& c, std::ostream* os) {
    *os << c.name;
}

class UserFolderRule : public ::testing::TestWithParam<FolderCase> {};

TEST_P(UserFolderRule, RefusesWhatIsNotAbsoluteOwnedAndPrivate) {
    const FolderCase& c = GetParam();
    if (c.rootOnly && geteuid() != 0) GTEST_SKIP() << "needs root to make another user's folder";
    TempFolder base;
    // The folders are prepared before the variables change. A value of nullopt leaves the chosen
    // variable unset, which differs from giving it a relative path.
    const std::optional<std::string> value = c.prepare(base.Path());
    const char* variable = c.which == UserFolder::Runtime ? "XDG_RUNTIME_DIR" : "XDG_STATE_HOME";
    ScopedVariable set(variable, value);
    // The state folder's fallback lands in the test's own home.
    ScopedVariable home("HOME", base.File("home"));

    const std::string folder = ProgramFolder(c.which, kName, c.use);
    if (!c.usable) {
        // Refusal is an empty string. HOME is set for these rows as well, so a state folder that
        // fails under an absolute XDG_STATE_HOME must not be replaced by the one in the home
        // folder.
        EXPECT_EQ(folder, "");
        return;
    }
    // An absolute value is the base itself. Without one, or with the relative "state", the
    // expected folder is base/home/.local/state/program. That second branch serves state rows
    // only, since the usable runtime rows all give absolute values.
    const std::string expected =
        (value && value->starts_with("/") ? *value : base.File("home/.local/state")) + "/" + kName;
    EXPECT_EQ(folder, expected);
    // This holds for a folder just made and for one that was there before, so group and others
    // have no access either way.
    EXPECT_EQ(ModeOf(folder), 0700u);
}

// The umask limits the modes create_directories gives, so chmod sets the exact one afterwards.
// Only the last folder gets it: for base/run/program, the run folder above keeps its default mode.
std::string MakeFolder(const std::string& path, mode_t mode) {
    fs::create_directories(path);
    chmod(path.c_str(), mode);
    return path;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UserFolderRule,
    ::testing::Values(
        FolderCase{"a private runtime folder: the program's folder is made", UserFolder::Runtime,
                   [](const std::string& base) { return MakeFolder(base + "/run", 0700); },
                   FolderUse::Made, true},
        FolderCase{"an existing private program folder is used as it is", UserFolder::Runtime,
                   [](const std::string& base) {
                       // Only the program folder is set to 0700 here, and the row still expects
                       // success, so the runtime folder above it need not be private itself.
                       MakeFolder(base + "/run/program", 0700);
                       return base + "/run";
                   },
                   FolderUse::Existing, true},
        FolderCase{"a program folder not made yet is not there to read", UserFolder::Runtime,
                   [](const std::string& base) { return MakeFolder(base + "/run", 0700); },
                   FolderUse::Existing, false},
        FolderCase{"no XDG_RUNTIME_DIR: nothing stands in for it", UserFolder::Runtime,
                   [](const std::string&) { return std::nullopt; }, FolderUse::Made, false},
        FolderCase{"a relative XDG_RUNTIME_DIR", UserFolder::Runtime,
                   [](const std::string& base) {
                       // The folder exists, but the variable names it as plain "run". A relative
                       // runtime value counts as no base at all, whereas a relative state value
                       // falls back to the home folder.
                       MakeFolder(base + "/run", 0700);
                       return std::optional<std::string>("run");
                   },
                   FolderUse::Made, false},
        FolderCase{"a missing runtime folder is not made", UserFolder::Runtime,
                   [](const std::string& base) { return base + "/missing"; }, FolderUse::Made,
                   false},
        FolderCase{"a runtime folder that is a file", UserFolder::Runtime,
                   [](const std::string& base) {
                       // The path is absolute and exists, which leaves its being a file as the
                       // ground for refusal.
                       WriteBytes(base + "/run-file", "");
                       return base + "/run-file";
                   },
                   FolderUse::Made, false},
        FolderCase{"a program folder others may read", UserFolder::Runtime,
                   [](const std::string& base) {
                       // Mode 0755 lets group and others list and enter the folder. Even with
                       // Made, an existing folder that is too open is refused and not returned.
                       MakeFolder(base + "/run/program", 0755);
                       return base + "/run";
                   },
                   FolderUse::Made, false},
        FolderCase{"a program folder others may write", UserFolder::State,
                   [](const std::string& base) {
                       // The final 3 gives others write and search permission but no read
                       // permission, so a check for readability alone would miss it.
                       MakeFolder(base + "/state/program", 0703);
                       return base + "/state";
                   },
                   FolderUse::Made, false},
        FolderCase{"a link to a private folder in the program folder's place", UserFolder::Runtime,
                   [](const std::string& base) {
                       // The target is private and belongs to this user, so a check that followed
                       // the link would accept it. The row passes only if the link itself is
                       // looked at.
                       MakeFolder(base + "/elsewhere", 0700);
                       MakeFolder(base + "/run", 0700);
                       fs::create_directory_symlink(base + "/elsewhere", base + "/run/program");
                       return base + "/run";
                   },
                   FolderUse::Made, false},
        FolderCase{"a program folder of another user", UserFolder::State,
                   [](const std::string& base) {
                       // The mode is the accepted 0700, so after the change of owner below the
                       // ownership is the only thing left to refuse.
                       MakeFolder(base + "/state/program", 0700);
                       (void)!chown((base + "/state/program").c_str(), 65534, 65534);
                       return base + "/state";
                   },
                   FolderUse::Made, false, true},
        FolderCase{"a state folder not made yet: made with its parents", UserFolder::State,
                   [](const std::string& base) { return base + "/new/state"; }, FolderUse::Made,
                   true},
        FolderCase{"no XDG_STATE_HOME: the home folder's", UserFolder::State,
                   [](const std::string&) { return std::nullopt; }, FolderUse::Made, true},
        FolderCase{"a relative XDG_STATE_HOME: the home folder's", UserFolder::State,
                   [](const std::string&) { return std::optional<std::string>("state"); },
                   FolderUse::Made, true}));

// Only the base is worked out here, from the text of the variables. The expected paths hold
// whether or not such folders exist on the machine.
TEST(UserFolderBase, IsTheVariableOnlyWhenItIsAbsolute) {
    ScopedVariable runtime("XDG_RUNTIME_DIR", "/run/user/1000");
    EXPECT_EQ(UserFolderBase(UserFolder::Runtime), "/run/user/1000");
    // Dropping the leading slash is the only change, and it is enough to leave the runtime folder
    // without a base.
    runtime.Set("run/user/1000");
    EXPECT_EQ(UserFolderBase(UserFolder::Runtime), "");

    ScopedVariable home("HOME", "/home/someone");
    ScopedVariable state("XDG_STATE_HOME", "/var/state");
    EXPECT_EQ(UserFolderBase(UserFolder::State), "/var/state");
    // HOME was set above but had no effect while XDG_STATE_HOME was absolute. Unsetting the latter
    // brings in the .local/state folder under it.
    state.Set(std::nullopt);
    EXPECT_EQ(UserFolderBase(UserFolder::State), "/home/someone/.local/state");
}

}  // namespace
