/*
 * Reads three environment variables into one value, and the decisions then work on that value
 * alone. Unset and empty stay apart in it, yet IsNamed counts both as naming nothing.
 */
#include "rules/DisplayChoice.h"

#include <cstdlib>

namespace {

// Copies the text, because the pointer getenv returns may not survive a later change of the
// environment.
std::optional<std::string> Variable(const char* name) {
    const char* value = std::getenv(name);
    if (!value) return std::nullopt;
    return std::string(value);
}

bool IsNamed(const std::optional<std::string>& value) {
    return value && !value->empty();
}

}  // namespace

DisplayEnvironment CurrentDisplayEnvironment() {
    return {Variable("DISPLAY"), Variable("WAYLAND_DISPLAY"), Variable("GDK_BACKEND")};
}

bool HasDisplay(const DisplayEnvironment& environment) {
    return IsNamed(environment.display) || IsNamed(environment.waylandDisplay);
}

std::optional<std::string> ChosenGdkBackend(const DisplayEnvironment& environment) {
    // An empty GDK_BACKEND is no choice: GTK would find no backend in it.
    if (IsNamed(environment.gdkBackend)) return std::nullopt;
    if (IsNamed(environment.waylandDisplay) && IsNamed(environment.display)) return "x11";
    return std::nullopt;
}
