/*
 * Checks how a raw command line is split into the program's path and a flag for staying open. Each
 * row is parsed once and both results are compared. The path ends at the first space or, if it
 * starts with a quote, at the closing quote; the flag needs the exact lower-case word as the whole
 * rest.
 */
#include <gtest/gtest.h>

#include "rules/CommandLine.h"

namespace {

struct CommandLineCase {
    const char* raw;
    const char* programPath;
    bool stayOpen;
};

TEST(CommandLineTest, FindsTheProgramPathAndTheStayOpenWord) {
    // Any number of spaces may precede the word, even none after a closing quote, but a tab or a
    // trailing space makes it a different word. A leading space gives an empty path and can still
    // set the flag.
    const CommandLineCase cases[] = {
        {"/usr/bin/duedatekeeper", "/usr/bin/duedatekeeper", false},
        {"/usr/bin/duedatekeeper stayopen", "/usr/bin/duedatekeeper", true},
        {"/usr/bin/duedatekeeper    stayopen", "/usr/bin/duedatekeeper", true},
        {"/usr/bin/duedatekeeper ", "/usr/bin/duedatekeeper", false},
        {"/usr/bin/duedatekeeper StayOpen", "/usr/bin/duedatekeeper", false},
        {"/usr/bin/duedatekeeper STAYOPEN", "/usr/bin/duedatekeeper", false},
        {"/usr/bin/duedatekeeper stayopen ", "/usr/bin/duedatekeeper", false},
        {"/usr/bin/duedatekeeper stayopen now", "/usr/bin/duedatekeeper", false},
        {"/usr/bin/duedatekeeper stayope", "/usr/bin/duedatekeeper", false},
        {"/usr/bin/duedatekeeper stayopenx", "/usr/bin/duedatekeeper", false},
        {"/usr/bin/duedatekeeper \tstayopen", "/usr/bin/duedatekeeper", false},
        // Only a space ends an unquoted path.
        {"/usr/bin/duedatekeeper\tstayopen", "/usr/bin/duedatekeeper\tstayopen", false},
        {"\"/opt/my apps/duedatekeeper\" stayopen", "/opt/my apps/duedatekeeper", true},
        {"\"/opt/my apps/duedatekeeper\"", "/opt/my apps/duedatekeeper", false},
        {"\"/opt/my apps/duedatekeeper\"stayopen", "/opt/my apps/duedatekeeper", true},
        {"\"/opt/my apps/duedatekeeper\" StayOpen", "/opt/my apps/duedatekeeper", false},
        // An unterminated quote: the whole rest is the path.
        {"\"/opt/my apps/duedatekeeper stayopen", "/opt/my apps/duedatekeeper stayopen", false},
        {"", "", false},
        {"\"", "", false},
        {" stayopen", "", true},
    };
    for (const CommandLineCase& c : cases) {
        const CommandLine line = ParseCommandLine(c.raw);
        // The brackets make empty input and outer spaces visible in a failure message.
        EXPECT_EQ(line.programPath, c.programPath) << "[" << c.raw << "]";
        EXPECT_EQ(line.stayOpen, c.stayOpen) << "[" << c.raw << "]";
    }
}

}  // namespace
