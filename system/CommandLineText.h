// The text GetCommandLineA gives, built without the window system, so that
// the start of the process can read the command line the same way the main
// window does.
#pragma once

#include <string>
#include <vector>

// The executable's absolute path, in double quotes when it holds a blank,
// followed by the arguments, each after a single blank.
std::string JoinCommandLine(const std::string& executable,
                            const std::vector<std::string>& arguments);

// The absolute path of the running executable; empty when it cannot be read.
std::string ProcessExecutablePath();
