/*
 * Builds the whole line in memory first, then hands it to standard error unbuffered, going on
 * after a signal or a partial write.
 */
#include "system/ErrorLine.h"

#include <errno.h>
#include <unistd.h>

namespace {

std::string& ProgramName() {
    static std::string name = program_invocation_short_name;
    return name;
}

}  // namespace

void SetErrorLineProgram(const std::string& name) {
    ProgramName() = name;
}

void PrintErrorLine(const std::string& text) {
    const std::string line = ProgramName() + ": " + text + "\n";
    size_t done = 0;
    while (done < line.size()) {
        const ssize_t n = write(STDERR_FILENO, line.data() + done, line.size() - done);
        if (n < 0 && errno == EINTR) continue;
        // There is nowhere left to report this, so the rest is dropped.
        if (n <= 0) return;
        done += static_cast<size_t>(n);
    }
}
