/*
 * Prints timed marks when the environment asks for them, keeping the wish and the last mark's time
 * in function statics.
 */
#include "system/StartTrace.h"

#include <time.h>

#include <cstdio>
#include <cstdlib>

namespace {

double MonotonicMs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

}  // namespace

bool StartTraceWanted() {
    // Read at the first call only; later changes to the environment have no effect.
    static const bool wanted = [] {
        const char* value = std::getenv("DK_TRACE_START");
        return value && value[0] != '\0';
    }();
    return wanted;
}

void MarkStartStep(const char* step) {
    if (!StartTraceWanted()) return;
    // 0 means no mark yet, so the first one prints +0.000.
    static double previous = 0;
    const double now = MonotonicMs();
    std::fprintf(stderr, "start-trace %.3f +%.3f %s\n", now, previous > 0 ? now - previous : 0.0,
                 step);
    previous = now;
}
