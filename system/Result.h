// How an operation that can fail ended: done, or why not. The one shape an
// error takes where it leaves its folder (the store, the cache's flush, the
// recovery file, the atomic file, the lock file).
#pragma once

#include <string>

struct Result {
    bool ok = false;
    std::string error;  // why it failed, for the user ("No space left on device")

    explicit operator bool() const { return ok; }
};
