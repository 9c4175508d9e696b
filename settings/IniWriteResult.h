// How a write of settings ended: every value saved, or why not. The one
// answer the store, the cache's flush and the recovery file give.
#pragma once

#include <string>

struct IniWriteResult {
    bool ok = false;
    std::string error;  // why it failed, for the user ("No space left on device")

    explicit operator bool() const { return ok; }
};
