// The program's command line: the program path, optionally followed by the
// word "stayopen".
#pragma once

#include <string>

struct CommandLine {
    std::string programPath;
    bool stayOpen = false;
};

// Splits a raw command line. A path that begins with a double quote ends at
// the next one; otherwise it ends at the first space. After it, leading spaces
// are skipped and the rest must be exactly "stayopen" (case-sensitive) to
// keep the window open.
CommandLine ParseCommandLine(const std::string& raw);
