/*
 * Checks two decisions drawn from the same three environment values: whether there is a display at
 * all, and which GDK backend to choose, if any.
 */
#include <gtest/gtest.h>

#include "rules/DisplayChoice.h"

namespace {

using Value = std::optional<std::string>;

// An empty optional is a variable that is not set, and "" one that is set but empty; the rows
// expect both to count the same.
struct DisplayCase {
    const char* what;
    Value display;
    Value waylandDisplay;
    Value gdkBackend;
    bool hasDisplay;
    Value chosenBackend;
};

TEST(DisplayChoiceTest, FindsADisplayAndPrefersXWaylandUnlessTheUserChose) {
    // "x11" is chosen only when both displays are named and the backend is unset or empty. No
    // value means no choice is made, so the user's own backend stands.
    const DisplayCase cases[] = {
        {"nothing set", {}, {}, {}, false, {}},
        {"both empty", "", "", {}, false, {}},
        {"X11 session", ":0", {}, {}, true, {}},
        {"Wayland only", {}, "wayland-0", {}, true, {}},
        {"Wayland with XWayland", ":0", "wayland-0", {}, true, "x11"},
        {"Wayland with XWayland, empty backend", ":0", "wayland-0", "", true, "x11"},
        {"user chose Wayland", ":0", "wayland-0", "wayland", true, {}},
        {"user chose X11", ":0", "wayland-0", "x11", true, {}},
        {"user's list", ":0", "wayland-0", "wayland,x11", true, {}},
        {"empty DISPLAY in Wayland", "", "wayland-0", {}, true, {}},
        {"empty WAYLAND_DISPLAY", ":0", "", {}, true, {}},
        {"backend but no display", {}, {}, "x11", false, {}},
    };
    for (const DisplayCase& c : cases) {
        const DisplayEnvironment environment{c.display, c.waylandDisplay, c.gdkBackend};
        EXPECT_EQ(HasDisplay(environment), c.hasDisplay) << c.what;
        EXPECT_EQ(ChosenGdkBackend(environment), c.chosenBackend) << c.what;
    }
}

}  // namespace
