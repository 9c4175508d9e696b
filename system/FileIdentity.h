// One name for a file however it is reached, and one key for "belongs to
// this file": the lock, the recovery file and the notice file of a settings
// file all carry the same key, so every folder that links to one settings
// file meets the same files of the program.
#pragma once

#include <string>

// The file as one name for every way of reaching it: the absolute path of
// the file a write replaces, links resolved; for a file not made yet, its
// folder resolved and its name.
std::string ResolvedFilePath(const std::string& path);

// A short stable digest of a resolved path (16 hex digits, FNV-1a), to name
// files that belong to it. Files on users' disks carry it: it never changes.
std::string PathDigest(const std::string& resolvedPath);

// The key of the file at path: PathDigest(ResolvedFilePath(path)).
std::string FileKey(const std::string& path);

// Whether path names a symbolic link itself (lstat; a dangling link too).
bool IsSymbolicLink(const std::string& path);

// Whether the open file fd is still the one named path: a lock taken on a
// file that was removed or replaced meanwhile guards nothing.
bool StillNamed(int fd, const std::string& path);
