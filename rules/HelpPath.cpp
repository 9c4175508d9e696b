#include "rules/HelpPath.h"

#include "settings/RunSettings.h"

std::string BuildHelpPath(const std::string& programPath) {
    // The last separator of either kind ends the folder.
    const size_t separator = programPath.find_last_of("/\\");
    const size_t folderLength = separator == std::string::npos ? 0 : separator + 1;
    std::string path = programPath.substr(0, folderLength) + HELP_FILE_NAME;
    if (path.size() >= HELP_PATH_SIZE) return {};
    return path;
}
