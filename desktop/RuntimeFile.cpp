#include "desktop/RuntimeFile.h"

#include <fcntl.h>
#include <glib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "system/PrivateFolder.h"

namespace {

// The text may come from a file another program wrote: read no more than a
// notice's worth.
constexpr size_t kMaxRead = 64 * 1024;

}  // namespace

RuntimeFile::RuntimeFile(const std::string& programFolder, const std::string& workingFolder,
                         const std::string& suffix) {
    struct stat info {};
    if (stat(workingFolder.c_str(), &info) != 0) return;
    const std::string folder = PrivateSubfolder(g_get_user_runtime_dir(), programFolder);
    if (folder.empty()) return;
    m_path = folder + "/folder-" + std::to_string(info.st_dev) + "-" + std::to_string(info.st_ino) +
             suffix;
}

std::string RuntimeFile::Read() const {
    if (m_path.empty()) return {};
    const int fd = open(m_path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) return {};
    std::string text;
    char buffer[4096];
    ssize_t got;
    while (text.size() < kMaxRead && (got = read(fd, buffer, sizeof buffer)) > 0) {
        text.append(buffer, static_cast<size_t>(got));
    }
    close(fd);
    return text;
}

bool RuntimeFile::Write(const std::string& text) const {
    if (m_path.empty()) return false;
    // The runtime folder is private to the user: a fixed temporary name is
    // safe, and a reader never sees half a file.
    const std::string temporary = m_path + ".new";
    const int fd =
        open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) return false;
    const bool written = write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    if (close(fd) != 0 || !written || rename(temporary.c_str(), m_path.c_str()) != 0) {
        unlink(temporary.c_str());
        return false;
    }
    return true;
}
