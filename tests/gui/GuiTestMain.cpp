// The GUI tests run inside the program's own window-system runtime, in a
// fresh working folder of their own (the settings file lives there).
#include <gtest/gtest.h>
#include <unistd.h>
#include <wx/app.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/WinApp.h"

namespace {

void FailOnAssert(const wxString& file, int line, const wxString& function,
                  const wxString& condition, const wxString& message) {
    ADD_FAILURE_AT(file.utf8_str(), line)
        << "wxWidgets assertion in " << function.utf8_string() << ": " << condition.utf8_string()
        << " " << message.utf8_string();
}

}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    if (GTEST_FLAG_GET(list_tests)) return RUN_ALL_TESTS();

    std::string folder = (std::filesystem::temp_directory_path() / "dk-gui-XXXXXX").string();
    if (!mkdtemp(folder.data()) || chdir(folder.c_str()) != 0) {
        std::perror("gui_tests: working folder");
        return 1;
    }

    // A runtime folder of the tests' own, private as a session's is: the
    // program keeps the last notice there.
    std::string runtimeFolder =
        (std::filesystem::temp_directory_path() / "dk-gui-runtime-XXXXXX").string();
    if (!mkdtemp(runtimeFolder.data())) {
        std::perror("gui_tests: runtime folder");
        return 1;
    }
    setenv("XDG_RUNTIME_DIR", runtimeFolder.c_str(), 1);

    // The tray tests want the display's XEmbed tray or none: a desktop's
    // StatusNotifierWatcher on the session bus must not take their icons.
    setenv("DBUS_SESSION_BUS_ADDRESS", "unix:abstract=dk-gui-tests-no-session-bus", 1);

    int result = 1;
    {
        UiRuntime runtime(argc, argv);
        if (!runtime.IsOk()) {
            std::fprintf(stderr, "gui_tests: no display (run under xvfb-run)\n");
        } else {
            wxSetAssertHandler(&FailOnAssert);
            result = RUN_ALL_TESTS();
        }
    }
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    std::filesystem::remove_all(runtimeFolder, ignored);
    return result;
}
