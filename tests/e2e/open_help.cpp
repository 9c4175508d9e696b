// Opens the help viewer the way the program does, for the end-to-end help test:
//   open_help toc FILE
//   open_help context NUMBER FILE
// Exit code 0 when the viewer was started and nothing is left for this process to
// reap; 1 when the viewer was not started; 2 when a child process is left over.
#include <sys/wait.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/HtmlHelp.h"

int main(int argc, char** argv) {
    std::string command = argc > 1 ? argv[1] : "";
    bool started;
    if (command == "toc" && argc == 3) {
        started = HtmlHelpA(nullptr, argv[2], HH_DISPLAY_TOC, 0);
    } else if (command == "context" && argc == 4) {
        started = HtmlHelpA(nullptr, argv[3], HH_HELP_CONTEXT, std::strtoul(argv[2], nullptr, 10));
    } else {
        std::fprintf(stderr, "usage: open_help toc FILE | open_help context NUMBER FILE\n");
        return 64;
    }
    if (!started) return 1;
    int status;
    if (waitpid(-1, &status, WNOHANG) != -1 || errno != ECHILD) return 2;
    return 0;
}
