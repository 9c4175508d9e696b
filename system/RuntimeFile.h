// A small file of the program's own that belongs to one file of the user's
// (the settings file) and lasts as long as the user's session: in the
// program's folder inside the user's runtime folder (see UserFolders.h),
// named after the file's key (see FileIdentity.h), so that every path that
// reaches the file (another folder that links to it, another spelling)
// finds the same runtime file.
#pragma once

#include <string>

class RuntimeFile {
public:
    // programFolder: the program's folder in the runtime folder; ownerFile:
    // the file this one belongs to; suffix ends the file's name (".notice").
    // The file is unusable when the runtime folder is.
    RuntimeFile(const std::string& programFolder, const std::string& ownerFile,
                const std::string& suffix);

    // The whole file; empty when it is missing or unusable.
    std::string Read() const;
    // Replaces the file in one step; false when that failed.
    bool Write(const std::string& text) const;

    const std::string& Path() const { return m_path; }

private:
    std::string m_programFolder;
    std::string m_path;
};
