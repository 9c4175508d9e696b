// Which display the window side can use, decided from the environment before
// the window system starts.
#pragma once

#include <optional>
#include <string>

#include "system/Translation.h"

// The variables that name a display and GTK's backend; nullopt when unset.
struct DisplayEnvironment {
    std::optional<std::string> display;         // DISPLAY: an X server
    std::optional<std::string> waylandDisplay;  // WAYLAND_DISPLAY: a Wayland compositor
    std::optional<std::string> gdkBackend;      // GDK_BACKEND: the user's choice for GTK
};

// The process's own environment.
DisplayEnvironment CurrentDisplayEnvironment();

// Whether any display is named at all (an empty value names none).
bool HasDisplay(const DisplayEnvironment& environment);

// The GDK_BACKEND the program sets before GTK starts, or nullopt to leave
// GTK's own choice. In a Wayland session with XWayland running and no choice
// of the user's, the program runs on X11: there a window can be placed where
// it was left and the X11 notification area works.
std::optional<std::string> ChosenGdkBackend(const DisplayEnvironment& environment);

// Printed (PrintErrorLine) when a window is needed and there is no display.
inline constexpr char NO_DISPLAY_MESSAGE[] = TRANSLATABLE(
    "no display to show its window on (neither DISPLAY nor WAYLAND_DISPLAY is "
    "set); start it from a desktop session.");
