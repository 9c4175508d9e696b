// The GUI tests run inside the program's own window-system runtime, in a
// fresh working folder of their own (the settings file lives there).
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <wx/app.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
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

// The GUI cases share a few displays, one case on a display at a time: a
// second window of another case would take the focus and the keys. Under
// tools/ctest-once.sh CTest hands each case its display as a resource
// ("id:99,slots:1"); run otherwise (a plain `ctest -j`), a case waits for a
// lock on $DISPLAY held while it runs. The lock's descriptor stays open
// until the process ends.
bool TakeDisplay() {
    const char* group = std::getenv("CTEST_RESOURCE_GROUP_0_DISPLAY");
    if (group && std::strncmp(group, "id:", 3) == 0) {
        std::string id(group + 3, std::strcspn(group + 3, ","));
        setenv("DISPLAY", (":" + id).c_str(), 1);
        return true;
    }
    const char* display = std::getenv("DISPLAY");
    if (!display) return true;
    std::string name = display;
    for (char& c : name)
        if (c == '/') c = '_';
    std::string path =
        (std::filesystem::temp_directory_path() / ("dk-gui-display" + name + ".lock")).string();
    int fd = open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0 || flock(fd, LOCK_EX) != 0) {
        std::perror("gui_tests: display lock");
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    if (GTEST_FLAG_GET(list_tests)) return RUN_ALL_TESTS();
    if (!TakeDisplay()) return 1;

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
    // A state folder of their own too: the program keeps its recovery files
    // there, which must neither pile up in the user's nor meet another case's.
    std::string stateFolder = runtimeFolder + "/state";
    if (mkdir(stateFolder.c_str(), 0700) != 0) {
        std::perror("gui_tests: state folder");
        return 1;
    }
    setenv("XDG_STATE_HOME", stateFolder.c_str(), 1);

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
