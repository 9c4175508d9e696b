#include "settings/IniStore.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <thread>

#include "settings/AsciiCase.h"
#include "settings/IniText.h"
#include "system/AtomicFile.h"
#include "system/FileDescriptor.h"
#include "system/FileIdentity.h"
#include "system/LockFile.h"
#include "system/Translation.h"
#include "system/WholeFile.h"

namespace {

IniLockWaitHook g_lockWaitHook = nullptr;

std::string ErrorText(int error) {
    return std::generic_category().message(error);
}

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

const char kDanglingLink[] =
    TRANSLATABLE("The settings file is a link to a file that does not exist");

std::string TooLargeText() {
    return FillPlaceholders(Tr("The settings file is larger than %1 MiB"),
                            {std::to_string(kMaxIniFileSize / (1024 * 1024))});
}

FileContents ReadSettingsFile(const std::string& path) {
    const WholeFile file = ReadWholeFile(path, {static_cast<size_t>(kMaxIniFileSize)});
    switch (file.state) {
        case WholeFile::State::Missing:
            return {};
        case WholeFile::State::Read: {
            FileContents contents;
            contents.state = FileContents::State::Text;
            contents.text = file.text;
            contents.mode = file.mode;
            return contents;
        }
        case WholeFile::State::Unusable:
            break;
    }
    switch (file.problem) {
        case WholeFile::Problem::DanglingLink:
            return Unusable(Tr(kDanglingLink));
        case WholeFile::Problem::NotRegular:
            return Unusable(Tr("The settings file is not a regular file"));
        case WholeFile::Problem::TooLarge:
            return Unusable(TooLargeText());
        case WholeFile::Problem::NotText:
            return Unusable(Tr("The settings file is not a text file"));
        default:
            return Unusable(ErrorText(file.error));
    }
}

std::string FolderOf(const std::string& path) {
    size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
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
        return {false, errno == ENOENT ? Tr(kDanglingLink) : ErrorText(errno)};
    }
    target = resolved;
    return {true, {}};
}

// Opens (creating it when needed) and takes the lock beside the file,
// waiting at most kIniLockWaitMilliseconds for another process to let it
// go, so that a lock held for ever cannot hang the program.
IniWriteResult LockBeside(const std::string& lockPath, FileDescriptor& lock) {
    using Clock = std::chrono::steady_clock;
    const Clock::time_point deadline =
        Clock::now() + std::chrono::milliseconds(kIniLockWaitMilliseconds);
    bool keepWaiting = true;
    LockRules rules;
    rules.waitMore = [&] {
        keepWaiting = !g_lockWaitHook || g_lockWaitHook();
        if (!keepWaiting || Clock::now() >= deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        return true;
    };
    LockAttempt attempt = TakeLockFile(lockPath, rules);
    switch (attempt.outcome) {
        case LockAttempt::Outcome::Taken:
            lock = std::move(attempt.file);
            return {true, {}};
        case LockAttempt::Outcome::Failed:
            return {false, ErrorText(attempt.error)};
        case LockAttempt::Outcome::Held:
            break;
    }
    std::error_code ignored;
    const std::string shown =
        std::filesystem::absolute(lockPath, ignored).lexically_normal().string();
    if (!keepWaiting) {
        return {false, FillPlaceholders(Tr("Another program holds the lock file %1"), {shown})};
    }
    return {false,
            FillPlaceholders(Tr("Another program holds the lock file %1 and kept it for %2 s"),
                             {shown, std::to_string(kIniLockWaitMilliseconds / 1000)})};
}

// A temp file of ours that a killed writer left; only a writer holding the
// lock may remove it.
void RemoveStaleTemp(const std::string& target) {
    const std::string tempPath = AtomicTempPath(target);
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
    if ((info.st_mode & S_IWUSR) == 0) return Tr("The settings file is write-protected");
    if (info.st_uid != geteuid()) {
        return FillPlaceholders(Tr("The settings file belongs to another user (%1)"),
                                {std::to_string(info.st_uid)});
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
    FileContents contents = ReadSettingsFile(path);
    if (contents.state != FileContents::State::Text) return std::nullopt;
    return FindIniValue(contents.text, section, key);
}

std::optional<std::string> IniFileProblem(const std::string& path) {
    FileContents contents = ReadSettingsFile(path);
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
            refused = {false, Tr("The value holds a line break or a NUL byte")};
        } else if (!IsStorableSectionName(write.section) || !IsStorableKey(write.key)) {
            refused = {false, Tr("The section or key name cannot be stored in the settings file")};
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
        return {false, Tr("The settings file is not a regular file")};
    }
    FileDescriptor lock;
    IniWriteResult locked = LockBeside(target + ".lock", lock);
    if (!locked.ok) return locked;
    RemoveStaleTemp(target);

    // Read under the lock: another process may have written since our last look.
    FileContents current = ReadSettingsFile(target);
    if (current.state == FileContents::State::Unusable) return {false, current.error};
    std::string updated = current.text;
    for (const IniWrite* write : storable) {
        std::optional<std::string> next =
            SetIniValue(updated, write->section, write->key, write->value);
        if (!next) return {false, Tr("The value cannot be stored in the settings file")};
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
        return {false, FillPlaceholders(Tr("The settings file would be larger than %1 MiB"),
                                        {std::to_string(kMaxIniFileSize / (1024 * 1024))})};
    }

    // A file its owner protected from writing stays as it is, even though the
    // folder would let a rename replace it.
    if (current.state == FileContents::State::Text) {
        if (std::optional<std::string> protection = WriteProtection(target)) {
            return {false, *protection};
        }
    }
    IniWriteResult replaced = ReplaceFileAtomically(target, updated, current.mode);
    if (!replaced.ok) return replaced;
    return markSaved();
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
    // A writer of another program that holds it keeps it.
    RemoveUnheldLockFile(target + ".lock", [&] { RemoveStaleTemp(target); });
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
    FileContents contents = ReadSettingsFile(m_path);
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
