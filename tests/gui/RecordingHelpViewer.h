// A help viewer on PATH that records how it was started, for the tests of
// the Help buttons and F1.
#pragma once

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/gui/FolderOnPath.h"
#include "tests/gui/GuiTestSupport.h"

// A help viewer on PATH that writes its arguments, one a line, into a file.
class RecordingHelpViewer {
public:
    RecordingHelpViewer() {
        m_record = m_onPath.Folder() / "arguments";
        const std::filesystem::path viewer = m_onPath.Folder() / "xchm";
        std::ofstream(viewer) << "#!/bin/sh\nprintf '%s\\n' \"$@\" > \"" << m_record.string()
                              << ".part\"\nmv \"" << m_record.string() << ".part\" \""
                              << m_record.string() << "\"\n";
        chmod(viewer.c_str(), 0755);
    }

    // The arguments the viewer was started with, once it has run.
    std::vector<std::string> Arguments() const {
        std::vector<std::string> arguments;
        if (!WaitFor([&] { return std::filesystem::exists(m_record); })) return arguments;
        std::ifstream in(m_record);
        for (std::string line; std::getline(in, line);) arguments.push_back(line);
        return arguments;
    }

private:
    FolderOnPath m_onPath{"viewer", FolderOnPath::Rest::Kept};
    std::filesystem::path m_record;
};
