/*
 * Checks how the command line is searched for a help or version request and what the usage text
 * must contain. Arguments are compared whole and with their case, and the earliest match decides:
 * "--version" before "--help" gives Version.
 */
#include "app/Usage.h"

#include <gtest/gtest.h>

namespace {

struct RequestCase {
    const char* what;
    std::vector<std::string> arguments;
    InfoRequest request;
};

TEST(InfoRequestTest, HelpOrVersionAnywhereOnTheLineWinsInOrder) {
    const RequestCase cases[] = {
        {"nothing", {}, InfoRequest::None},
        {"stayopen", {"stayopen"}, InfoRequest::None},
        {"long help", {"--help"}, InfoRequest::Help},
        {"short help", {"-h"}, InfoRequest::Help},
        {"version", {"--version"}, InfoRequest::Version},
        {"after stayopen", {"stayopen", "--version"}, InfoRequest::Version},
        {"first wins", {"--version", "--help"}, InfoRequest::Version},
        {"case matters", {"--HELP"}, InfoRequest::None},
        {"no prefix match", {"--helpme"}, InfoRequest::None},
    };
    for (const RequestCase& c : cases) {
        EXPECT_EQ(InfoRequestOf(c.arguments), c.request) << c.what;
    }
}

TEST(UsageTextTest, NamesTheRunTypesStayopenAndTheSettingsFile) {
    const std::string usage = UsageText("/home/ann/.config/duedatekeeper/Duedatekeeper.ini");
    // Only these pieces are pinned, so the wording around them may change freely. The last one
    // shows that the path passed in is printed as the current settings file.
    for (const char* words :
         {"Usage: duedatekeeper [stayopen]", "Check once, then exit", "every morning at 2 AM",
          "stayopen", "--version", "(now /home/ann/.config/duedatekeeper/Duedatekeeper.ini)"}) {
        EXPECT_NE(usage.find(words), std::string::npos) << words;
    }
    EXPECT_EQ(usage.back(), '\n');
}

}  // namespace
