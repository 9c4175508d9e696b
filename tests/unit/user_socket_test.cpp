// A socket between processes of one user under an abstract name: a
// listener of the same user is reached, one of another user never is, and
// a name is listened on once.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "system/UserSocket.h"

namespace {

std::string UniqueName(const char* what) {
    return std::string("dk-test-") + what + "-" + std::to_string(getpid());
}

TEST(UserSocket, ASameUserListenerIsReachedOnceListening) {
    const std::string name = UniqueName("same");
    EXPECT_FALSE(ConnectToUserSocket(name).IsOpen()) << "nobody listens yet";
    FileDescriptor listener = ListenOnUserSocket(name);
    ASSERT_TRUE(listener.IsOpen());
    EXPECT_FALSE(ListenOnUserSocket(name).IsOpen()) << "a name taken is not taken again";

    FileDescriptor client = ConnectToUserSocket(name);
    ASSERT_TRUE(client.IsOpen());
    FileDescriptor accepted(accept4(listener.Get(), nullptr, nullptr, SOCK_CLOEXEC));
    ASSERT_TRUE(accepted.IsOpen());
    EXPECT_TRUE(PeerIsSameUser(accepted.Get()));

    const std::string tooLong(200, 'x');
    EXPECT_FALSE(ListenOnUserSocket(tooLong).IsOpen());
    EXPECT_FALSE(ListenOnUserSocket("").IsOpen());
}

TEST(UserSocket, AnotherUsersListenerUnderTheNameIsNeverTalkedTo) {
    if (geteuid() != 0) GTEST_SKIP() << "needs root to run a listener as another user";
    const std::string name = UniqueName("foreign");
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Another user takes the name first.
        if (setgid(65534) != 0 || setuid(65534) != 0) _exit(2);
        FileDescriptor listener = ListenOnUserSocket(name);
        (void)!write(ready[1], listener.IsOpen() ? "y" : "n", 1);
        pause();
        _exit(0);
    }
    close(ready[1]);
    char answer = 0;
    ASSERT_EQ(read(ready[0], &answer, 1), 1);
    close(ready[0]);
    EXPECT_EQ(answer, 'y');
    EXPECT_FALSE(ConnectToUserSocket(name).IsOpen());
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
}

}  // namespace
