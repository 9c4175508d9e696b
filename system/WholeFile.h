// A whole small file read in one way: never hanging on a FIFO or a device in
// the file's place, never reading without bound, and telling a file that is
// missing from one that is there but cannot be used, and why.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <string>

struct WholeFileRules {
    size_t maxSize = 0;       // a larger file is TooLarge
    bool followLinks = true;  // false: a link in the file's place is IsLink
    bool textOnly = true;     // a NUL byte makes it NotText
};

struct WholeFile {
    enum class State {
        Missing,  // no file (and no link) there
        Read,     // text holds the whole file
        Unusable  // there, but not to be used: problem says why
    };
    enum class Problem {
        None,
        SystemError,   // error holds errno
        DanglingLink,  // a link to nothing
        IsLink,        // a link where links are not followed
        NotRegular,    // a folder, a FIFO, a device
        TooLarge,
        NotText,
    };
    State state = State::Missing;
    std::string text;
    mode_t mode = 0;  // the file's permission bits, when Read
    Problem problem = Problem::None;
    int error = 0;
};

WholeFile ReadWholeFile(const std::string& path, const WholeFileRules& rules);
