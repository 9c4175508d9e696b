// Temporary folders and whole-file reads and writes for the tests that work
// on real files.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <system_error>

// An empty folder of the test's own, removed with everything in it (also
// after a test took its permissions away).
class TempFolder {
public:
    TempFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "dk-test-XXXXXX").string();
        m_path = mkdtemp(pattern.data()) ? pattern : "";
    }
    ~TempFolder() {
        if (m_path.empty()) return;
        std::error_code ignored;
        std::filesystem::permissions(m_path, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ignored);
        std::filesystem::remove_all(m_path, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    std::string File(const std::string& name) const { return m_path + "/" + name; }
    // Empty when the folder could not be made.
    const std::string& Path() const { return m_path; }

private:
    std::string m_path;
};

// A fresh TempFolder as the working folder while this object lives.
class TempWorkingFolder {
public:
    TempWorkingFolder() : m_saved(std::filesystem::current_path()) {
        if (!m_folder.Path().empty()) std::filesystem::current_path(m_folder.Path());
    }
    ~TempWorkingFolder() { std::filesystem::current_path(m_saved); }
    TempWorkingFolder(const TempWorkingFolder&) = delete;
    TempWorkingFolder& operator=(const TempWorkingFolder&) = delete;

    // Empty when the folder could not be made (the working folder is then
    // left as it was).
    const std::string& Path() const { return m_folder.Path(); }

private:
    std::filesystem::path m_saved;
    TempFolder m_folder;
};

inline std::optional<std::string> ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

inline void WriteBytes(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}
