#include "platform/HtmlHelp.h"

#include <unistd.h>
#include <wx/app.h>
#include <wx/window.h>

#include <cstdlib>

#include "platform/MessageBox.h"
#include "platform/ResourceLookup.h"
#include "platform/Wnd.h"
#include "system/DetachedProcess.h"

namespace {

// xchm reads a "file:" URL with percent escapes, which keeps a blank, '#' or '%'
// in the folder name from being taken for part of the URL.
std::string FileUrl(const std::string& path) {
    static const char kHex[] = "0123456789ABCDEF";
    std::string url = "file://";
    for (unsigned char c : path) {
        bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                     c == '/' || c == '-' || c == '.' || c == '_' || c == '~';
        if (plain) {
            url += static_cast<char>(c);
        } else {
            url += '%';
            url += kHex[c >> 4];
            url += kHex[c & 0xF];
        }
    }
    return url;
}

std::string AbsolutePath(const std::string& path) {
    if (path.empty() || path.front() == '/') return path;
    std::string directory;
    if (char* cwd = getcwd(nullptr, 0)) {
        directory = cwd;
        free(cwd);
    }
    if (directory.empty()) return path;
    return directory + "/" + path;
}

// The box goes over the window the Help button was pressed in (the main window
// or the Options dialog), which has the focus; else over the main window.
void TellViewerMissing() {
    if (wxTheApp == nullptr) return;  // a helper without windows
    wxWindow* focused = wxWindow::FindFocus();
    wxWindow* active = focused ? wxGetTopLevelParent(focused) : nullptr;
    CWnd owner;
    if (active) owner.Attach(active, false);
    ShowMessageBox(active ? &owner : nullptr, HELP_VIEWER_MISSING_TEXT, nullptr,
                   MB_OK | MB_ICONWARNING);
    if (active) owner.Detach();
}

std::string& HelpFileOfDialogs() {
    static std::string path;
    return path;
}

}  // namespace

void SetDialogHelpFile(const std::string& path) {
    HelpFileOfDialogs() = path;
}

const std::string& DialogHelpFile() {
    return HelpFileOfDialogs();
}

std::vector<std::string> HelpViewerArguments(const std::string& path, unsigned command,
                                             uintptr_t data) {
    if (command == HH_DISPLAY_TOC) return {"xchm", path};
    if (command == HH_HELP_CONTEXT) {
        // The help compiler records the absolute path a page had at build
        // time as the target of a context number, so `xchm -c N` finds the
        // topic only while the help sources stay where they were built;
        // opening the page inside the file by its own name works wherever the
        // file is installed.
        if (const std::string page = LoadHelpPageResource(data); !page.empty()) {
            return {"xchm", FileUrl(path) + "#xchm:/" + page};
        }
        // A number the help project does not name: leave it to the viewer.
        return {"xchm", "-c", std::to_string(data), path};
    }
    return {};
}

bool HtmlHelpA(void* /*owner*/, const char* path, unsigned command, uintptr_t data) {
    if (path == nullptr || *path == '\0') return false;
    std::vector<std::string> arguments = HelpViewerArguments(AbsolutePath(path), command, data);
    if (arguments.empty()) return false;
    if (FindProgramOnPath(arguments.front()).empty()) {
        TellViewerMissing();
        return false;
    }
    return StartDetachedProcess(arguments);
}
