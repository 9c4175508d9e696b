// Starting another program that lives on by itself: no shell, an argument
// vector, a new session, nothing of ours inherited.
#pragma once

#include <string>
#include <vector>

// The executable a program name stands for, searched along PATH as a shell
// does; a name with a '/' is taken as it is. Empty when none is found.
std::string FindProgramOnPath(const std::string& name);

// Starts arguments[0] (searched along PATH) with the arguments, in a new
// session, with standard input and output on /dev/null and the default signal
// dispositions, and returns at once: the program is nobody's zombie and lives
// on after ours ends. True once exec has succeeded.
bool StartDetachedProcess(const std::vector<std::string>& arguments);
