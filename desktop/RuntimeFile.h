// A small file of the program's own that belongs to one working folder and
// lasts as long as the user's session: in the program's folder inside the
// user's runtime folder ($XDG_RUNTIME_DIR, private to the user and emptied
// when the user logs out), named after the working folder's device and inode
// so that every spelling of its path is the same folder.
#pragma once

#include <string>

class RuntimeFile {
public:
    // programFolder: the program's folder in the runtime folder; suffix ends
    // the file's name (".notice"). The file is unusable when the working
    // folder or the runtime folder is.
    RuntimeFile(const std::string& programFolder, const std::string& workingFolder,
                const std::string& suffix);

    // The whole file; empty when it is missing or unusable.
    std::string Read() const;
    // Replaces the file in one step; false when that failed.
    bool Write(const std::string& text) const;

    const std::string& Path() const { return m_path; }

private:
    std::string m_path;
};
