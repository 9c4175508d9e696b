// The settings file on disk. A read takes values out of the file as it is;
// a write replaces the whole file atomically (temp file beside it, fsync,
// rename, fsync of the folder) while holding an flock on "<file>.lock", and
// reads the file again under that lock so that concurrent writers lose nothing.
// A file that cannot be read, is not text, is not a regular file or is larger
// than kMaxIniFileSize is never overwritten. A settings file that is a
// symbolic link is written through: the file it leads to is replaced in its
// own folder, and the link stays.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "settings/IniWriteResult.h"

// Far above anything the program writes (a few kilobytes for twenty cards);
// a larger file is treated like one that cannot be read, and a write that
// would make the file larger fails.
inline constexpr int64_t kMaxIniFileSize = 16 * 1024 * 1024;

// How long a write waits for the lock that another process holds before it
// fails.
inline constexpr int kIniLockWaitMilliseconds = 3000;

// Called about every 20 ms while a write waits for the lock, so that the
// window side can repaint meanwhile; returning false gives up the wait at
// once (the program is ending). None by default.
using IniLockWaitHook = bool (*)();
void SetIniLockWaitHook(IniLockWaitHook hook);

// The value of key in section, or nothing when the file, the section or the
// key is missing, or when the file cannot be used.
std::optional<std::string> ReadIniFileValue(const std::string& path, const std::string& section,
                                            const std::string& key);

// Why the settings file cannot be used (it is there but cannot be read, is
// not text, not a regular file, too large, or a link that leads nowhere), or
// nothing when it can be used or does not exist yet.
std::optional<std::string> IniFileProblem(const std::string& path);

struct IniWrite {
    std::string section;
    std::string key;
    std::string value;
};

// Sets every key to its value in one replacement of the file, in the order
// given, creating the file (mode 0600), sections and keys as needed. On
// failure the file is left as it was. saved[i] tells whether writes[i] is in
// the file now; a key whose name or value cannot be stored fails alone, every
// other failure fails them all.
IniWriteResult WriteIniFileValues(const std::string& path, const std::vector<IniWrite>& writes,
                                  std::vector<bool>& saved);

// Why a save of a usable settings file would fail now (its folder on a
// read-only mount, the file or its folder protected from writing, no room on
// the disk for the new copy), or nothing when it can be saved as far as can
// be told without writing.
std::optional<std::string> IniFileWriteProblem(const std::string& path);

// Removes the lock file beside the settings file (and a temp file a killed
// writer left) unless a writer holds the lock now; for the program's end, so
// that nothing of the store stays beside the settings file. A writer that
// took the lock on a removed lock file takes it again on the new one.
void RemoveIniLockFile(const std::string& path);

// One key; the same as WriteIniFileValues with a single write.
IniWriteResult WriteIniFileValue(const std::string& path, const std::string& section,
                                 const std::string& key, const std::string& value);

// Reads values from one settings file, parsing it once and again only when
// the file changes (another inode, size or modification time), so that a
// start-up reading every key costs one read of the file.
class IniFileReader {
public:
    explicit IniFileReader(std::string path) : m_path(std::move(path)) {}

    std::optional<std::string> Read(const std::string& section, const std::string& key);
    // Forgets the parsed file, so the next read reads it again.
    void Forget() { m_loaded = false; }

private:
    struct Identity {
        dev_t device = 0;
        ino_t inode = 0;
        off_t size = 0;
        int64_t modifiedSeconds = 0;
        int64_t modifiedNanoseconds = 0;
        int64_t changedSeconds = 0;
        int64_t changedNanoseconds = 0;
        bool exists = false;
        bool operator==(const Identity&) const = default;
    };
    static Identity IdentityOf(const std::string& path);
    void Load(const Identity& identity);

    std::string m_path;
    bool m_loaded = false;
    Identity m_identity;
    // Lower-cased "section\nkey" -> the value that reads back (the first match).
    std::unordered_map<std::string, std::string> m_values;
};
