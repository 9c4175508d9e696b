#include "settings/IniStore.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

#include "settings/IniText.h"

namespace {

std::string ErrorText(int error) {
    return std::generic_category().message(error);
}

// Closes the descriptor when it goes out of scope.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd = -1) : m_fd(fd) {}
    ~FileDescriptor() {
        if (m_fd >= 0) close(m_fd);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;

    int Get() const { return m_fd; }
    bool IsOpen() const { return m_fd >= 0; }
    // Closes now and reports whether the close succeeded.
    bool Close() {
        int fd = m_fd;
        m_fd = -1;
        return close(fd) == 0;
    }

private:
    int m_fd;
};

struct FileContents {
    enum class State { Missing, Text, Unusable } state = State::Missing;
    std::string text;
    mode_t mode = 0600;
    std::string error;
};

FileContents Unusable(std::string error) {
    FileContents contents;
    contents.state = FileContents::State::Unusable;
    contents.error = std::move(error);
    return contents;
}

FileContents ReadWholeFile(const std::string& path) {
    // O_NONBLOCK: a FIFO in the file's place must not hang the program.
    FileDescriptor file(open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
    if (!file.IsOpen()) {
        if (errno == ENOENT) return {};
        return Unusable(ErrorText(errno));
    }
    struct stat info;
    if (fstat(file.Get(), &info) != 0) return Unusable(ErrorText(errno));
    if (!S_ISREG(info.st_mode)) return Unusable("The settings file is not a regular file");

    FileContents contents;
    contents.state = FileContents::State::Text;
    contents.mode = info.st_mode & 07777;
    char buffer[65536];
    for (;;) {
        ssize_t n = read(file.Get(), buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return Unusable(ErrorText(errno));
        if (n == 0) break;
        contents.text.append(buffer, static_cast<size_t>(n));
    }
    if (contents.text.find('\0') != std::string::npos) {
        return Unusable("The settings file is not a text file");
    }
    return contents;
}

bool WriteAll(int fd, const std::string& text) {
    size_t done = 0;
    while (done < text.size()) {
        ssize_t n = write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        if (n == 0) {
            errno = EIO;
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

std::string FolderOf(const std::string& path) {
    size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

// Writes text to a fresh temp file beside path and renames it over path.
IniWriteResult ReplaceFile(const std::string& path, const std::string& text, mode_t mode) {
    // Writers hold the lock, so one fixed temp name is enough; one left behind
    // by a killed writer is removed here.
    std::string tempPath = path + ".tmp";
    if (unlink(tempPath.c_str()) != 0 && errno != ENOENT) return {false, ErrorText(errno)};
    FileDescriptor temp(open(tempPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600));
    if (!temp.IsOpen()) return {false, ErrorText(errno)};

    auto fail = [&](int error) {
        if (temp.IsOpen()) temp.Close();
        unlink(tempPath.c_str());
        return IniWriteResult{false, ErrorText(error)};
    };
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

}  // namespace

std::optional<std::string> ReadIniFileValue(const std::string& path, const std::string& section,
                                            const std::string& key) {
    FileContents contents = ReadWholeFile(path);
    if (contents.state != FileContents::State::Text) return std::nullopt;
    return FindIniValue(contents.text, section, key);
}

IniWriteResult WriteIniFileValue(const std::string& path, const std::string& section,
                                 const std::string& key, const std::string& value) {
    if (!IsStorableValue(value)) return {false, "The value holds a line break or a NUL byte"};
    if (!IsStorableSectionName(section) || !IsStorableKey(key)) {
        return {false, "The section or key name cannot be stored in the settings file"};
    }

    std::string lockPath = path + ".lock";
    FileDescriptor lock(open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600));
    if (!lock.IsOpen()) return {false, ErrorText(errno)};
    while (flock(lock.Get(), LOCK_EX) != 0) {
        if (errno != EINTR) return {false, ErrorText(errno)};
    }

    // Read under the lock: another process may have written since our last look.
    FileContents current = ReadWholeFile(path);
    if (current.state == FileContents::State::Unusable) return {false, current.error};
    std::optional<std::string> updated = SetIniValue(current.text, section, key, value);
    if (!updated) return {false, "The value cannot be stored in the settings file"};
    if (current.state == FileContents::State::Text && *updated == current.text) {
        return {true, {}};
    }
    return ReplaceFile(path, *updated, current.mode);
}
