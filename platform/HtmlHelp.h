// The help viewer: opens a compiled help file (.chm) in xchm, at its
// table of contents or at a context topic, in a process of its own.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "system/Translation.h"

// Commands, numbered as HTML Help numbers them.
inline constexpr unsigned HH_DISPLAY_TOC = 0x0001;
inline constexpr unsigned HH_HELP_CONTEXT = 0x000F;

// What the user is told when the help viewer is not installed.
inline constexpr char HELP_VIEWER_MISSING_TEXT[] = TRANSLATABLE(
    "The help cannot be shown because no help viewer is installed.\n"
    "Install the package \"xchm\" (on Debian or Ubuntu: sudo apt install xchm), "
    "then press Help again.");

// Starts the help viewer on the help file `path` and returns at once; the viewer
// lives on after the program ends. HH_DISPLAY_TOC opens the table of contents
// (data is ignored), HH_HELP_CONTEXT the topic with context number `data`. The
// owner window is ignored: the viewer is a window of its own. Returns true when
// the viewer was started. When the viewer is not installed, a message box
// (HELP_VIEWER_MISSING_TEXT) over the active window says which package to
// install, rather than nothing happening.
bool HtmlHelpA(void* owner, const char* path, unsigned command, uintptr_t data);

// The viewer's argument vector for a command, program name first; empty for a
// command the viewer does not know. `path` is taken as it is given; HtmlHelpA
// makes it absolute first.
std::vector<std::string> HelpViewerArguments(const std::string& path, unsigned command,
                                             uintptr_t data);

// The help file F1 opens in a dialog, at the dialog's help topic (see
// DialogTemplate::helpContext); empty until the program names it, and F1
// then does nothing.
void SetDialogHelpFile(const std::string& path);
const std::string& DialogHelpFile();
