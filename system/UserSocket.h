// A socket between processes of one user, under an abstract Unix name: no
// file, gone with the socket. Anyone on the machine may connect to an
// abstract name, or take one first, so each side counts the other only when
// it runs as the same user.
#pragma once

#include <string>

#include "system/FileDescriptor.h"

// Whether the process at the other end of the connected socket fd runs as
// this process's user.
bool PeerIsSameUser(int fd);

// A listening socket (non-blocking) under name, without its leading NUL;
// closed when the name is not usable or is taken.
FileDescriptor ListenOnUserSocket(const std::string& name);

// A connection to the socket listening under name; closed when none
// listens, or when its listener is another user's.
FileDescriptor ConnectToUserSocket(const std::string& name);
