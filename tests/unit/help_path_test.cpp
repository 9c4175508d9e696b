/*
 * Checks that the help file's path is the program's path with everything after the last slash or
 * backslash replaced by the help file's name, and that a result over the size limit comes back
 * empty.
 */
#include <gtest/gtest.h>

#include <string>

#include "rules/HelpPath.h"
#include "settings/RunSettings.h"

namespace {

TEST(HelpPathTest, ReplacesTheFileNameAfterTheLastSeparator) {
    // Whichever separator comes last counts, also in mixed paths. A path that ends in one keeps
    // its whole folder.
    struct Case {
        const char* programPath;
        const char* helpPath;
    } const cases[] = {
        {"C:\\dir/sub\\prog.exe", "C:\\dir/sub\\Duedatekeeper.chm"},
        {"C:\\dir/prog.exe", "C:\\dir/Duedatekeeper.chm"},
        {"C:/dir/prog.exe", "C:/dir/Duedatekeeper.chm"},
        {"C:\\prog.exe", "C:\\Duedatekeeper.chm"},
        {"/usr/local/bin/duedatekeeper", "/usr/local/bin/Duedatekeeper.chm"},
        {"/opt/my apps/duedatekeeper", "/opt/my apps/Duedatekeeper.chm"},
        {"/usr/bin/", "/usr/bin/Duedatekeeper.chm"},
        {"/duedatekeeper", "/Duedatekeeper.chm"},
        // A bare file name lies in the current folder.
        {"duedatekeeper", "Duedatekeeper.chm"},
        {"", "Duedatekeeper.chm"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(BuildHelpPath(c.programPath), c.helpPath) << c.programPath;
}

TEST(HelpPathTest, APathThatDoesNotFitGivesNoHelpPath) {
    const std::string name = HELP_FILE_NAME;
    // The two slashes make up for the 2 taken off, so folder and name together come to
    // HELP_PATH_SIZE - 1, the longest result accepted.
    const std::string longestFolder =
        "/" + std::string(HELP_PATH_SIZE - 1 - name.size() - 2, 'a') + "/";
    ASSERT_EQ(longestFolder.size() + name.size(), HELP_PATH_SIZE - 1);
    EXPECT_EQ(BuildHelpPath(longestFolder + "prog"), longestFolder + name);

    // One more character brings the result to HELP_PATH_SIZE, and it is refused whole, not cut
    // short.
    const std::string tooLongFolder = "/" + longestFolder;
    EXPECT_EQ(BuildHelpPath(tooLongFolder + "prog"), "");
    EXPECT_EQ(BuildHelpPath("/" + std::string(4000, 'x') + "/prog"), "");
    // Only the result counts: a long program name in a short folder is fine.
    EXPECT_EQ(BuildHelpPath("/opt/" + std::string(600, 'p')), "/opt/Duedatekeeper.chm");
}

}  // namespace
