/*
 * Probes the hicolor folders on disk with plain file tests, the user's data folder before the
 * system ones, and stops at the first match. No theme index is read, so a picture present only in
 * another size, say 64x64, counts as not held.
 */
#include "desktop/ThemedIcon.h"

#include <glib.h>

#include <string>
#include <vector>

bool IconThemeHolds(const std::string& name) {
    // With a slash the name would reach into another folder than apps.
    if (name.empty() || name.find('/') != std::string::npos) return false;
    std::vector<std::string> folders{g_get_user_data_dir()};
    for (const gchar* const* folder = g_get_system_data_dirs(); *folder; ++folder)
        folders.emplace_back(*folder);
    // The scalable picture, or one of the sizes panels draw most.
    const std::vector<std::string> pictures{"scalable/apps/" + name + ".svg",
                                            "48x48/apps/" + name + ".png",
                                            "32x32/apps/" + name + ".png"};
    for (const std::string& folder : folders) {
        for (const std::string& picture : pictures) {
            const std::string path = folder + "/icons/hicolor/" + picture;
            if (g_file_test(path.c_str(), G_FILE_TEST_IS_REGULAR)) return true;
        }
    }
    return false;
}
