#include "desktop/SingleInstance.h"

#include <glib-unix.h>
#include <glib.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include "system/StartupId.h"
#include "system/UserSocket.h"

namespace {

// Lives as long as the process.
std::function<bool(const std::string&)> g_onAnotherStart;
int g_listener = -1;
guint g_source = 0;

// How long a later start may take to send its startup id once connected.
constexpr int kLineWaitMs = 250;
constexpr size_t kLongestLine = 512;

// The later start's first line, without its line end; what came by then
// when it sends no line end in time.
std::string FirstLine(int client) {
    std::string line;
    char chunk[128];
    while (line.size() < kLongestLine && line.find('\n') == std::string::npos) {
        pollfd ready{client, POLLIN, 0};
        if (poll(&ready, 1, kLineWaitMs) <= 0) break;
        const ssize_t got = read(client, chunk, sizeof chunk);
        if (got <= 0) break;
        line.append(chunk, static_cast<size_t>(got));
    }
    return line.substr(0, line.find('\n'));
}

gboolean OnConnection(gint fd, GIOCondition, gpointer) {
    const int client = accept4(fd, nullptr, nullptr, SOCK_CLOEXEC);
    if (client < 0) return G_SOURCE_CONTINUE;
    // Anyone on the machine may reach an abstract name: only the user counts.
    const bool trusted = PeerIsSameUser(client);
    // The answer lets the new start end once the window is up; a copy that
    // is ending gives none, and the start waits for its end.
    if (trusted && g_onAnotherStart && g_onAnotherStart(UsableStartupId(FirstLine(client))))
        (void)!write(client, "ok\n", 3);
    close(client);
    return G_SOURCE_CONTINUE;
}

}  // namespace

bool ListenForLaterStarts(const std::string& name,
                          std::function<bool(const std::string& startupId)> onAnotherStart) {
    const int fd = ListenOnUserSocket(name).Release();
    if (fd < 0) return false;
    g_onAnotherStart = std::move(onAnotherStart);
    g_listener = fd;
    g_source = g_unix_fd_add(fd, G_IO_IN, &OnConnection, nullptr);
    return true;
}

void KeepNameEverySecond(std::function<void()> keep) {
    auto* kept = new std::function<void()>(std::move(keep));  // lives with the process
    g_timeout_add_seconds(
        1,
        [](gpointer data) -> gboolean {
            (*static_cast<std::function<void()>*>(data))();
            return G_SOURCE_CONTINUE;
        },
        kept);
}

void StopListeningForLaterStarts() {
    if (g_source) g_source_remove(g_source);
    if (g_listener >= 0) close(g_listener);  // waiting starts see the listener gone
    g_source = 0;
    g_listener = -1;
}
