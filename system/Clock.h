// The one place where the program reads the clock. Everything else takes the
// current time as an argument, so it can be run for any moment.
#pragma once

#include <cstdint>

// Seconds since 1970-01-01 00:00:00 UTC.
int64_t CurrentTime();
