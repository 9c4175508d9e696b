#include "system/UserFolders.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

namespace {

std::string AbsoluteOrEmpty(const char* value) {
    return value && value[0] == '/' ? std::string(value) : std::string();
}

std::string HomeFolder() {
    if (const std::string home = AbsoluteOrEmpty(std::getenv("HOME")); !home.empty()) return home;
    const passwd* user = getpwuid(getuid());
    return user ? AbsoluteOrEmpty(user->pw_dir) : std::string();
}

// Makes each missing folder of an absolute path, private to the user.
bool MakeFolders(const std::string& path) {
    for (size_t slash = path.find('/', 1);; slash = path.find('/', slash + 1)) {
        const std::string part = path.substr(0, slash);
        if (mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) return false;
        if (slash == std::string::npos) return true;
    }
}

}  // namespace

std::string UserFolderBase(UserFolder which) {
    switch (which) {
        case UserFolder::Runtime:
            return AbsoluteOrEmpty(std::getenv("XDG_RUNTIME_DIR"));
        case UserFolder::State: {
            if (std::string state = AbsoluteOrEmpty(std::getenv("XDG_STATE_HOME")); !state.empty())
                return state;
            const std::string home = HomeFolder();
            return home.empty() ? std::string() : home + "/.local/state";
        }
    }
    return {};
}

std::string ProgramFolder(UserFolder which, const std::string& name, FolderUse use) {
    const std::string base = UserFolderBase(which);
    if (base.empty()) return {};
    // The state folder may not be there yet on a new account; a missing
    // runtime folder means the session has none.
    if (use == FolderUse::Made && which == UserFolder::State && !MakeFolders(base)) return {};
    return PrivateSubfolder(base, name, use);
}

std::string PrivateSubfolder(const std::string& parent, const std::string& name, FolderUse use) {
    if (parent.empty() || name.empty()) return {};
    const std::string folder = parent + "/" + name;
    if (use == FolderUse::Made && mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) return {};
    // lstat: a link to a private folder is not one (its target can change).
    struct stat info {};
    if (lstat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != getuid() ||
        (info.st_mode & 0077) != 0) {
        return {};
    }
    return folder;
}
