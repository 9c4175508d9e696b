/*
 * Settles the file's path once, in the constructor, and checks the program's folder again at every
 * read and write. An empty path marks the object unusable, and both calls then stop before they
 * touch the disk.
 */
#include "system/RuntimeFile.h"

#include "system/AtomicFile.h"
#include "system/FileIdentity.h"
#include "system/UserFolders.h"
#include "system/WholeFile.h"

namespace {

// The text may come from a file another program wrote: read no more than a
// notice's worth.
constexpr size_t kMaxRead = 64 * 1024;

}  // namespace

RuntimeFile::RuntimeFile(const std::string& programFolder, const std::string& ownerFile,
                         const std::string& suffix)
    : m_programFolder(programFolder) {
    const std::string runtime = UserFolderBase(UserFolder::Runtime);
    if (runtime.empty() || programFolder.empty()) return;
    m_path = runtime + "/" + programFolder + "/settings-" + FileKey(ownerFile) + suffix;
}

std::string RuntimeFile::Read() const {
    if (m_path.empty() ||
        ProgramFolder(UserFolder::Runtime, m_programFolder, FolderUse::Existing).empty()) {
        return {};
    }
    // A link in the file's place, a NUL byte or more than 64 KiB makes the result empty too.
    const WholeFile file = ReadWholeFile(m_path, {kMaxRead, false, true});
    return file.state == WholeFile::State::Read ? file.text : std::string();
}

bool RuntimeFile::Write(const std::string& text) const {
    // Unlike Read, this makes the program's folder when it is missing.
    if (m_path.empty() ||
        ProgramFolder(UserFolder::Runtime, m_programFolder, FolderUse::Made).empty()) {
        return false;
    }
    return ReplaceFileAtomically(m_path, text, 0600).ok;
}
