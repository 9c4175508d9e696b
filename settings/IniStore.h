// The settings file on disk. A read takes one value out of the file as it is;
// a write replaces the whole file atomically (temp file beside it, fsync,
// rename, fsync of the folder) while holding an flock on "<path>.lock", and
// reads the file again under that lock so that concurrent writers lose nothing.
// A file that cannot be read or is not text is never overwritten.
#pragma once

#include <optional>
#include <string>

// The value of key in section, or nothing when the file, the section or the
// key is missing, or when the file cannot be read or is not a text file.
std::optional<std::string> ReadIniFileValue(const std::string& path, const std::string& section,
                                            const std::string& key);

struct IniWriteResult {
    bool ok = false;
    std::string error;  // why it failed, for the user
};

// Sets key in section to value, creating the file (mode 0600), the section and
// the key as needed; on failure the file is left as it was.
IniWriteResult WriteIniFileValue(const std::string& path, const std::string& section,
                                 const std::string& key, const std::string& value);
