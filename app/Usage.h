// What the program says about itself on the command line: "--help" and
// "--version" are answered at once, before any settings are read and
// without a display.
#pragma once

#include <string>
#include <vector>

// The command the user starts the program with; every line the program
// writes on standard error starts with it.
inline constexpr char PROGRAM_COMMAND[] = "duedatekeeper";

enum class InfoRequest { None, Help, Version };

// What arguments (the words after the program's path) ask for: help for
// "--help" or "-h", the version for "--version"; the first of them wins.
InfoRequest InfoRequestOf(const std::vector<std::string>& arguments);

// The usage: how the program is started, its two run types, "stayopen", and
// where its settings file is (settingsPath: that file's absolute path now).
std::string UsageText(const std::string& settingsPath);

// "duedatekeeper 1.0" and a line break.
std::string VersionText();
