// Takes the one-copy guard of a settings file the way the program's start
// does, for tests that need several processes:
//   copy_guard_tool PATH hold    claims, prints "claimed", "held" or
//                                "unavailable: WHY"; when claimed, holds the
//                                guard until SIGTERM, then lets it go as the
//                                program's end does; takes back a lock file
//                                removed or replaced meanwhile
//   copy_guard_tool PATH exec    claims, hands the guard on and replaces
//                                itself with "copy_guard_tool PATH hold"
#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "app/CopyGuard.h"

namespace {

volatile sig_atomic_t g_ended = 0;

void OnTerm(int) {
    g_ended = 1;
}

const char* OutcomeText(const CopyGuardClaim& claim) {
    switch (claim.outcome) {
        case CopyGuardOutcome::Claimed:
            return "claimed";
        case CopyGuardOutcome::HeldElsewhere:
            return "held";
        case CopyGuardOutcome::Told:
            return "told";
        case CopyGuardOutcome::Unavailable:
            return "unavailable";
    }
    return "?";
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3 || (std::strcmp(argv[2], "hold") != 0 && std::strcmp(argv[2], "exec") != 0)) {
        std::fprintf(stderr, "usage: %s PATH hold|exec\n", argv[0]);
        return 2;
    }
    signal(SIGTERM, &OnTerm);
    const CopyGuardClaim claim = ClaimCopyGuard(argv[1]);
    if (std::strcmp(argv[2], "exec") == 0 && claim.outcome == CopyGuardOutcome::Claimed) {
        HandGuardToNextProgram();
        char hold[] = "hold";
        char* const args[] = {argv[0], argv[1], hold, nullptr};
        execv(argv[0], args);
        return 1;
    }
    std::printf("%s%s%s\n", OutcomeText(claim), claim.problem.empty() ? "" : ": ",
                claim.problem.c_str());
    std::fflush(stdout);
    if (claim.outcome != CopyGuardOutcome::Claimed) return 0;
    // As the program does, every second (more often here, for quick tests).
    while (!g_ended) {
        KeepCopyGuard();
        usleep(100 * 1000);
    }
    ReleaseCopyGuard();
    return 0;
}
