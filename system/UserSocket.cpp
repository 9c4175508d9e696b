/*
 * Both ends build the same abstract address from a name, one to listen and one to connect.
 * Connecting checks the peer's user before the socket is handed out. Listening cannot, so whoever
 * accepts a connection has to call PeerIsSameUser on it.
 */
#include "system/UserSocket.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstddef>
#include <cstring>

namespace {

bool AbstractAddress(const std::string& name, sockaddr_un& address, socklen_t& length) {
    if (name.empty() || name.size() + 1 > sizeof address.sun_path) return false;
    address = {};
    address.sun_family = AF_UNIX;
    // Abstract: a leading NUL, no file.
    std::memcpy(address.sun_path + 1, name.data(), name.size());
    // Every byte within the length belongs to an abstract name, trailing NULs too, so the length
    // must end with the name's last byte.
    length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + name.size());
    return true;
}

}  // namespace

bool PeerIsSameUser(int fd) {
    struct ucred peer {};
    socklen_t length = sizeof peer;
    // A failed query counts as another user.
    return getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &length) == 0 && peer.uid == getuid();
}

FileDescriptor ListenOnUserSocket(const std::string& name) {
    sockaddr_un address;
    socklen_t length = 0;
    if (!AbstractAddress(name, address, length)) return FileDescriptor();
    FileDescriptor fd(socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
    if (!fd.IsOpen() || bind(fd.Get(), reinterpret_cast<const sockaddr*>(&address), length) != 0 ||
        listen(fd.Get(), 8) != 0) {
        return FileDescriptor();
    }
    return fd;
}

FileDescriptor ConnectToUserSocket(const std::string& name) {
    sockaddr_un address;
    socklen_t length = 0;
    if (!AbstractAddress(name, address, length)) return FileDescriptor();
    FileDescriptor fd(socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
    // A descriptor returned early is closed, so callers need only test whether it is open.
    if (!fd.IsOpen() ||
        connect(fd.Get(), reinterpret_cast<const sockaddr*>(&address), length) != 0 ||
        !PeerIsSameUser(fd.Get())) {
        return FileDescriptor();
    }
    return fd;
}
