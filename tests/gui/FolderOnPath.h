// A folder of the test's own in the working folder, put on PATH while the
// object lives, so that a test chooses which helper programs are found.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <string>
#include <system_error>

class FolderOnPath {
public:
    enum class Rest { Kept, Dropped };  // the PATH the folder is put in front of

    FolderOnPath(const std::string& name, Rest rest)
        : m_folder(std::filesystem::current_path() / name) {
        std::filesystem::create_directories(m_folder);
        const char* path = getenv("PATH");
        m_oldPath = path ? path : "";
        const std::string newPath =
            rest == Rest::Kept ? m_folder.string() + ":" + m_oldPath : m_folder.string();
        setenv("PATH", newPath.c_str(), 1);
    }
    ~FolderOnPath() {
        setenv("PATH", m_oldPath.c_str(), 1);
        std::error_code ignored;
        std::filesystem::remove_all(m_folder, ignored);
    }
    FolderOnPath(const FolderOnPath&) = delete;
    FolderOnPath& operator=(const FolderOnPath&) = delete;

    const std::filesystem::path& Folder() const { return m_folder; }

private:
    std::filesystem::path m_folder;
    std::string m_oldPath;
};
