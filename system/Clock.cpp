/*
 * Reads the system's wall clock as a 64-bit count.
 */
#include "system/Clock.h"

#include <ctime>

int64_t CurrentTime() {
    return static_cast<int64_t>(std::time(nullptr));
}
