#include "settings/IniStore.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cinttypes>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <thread>

#include "settings/AsciiCase.h"
#include "settings/IniText.h"

namespace {

IniLockWaitHook g_lockWaitHook = nullptr;

std::string ErrorText(int error) {
    return std::generic_category().message(error);
}

// Closes the descriptor when it goes out of scope.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd = -1) : m_fd(fd) {}
    ~FileDescriptor() {
        if (m_fd >= 0) close(m_fd);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;

    int Get() const { return m_fd; }
    void Reset(int fd) {
        if (m_fd >= 0) close(m_fd);
        m_fd = fd;
    }
    bool IsOpen() const { return m_fd >= 0; }
    // Closes now and reports whether the close succeeded.
    bool Close() {
        int fd = m_fd;
        m_fd = -1;
        return close(fd) == 0;
    }

private:
    int m_fd;
};

struct FileContents {
    enum class State { Missing, Text, Unusable } state = State::Missing;
    std::string text;
    mode_t mode = 0600;
    std::string error;
};

FileContents Unusable(std::string error) {
    FileContents contents;
    contents.state = FileContents::State::Unusable;
    contents.error = std::move(error);
    return contents;
}

const char kDanglingLink[] = "The settings file is a link to a file that does not exist";

bool IsSymbolicLink(const std::string& path) {
    struct stat info;
    return lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode);
}

std::string TooLargeText() {
    return "The settings file is larger than " + std::to_string(kMaxIniFileSize / (1024 * 1024)) +
           " MiB";
}

FileContents ReadWholeFile(const std::string& path) {
    // O_NONBLOCK: a FIFO in the file's place must not hang the program.
    FileDescriptor file(open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
    if (!file.IsOpen()) {
        if (errno == ENOENT) {
            if (IsSymbolicLink(path)) return Unusable(kDanglingLink);
            return {};
        }
        return Unusable(ErrorText(errno));
    }
    struct stat info;
    if (fstat(file.Get(), &info) != 0) return Unusable(ErrorText(errno));
    if (!S_ISREG(info.st_mode)) return Unusable("The settings file is not a regular file");
    if (info.st_size > kMaxIniFileSize) return Unusable(TooLargeText());

    FileContents contents;
    contents.state = FileContents::State::Text;
    contents.mode = info.st_mode & 07777;
    contents.text.reserve(static_cast<size_t>(info.st_size));
    char buffer[65536];
    for (;;) {
        ssize_t n = read(file.Get(), buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return Unusable(ErrorText(errno));
        if (n == 0) break;
        contents.text.append(buffer, static_cast<size_t>(n));
        // The file may grow while it is read.
        if (contents.text.size() > static_cast<size_t>(kMaxIniFileSize)) {
            return Unusable(TooLargeText());
        }
    }
    if (contents.text.find('\0') != std::string::npos) {
        return Unusable("The settings file is not a text file");
    }
    return contents;
}

bool WriteAll(int fd, const std::string& text) {
    size_t done = 0;
    while (done < text.size()) {
        ssize_t n = write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        if (n == 0) {
            errno = EIO;
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

std::string FolderOf(const std::string& path) {
    size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

// Writes text to a fresh temp file beside path and renames it over path.
IniWriteResult ReplaceFile(const std::string& path, const std::string& text, mode_t mode) {
    // Writers hold the lock, so one fixed temp name is enough; one left behind
    // by a killed writer is removed here.
    std::string tempPath = path + ".tmp";
    if (unlink(tempPath.c_str()) != 0 && errno != ENOENT) return {false, ErrorText(errno)};
    FileDescriptor temp(open(tempPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600));
    if (!temp.IsOpen()) return {false, ErrorText(errno)};

    auto fail = [&](int error) {
        if (temp.IsOpen()) temp.Close();
        unlink(tempPath.c_str());
        return IniWriteResult{false, ErrorText(error)};
    };
    if (fchmod(temp.Get(), mode) != 0) return fail(errno);
    if (!WriteAll(temp.Get(), text)) return fail(errno);
    if (fsync(temp.Get()) != 0) return fail(errno);
    if (!temp.Close()) return fail(errno);
    if (rename(tempPath.c_str(), path.c_str()) != 0) return fail(errno);

    // The rename itself reaches the disk only with the folder.
    FileDescriptor folder(open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!folder.IsOpen()) return {false, ErrorText(errno)};
    if (fsync(folder.Get()) != 0) return {false, ErrorText(errno)};
    return {true, {}};
}

// The file a write replaces: the settings file itself, or the file its link
// leads to, so that the link stays and its target sees the change.
IniWriteResult ResolveTarget(const std::string& path, std::string& target) {
    if (!IsSymbolicLink(path)) {
        target = path;
        return {true, {}};
    }
    char resolved[PATH_MAX];
    if (!realpath(path.c_str(), resolved)) {
        return {false, errno == ENOENT ? std::string(kDanglingLink) : ErrorText(errno)};
    }
    target = resolved;
    return {true, {}};
}

// Takes the lock, waiting at most kIniLockWaitMilliseconds for another
// process to let it go, so that a lock held for ever cannot hang the program.
IniWriteResult TakeLock(const FileDescriptor& lock, const std::string& lockPath) {
    using Clock = std::chrono::steady_clock;
    const Clock::time_point deadline =
        Clock::now() + std::chrono::milliseconds(kIniLockWaitMilliseconds);
    for (;;) {
        if (flock(lock.Get(), LOCK_EX | LOCK_NB) == 0) return {true, {}};
        if (errno == EINTR) continue;
        if (errno != EWOULDBLOCK) return {false, ErrorText(errno)};
        const bool keepWaiting = !g_lockWaitHook || g_lockWaitHook();
        if (!keepWaiting || Clock::now() >= deadline) {
            std::error_code ignored;
            const std::string shown =
                std::filesystem::absolute(lockPath, ignored).lexically_normal().string();
            std::string error = "Another program holds the lock file " + shown;
            if (keepWaiting) {
                error +=
                    " and kept it for " + std::to_string(kIniLockWaitMilliseconds / 1000) + " s";
            }
            return {false, error};
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

// Whether the lock file still has its name: a lock taken on a file that was
// removed meanwhile (the program that held it ended) guards nothing.
bool StillNamed(const FileDescriptor& lock, const std::string& lockPath) {
    struct stat held;
    struct stat named;
    return fstat(lock.Get(), &held) == 0 && stat(lockPath.c_str(), &named) == 0 &&
           held.st_dev == named.st_dev && held.st_ino == named.st_ino;
}

// Opens (creating it when needed) and takes the lock beside the file.
IniWriteResult LockBeside(const std::string& lockPath, FileDescriptor& lock) {
    for (;;) {
        // Never through a link: a planted one would make the program create its target.
        lock.Reset(open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600));
        if (!lock.IsOpen()) return {false, ErrorText(errno)};
        IniWriteResult locked = TakeLock(lock, lockPath);
        if (!locked.ok || StillNamed(lock, lockPath)) return locked;
    }
}

// A temp file of ours that a killed writer left; only a writer holding the
// lock may remove it.
void RemoveStaleTemp(const std::string& target) {
    const std::string tempPath = target + ".tmp";
    struct stat info;
    if (lstat(tempPath.c_str(), &info) == 0 && S_ISREG(info.st_mode)) unlink(tempPath.c_str());
}

// Why an existing file must not be replaced: the user may not write it, its
// owner protected it from writing, or it belongs to another user. Root passes
// the access check, yet replacing such a file would undo the protection or
// take the file from its owner.
std::optional<std::string> WriteProtection(const std::string& target) {
    if (faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0) return ErrorText(errno);
    struct stat info;
    if (stat(target.c_str(), &info) != 0) return std::nullopt;
    if ((info.st_mode & S_IWUSR) == 0) return "The settings file is write-protected";
    if (info.st_uid != geteuid()) {
        return "The settings file belongs to another user (" + std::to_string(info.st_uid) + ")";
    }
    return std::nullopt;
}

std::string LowerKey(const std::string& section, const std::string& key) {
    std::string joined = section + "\n" + key;
    for (char& c : joined) c = AsciiToLower(c);
    return joined;
}

}  // namespace

void SetIniLockWaitHook(IniLockWaitHook hook) {
    g_lockWaitHook = hook;
}

std::optional<std::string> ReadIniFileValue(const std::string& path, const std::string& section,
                                            const std::string& key) {
    FileContents contents = ReadWholeFile(path);
    if (contents.state != FileContents::State::Text) return std::nullopt;
    return FindIniValue(contents.text, section, key);
}

std::optional<std::string> IniFileProblem(const std::string& path) {
    FileContents contents = ReadWholeFile(path);
    if (contents.state != FileContents::State::Unusable) return std::nullopt;
    return contents.error;
}

IniWriteResult WriteIniFileValues(const std::string& path, const std::vector<IniWrite>& writes,
                                  std::vector<bool>& saved) {
    saved.assign(writes.size(), false);
    IniWriteResult refused{true, {}};
    std::vector<const IniWrite*> storable;
    for (const IniWrite& write : writes) {
        if (!IsStorableValue(write.value)) {
            refused = {false, "The value holds a line break or a NUL byte"};
        } else if (!IsStorableSectionName(write.section) || !IsStorableKey(write.key)) {
            refused = {false, "The section or key name cannot be stored in the settings file"};
        } else {
            storable.push_back(&write);
        }
    }
    if (storable.empty()) return refused;

    std::string target;
    IniWriteResult resolved = ResolveTarget(path, target);
    if (!resolved.ok) return resolved;

    // Nothing is made beside what is not a file (a device, a FIFO, a folder).
    struct stat info;
    if (stat(target.c_str(), &info) == 0 && !S_ISREG(info.st_mode)) {
        return {false, "The settings file is not a regular file"};
    }
    FileDescriptor lock;
    IniWriteResult locked = LockBeside(target + ".lock", lock);
    if (!locked.ok) return locked;
    RemoveStaleTemp(target);

    // Read under the lock: another process may have written since our last look.
    FileContents current = ReadWholeFile(target);
    if (current.state == FileContents::State::Unusable) return {false, current.error};
    std::string updated = current.text;
    for (const IniWrite* write : storable) {
        std::optional<std::string> next =
            SetIniValue(updated, write->section, write->key, write->value);
        if (!next) return {false, "The value cannot be stored in the settings file"};
        updated = std::move(*next);
    }
    auto markSaved = [&] {
        for (size_t i = 0; i < writes.size(); ++i) {
            const IniWrite* write = &writes[i];
            saved[i] = std::find(storable.begin(), storable.end(), write) != storable.end();
        }
        return refused;
    };
    if (current.state == FileContents::State::Text && updated == current.text) return markSaved();
    // A file the next read would refuse is never written.
    if (updated.size() > static_cast<size_t>(kMaxIniFileSize)) {
        return {false, "The settings file would be larger than " +
                           std::to_string(kMaxIniFileSize / (1024 * 1024)) + " MiB"};
    }

    // A file its owner protected from writing stays as it is, even though the
    // folder would let a rename replace it.
    if (current.state == FileContents::State::Text) {
        if (std::optional<std::string> protection = WriteProtection(target)) {
            return {false, *protection};
        }
    }
    IniWriteResult replaced = ReplaceFile(target, updated, current.mode);
    if (!replaced.ok) return replaced;
    return markSaved();
}

std::string IniFileIdentity(const std::string& path) {
    std::error_code ignored;
    const std::filesystem::path given = std::filesystem::absolute(path, ignored);
    char resolved[PATH_MAX];
    if (realpath(given.c_str(), resolved)) return resolved;
    // Not there yet (or a broken link): the folder resolved, the name as given.
    if (realpath(given.parent_path().c_str(), resolved)) {
        return (std::filesystem::path(resolved) / given.filename()).string();
    }
    return given.lexically_normal().string();
}

std::string IniFileIdentityDigest(const std::string& identity) {
    uint64_t hash = 14695981039346656037ull;
    for (unsigned char c : identity) {
        hash ^= c;
        hash *= 1099511628211ull;
    }
    char digits[17];
    std::snprintf(digits, sizeof digits, "%016" PRIx64, hash);
    return digits;
}

std::optional<std::string> IniFileWriteProblem(const std::string& path) {
    std::string target;
    if (IniFileProblem(path) || !ResolveTarget(path, target).ok) return std::nullopt;
    const std::string folder = FolderOf(target);
    struct statvfs disk;
    if (statvfs(folder.c_str(), &disk) != 0) return ErrorText(errno);
    if (disk.f_flag & ST_RDONLY) return ErrorText(EROFS);
    // A new copy of the file is written beside it and renamed over it.
    if (faccessat(AT_FDCWD, folder.c_str(), W_OK | X_OK, AT_EACCESS) != 0) {
        return ErrorText(errno);
    }
    struct stat file;
    const bool exists = stat(target.c_str(), &file) == 0;
    if (exists) {
        if (std::optional<std::string> protection = WriteProtection(target)) return protection;
    }
    const uint64_t needed = (exists ? static_cast<uint64_t>(file.st_size) : 0) + disk.f_bsize;
    const uint64_t free = geteuid() == 0 ? disk.f_bfree : disk.f_bavail;
    if (free * disk.f_frsize < needed) return ErrorText(ENOSPC);
    return std::nullopt;
}

void RemoveIniLockFile(const std::string& path) {
    std::string target;
    if (!ResolveTarget(path, target).ok) return;
    const std::string lockPath = target + ".lock";
    FileDescriptor lock(open(lockPath.c_str(), O_RDWR | O_CLOEXEC | O_NOFOLLOW));
    if (!lock.IsOpen()) return;
    // A writer of another program that holds it keeps it.
    if (flock(lock.Get(), LOCK_EX | LOCK_NB) != 0 || !StillNamed(lock, lockPath)) return;
    RemoveStaleTemp(target);
    unlink(lockPath.c_str());
}

IniWriteResult ReplaceWholeIniFile(const std::string& path, const std::string& text) {
    return ReplaceFile(path, text, 0600);
}

IniWriteResult WriteIniFileValue(const std::string& path, const std::string& section,
                                 const std::string& key, const std::string& value) {
    std::vector<bool> saved;
    return WriteIniFileValues(path, {{section, key, value}}, saved);
}

IniFileReader::Identity IniFileReader::IdentityOf(const std::string& path) {
    Identity identity;
    struct stat info;
    if (stat(path.c_str(), &info) != 0) return identity;
    identity.exists = true;
    identity.device = info.st_dev;
    identity.inode = info.st_ino;
    identity.size = info.st_size;
    identity.modifiedSeconds = info.st_mtim.tv_sec;
    identity.modifiedNanoseconds = info.st_mtim.tv_nsec;
    identity.changedSeconds = info.st_ctim.tv_sec;
    identity.changedNanoseconds = info.st_ctim.tv_nsec;
    return identity;
}

void IniFileReader::Load(const Identity& identity) {
    m_values.clear();
    m_identity = identity;
    m_loaded = true;
    FileContents contents = ReadWholeFile(m_path);
    if (contents.state != FileContents::State::Text) return;
    for (IniValue& value : ListIniValues(contents.text)) {
        m_values.emplace(LowerKey(value.section, value.key), std::move(value.value));
    }
}

std::optional<std::string> IniFileReader::Read(const std::string& section, const std::string& key) {
    // A missing file is looked for again at each read, like a changed one.
    Identity identity = IdentityOf(m_path);
    if (!m_loaded || !identity.exists || !(identity == m_identity)) Load(identity);
    auto found = m_values.find(LowerKey(section, key));
    if (found == m_values.end()) return std::nullopt;
    return found->second;
}
