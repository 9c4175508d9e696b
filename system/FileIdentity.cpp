/*
 * Reduces the different paths of a file to one resolved name and hashes that name into a
 * fixed-length key. Two further checks ask the file system itself: whether a path is a link, and
 * whether an open descriptor and a path lead to the same file.
 */
#include "system/FileIdentity.h"

#include <sys/stat.h>

#include <cinttypes>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

std::string ResolvedFilePath(const std::string& path) {
    std::error_code ignored;
    // Made absolute first, so that a bare file name also has a parent folder to resolve below.
    const std::filesystem::path given = std::filesystem::absolute(path, ignored);
    char resolved[PATH_MAX];
    if (realpath(given.c_str(), resolved)) return resolved;
    // Not there yet (or a broken link): the folder resolved, the name as given.
    if (realpath(given.parent_path().c_str(), resolved)) {
        return (std::filesystem::path(resolved) / given.filename()).string();
    }
    return given.lexically_normal().string();
}

bool IsSymbolicLink(const std::string& path) {
    struct stat info {};
    return lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode);
}

std::string PathDigest(const std::string& resolvedPath) {
    uint64_t hash = 14695981039346656037ull;
    // Unsigned bytes keep characters above 127 from being sign-extended, and the unsigned product
    // wraps modulo 2^64 by definition.
    for (unsigned char c : resolvedPath) {
        hash ^= c;
        hash *= 1099511628211ull;
    }
    char digits[17];
    std::snprintf(digits, sizeof digits, "%016" PRIx64, hash);
    return digits;
}

std::string FileKey(const std::string& path) {
    return PathDigest(ResolvedFilePath(path));
}

bool StillNamed(int fd, const std::string& path) {
    struct stat held {};
    struct stat named {};
    // Inode numbers repeat across file systems, so the device must match too.
    return fstat(fd, &held) == 0 && stat(path.c_str(), &named) == 0 &&
           held.st_dev == named.st_dev && held.st_ino == named.st_ino;
}
