// One line on standard error, for what the user must hear when there is no
// window to say it in; every such line starts with the program's name.
#pragma once

#include <string>

inline constexpr char ERROR_LINE_PREFIX[] = "duedatekeeper: ";

// Writes ERROR_LINE_PREFIX, the text and a line break to standard error.
void PrintErrorLine(const std::string& text);
