// Every line on standard error in one format: "<program>: <text>".
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "system/ErrorLine.h"
#include "tests/common/TempFolder.h"

namespace {

TEST(PrintErrorLine, StartsWithTheProgramsNameAndEndsTheLine) {
    TempFolder folder;
    const std::string captured = folder.File("stderr");
    // Keeps a second descriptor for the real standard error, since the dup2 below replaces the
    // first.
    const int saved = dup(STDERR_FILENO);
    const int file = open(captured.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    ASSERT_GE(file, 0);
    dup2(file, STDERR_FILENO);
    // Descriptor 2 still holds the file open, so the lines printed below land in it.
    close(file);

    // With no name set yet, the prefix is the C library's short name of the running test program.
    PrintErrorLine("before the name is set");
    SetErrorLineProgram("duedatekeeper");
    PrintErrorLine("cannot start /x/duedatekeeper-window: No such file or directory");
    // Empty text still gives a whole line: prefix, colon, space and line end.
    PrintErrorLine("");

    dup2(saved, STDERR_FILENO);
    close(saved);
    EXPECT_EQ(ReadBytes(captured),
              std::string(program_invocation_short_name) +
                  ": before the name is set\n"
                  "duedatekeeper: cannot start /x/duedatekeeper-window: No such file or directory\n"
                  "duedatekeeper: \n");
}

}  // namespace
