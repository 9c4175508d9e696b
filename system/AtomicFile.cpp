/*
 * Writes a text to a temp file beside the target, forces it to disk, renames it over the target
 * and then syncs the folder. Each step runs only when the one before it succeeded. From the opened
 * temp file up to the rename, a failure goes through one cleanup that removes the temp file, and
 * errors return as the system's text for errno.
 */
#include "system/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

#include "system/FileDescriptor.h"

namespace {

std::string ErrorText(int error) {
    return std::generic_category().message(error);
}

bool WriteAll(int fd, const std::string& text) {
    size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        // No bytes and no error would repeat forever, so this becomes an error with an errno the
        // caller can report.
        if (n == 0) {
            errno = EIO;
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

std::string FolderOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    // For "/a.ini" the slash is at 0 and the substr below would give an empty path.
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

}  // namespace

std::string AtomicTempPath(const std::string& path) {
    return path + ".tmp";
}

Result ReplaceFileAtomically(const std::string& path, const std::string& text, mode_t mode) {
    const std::string tempPath = AtomicTempPath(path);
    if (unlink(tempPath.c_str()) != 0 && errno != ENOENT) return {false, ErrorText(errno)};
    // O_EXCL: never through a link planted in the temp file's place.
    FileDescriptor temp(open(tempPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600));
    if (!temp.IsOpen()) return {false, ErrorText(errno)};

    // The errno arrives by value, read before Close and unlink can overwrite it.
    auto fail = [&](int error) {
        if (temp.IsOpen()) temp.Close();
        unlink(tempPath.c_str());
        return Result{false, ErrorText(error)};
    };
    // The umask does not touch fchmod, so the file gets exactly mode.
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
