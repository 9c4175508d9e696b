// One line on standard error, "<program>: <text>", for what the user must
// hear when there is no window to say it in, and for what the libraries
// underneath report (their warnings, a failed check of the window system):
// one format, whoever writes it.
#pragma once

#include <string>

// The name each line starts with: the command the user knows. Until it is
// set, the name the process was started by.
void SetErrorLineProgram(const std::string& name);

// Writes "<program>: ", the text and a line break to standard error, in one
// write, so that lines of two threads or processes do not mix.
void PrintErrorLine(const std::string& text);
