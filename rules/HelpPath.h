// Where the help file lies: beside the program.
#pragma once

#include <string>

// The program path with its file name replaced by "Duedatekeeper.chm". The
// folder ends at the last backslash after the last slash, or else at the last
// slash; a path with neither is a bare file name in the current folder, which
// gives "Duedatekeeper.chm" alone. Empty when the result would not fit into
// HELP_PATH_SIZE bytes with its terminating zero: a shortened path would name
// another file.
std::string BuildHelpPath(const std::string& programPath);
