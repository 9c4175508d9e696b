/*
 * Joins an executable's path and its arguments into one text, and finds the running program's own
 * path through the link that /proc keeps.
 */
#include "system/CommandLineText.h"

#include <filesystem>
#include <system_error>

std::string JoinCommandLine(const std::string& executable,
                            const std::vector<std::string>& arguments) {
    std::string text =
        executable.find(' ') != std::string::npos ? "\"" + executable + "\"" : executable;
    for (const std::string& argument : arguments) text += " " + argument;
    return text;
}

std::string ProcessExecutablePath() {
    std::error_code error;
    // With the error argument, an unreadable link is reported here instead of thrown.
    const std::filesystem::path path = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::string() : path.string();
}
