/*
 * Makes the folder if needed, then judges whatever stands at the path, whoever made it.
 */
#include "system/PrivateFolder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

std::string PrivateSubfolder(const std::string& parent, const std::string& name) {
    const std::string folder = parent + "/" + name;
    if (mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) return {};
    struct stat info {};
    // lstat judges a link itself, so S_ISDIR turns it down.
    if (lstat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != getuid() ||
        (info.st_mode & 0077) != 0) {
        return {};
    }
    return folder;
}
