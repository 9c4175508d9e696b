// How an operation that can fail ended: done, or why not. The one shape an
// error takes where it leaves its folder (the store, the cache's flush, the
// recovery file, the atomic file, the lock file).
#pragma once

#include <string>
#include <utility>

struct Result {
    bool ok = false;
    std::string error;  // why it failed, for the user ("No space left on device")

    explicit operator bool() const { return ok; }
};

// The same for an operation that gives a value when it is done.
template <typename T>
struct ResultOf {
    bool ok = false;
    T value{};          // when ok
    std::string error;  // when not: why, for the user

    explicit operator bool() const { return ok; }

    static ResultOf Done(T value) { return {true, std::move(value), {}}; }
    static ResultOf Failed(std::string error) { return {false, T{}, std::move(error)}; }
};
