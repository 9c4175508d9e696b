#include "desktop/SingleInstance.h"

#include <fcntl.h>
#include <glib-unix.h>
#include <glib.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <thread>

namespace {

// How long a second start waits for the running copy: it may itself still
// be starting, on a loaded machine.
constexpr auto kAnswerWait = std::chrono::seconds(10);

struct Listener {
    int lockFd = -1;
    int socketFd = -1;
    std::function<void()> onAnotherStart;
};

// Lives as long as the process: the lock must be held to the end.
Listener g_listener;

bool SameUser(int fd) {
    struct ucred peer {};
    socklen_t length = sizeof peer;
    return getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &length) == 0 && peer.uid == getuid();
}

// The folder where the lock and the socket live: the user's runtime folder
// (private to the user), with a folder of the program's own in it.
std::string InstanceFolder() {
    const std::string folder = std::string(g_get_user_runtime_dir()) + "/duedatekeeper";
    if (mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) return {};
    struct stat info {};
    if (lstat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != getuid() ||
        (info.st_mode & 0077) != 0) {
        return {};
    }
    return folder;
}

bool FillAddress(const std::string& path, sockaddr_un& address) {
    if (path.size() >= sizeof address.sun_path) return false;
    address = {};
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    return true;
}

gboolean OnConnection(gint fd, GIOCondition, gpointer) {
    const int client = accept4(fd, nullptr, nullptr, SOCK_CLOEXEC);
    if (client < 0) return G_SOURCE_CONTINUE;
    const bool trusted = SameUser(client);
    if (trusted && g_listener.onAnotherStart) g_listener.onAnotherStart();
    // The answer lets the new start end once the window is up.
    if (trusted) (void)!write(client, "ok\n", 3);
    close(client);
    return G_SOURCE_CONTINUE;
}

void Listen(const std::string& socketPath) {
    sockaddr_un address;
    if (!FillAddress(socketPath, address)) return;
    // A socket left by a copy that died is in the way; the lock says no copy
    // uses it any more.
    unlink(socketPath.c_str());
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0) return;
    if (bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
        listen(fd, 8) != 0) {
        close(fd);
        return;
    }
    g_listener.socketFd = fd;
    g_unix_fd_add(fd, G_IO_IN, &OnConnection, nullptr);
}

// Tells the running copy of this start and waits for its answer.
void TellRunningCopy(const std::string& socketPath) {
    sockaddr_un address;
    if (!FillAddress(socketPath, address)) return;
    const auto deadline = std::chrono::steady_clock::now() + kAnswerWait;
    while (std::chrono::steady_clock::now() < deadline) {
        const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (fd < 0) return;
        if (connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0) {
            if (SameUser(fd)) {
                pollfd answer{fd, POLLIN, 0};
                const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                    deadline - std::chrono::steady_clock::now());
                char reply[4];
                if (poll(&answer, 1, static_cast<int>(std::max<long>(left.count(), 1))) > 0) {
                    (void)!read(fd, reply, sizeof reply);
                }
            }
            close(fd);
            return;
        }
        close(fd);
        // The running copy has the lock but is not listening yet.
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
}

}  // namespace

bool ClaimFolderForThisCopy(const std::string& folder, std::function<void()> onAnotherStart) {
    struct stat info {};
    if (stat(folder.c_str(), &info) != 0) return true;
    const std::string instances = InstanceFolder();
    if (instances.empty()) return true;
    // Named by device and inode: every spelling of the folder's path is the
    // same folder.
    const std::string base =
        instances + "/folder-" + std::to_string(info.st_dev) + "-" + std::to_string(info.st_ino);
    const int lockFd =
        open((base + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (lockFd < 0) return true;
    if (flock(lockFd, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        close(lockFd);
        if (error != EWOULDBLOCK) return true;
        TellRunningCopy(base + ".socket");
        return false;
    }
    g_listener.lockFd = lockFd;
    g_listener.onAnotherStart = std::move(onAnotherStart);
    Listen(base + ".socket");
    return true;
}
