/*
 * Opens the file, checks it through the open descriptor, then reads to its end. Each failure
 * becomes a state and a problem, and no partly read text is returned with one.
 */
#include "system/WholeFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "system/FileDescriptor.h"
#include "system/FileIdentity.h"

namespace {

WholeFile Unusable(WholeFile::Problem problem, int error = 0) {
    WholeFile file;
    file.state = WholeFile::State::Unusable;
    file.problem = problem;
    file.error = error;
    return file;
}

}  // namespace

WholeFile ReadWholeFile(const std::string& path, const WholeFileRules& rules) {
    // O_NONBLOCK: a FIFO in the file's place must not hang the program.
    const int flags =
        O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY | (rules.followLinks ? 0 : O_NOFOLLOW);
    FileDescriptor file(open(path.c_str(), flags));
    if (!file.IsOpen()) {
        // Saved before later calls can change errno.
        const int error = errno;
        if (error == ENOENT) {
            // Following a link to nothing also ends in ENOENT, so the path itself is looked at to
            // tell the two apart.
            if (rules.followLinks && IsSymbolicLink(path)) {
                return Unusable(WholeFile::Problem::DanglingLink);
            }
            return {};
        }
        if (error == ELOOP && !rules.followLinks) return Unusable(WholeFile::Problem::IsLink);
        return Unusable(WholeFile::Problem::SystemError, error);
    }
    struct stat info {};
    // fstat describes the file that was opened, even if another has taken its path since.
    if (fstat(file.Get(), &info) != 0) return Unusable(WholeFile::Problem::SystemError, errno);
    if (!S_ISREG(info.st_mode)) return Unusable(WholeFile::Problem::NotRegular);
    // A file of exactly maxSize bytes is still read.
    if (static_cast<size_t>(info.st_size) > rules.maxSize) {
        return Unusable(WholeFile::Problem::TooLarge);
    }

    WholeFile whole;
    whole.state = WholeFile::State::Read;
    whole.mode = info.st_mode & 07777;
    whole.text.reserve(static_cast<size_t>(info.st_size));
    char buffer[65536];
    for (;;) {
        const ssize_t n = read(file.Get(), buffer, sizeof buffer);
        // A signal came before any data; nothing is lost by trying again.
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return Unusable(WholeFile::Problem::SystemError, errno);
        if (n == 0) break;
        // The text can pass maxSize by one buffer at most before the check below stops it.
        whole.text.append(buffer, static_cast<size_t>(n));
        // The file may grow while it is read.
        if (whole.text.size() > rules.maxSize) return Unusable(WholeFile::Problem::TooLarge);
    }
    if (rules.textOnly && whole.text.find('\0') != std::string::npos) {
        return Unusable(WholeFile::Problem::NotText);
    }
    return whole;
}
