/*
 * Recognises a request for help or the version among the command-line words and builds the text
 * that answers it. Nothing here prints or exits: the caller writes the returned text and ends the
 * process. The version text needs DK_VERSION from the build, which stops at the #error without it.
 */
#include "app/Usage.h"

#include "system/Translation.h"

#ifndef DK_VERSION
#error "DK_VERSION must name the program's version"
#endif

InfoRequest InfoRequestOf(const std::vector<std::string>& arguments) {
    // Words are compared whole and in order: "--version --help" gives Version, while "--helpful"
    // matches nothing.
    for (const std::string& argument : arguments) {
        if (argument == "--help" || argument == "-h") return InfoRequest::Help;
        if (argument == "--version") return InfoRequest::Version;
    }
    return InfoRequest::None;
}

// Tr runs before the path is filled in, because the lookup needs the constant text with "%1" still
// in it. The caller must choose the language first, as main does.
std::string UsageText(const std::string& settingsPath) {
    // TRANSLATORS: keep the command words (duedatekeeper, stayopen, --help,
    // --version) and the file name as they are; "%1": the settings file's path.
    return FillPlaceholders(
        Tr(TRANSLATABLE("Usage: duedatekeeper [stayopen]\n"
                        "       duedatekeeper --help | --version\n"
                        "\n"
                        "Reminds you when your credit-card bills fall due.\n"
                        "\n"
                        "How the program runs is its run type, chosen in Options:\n"
                        "  1  Check once, then exit: the window shows only when a card needs\n"
                        "     attention; otherwise the program ends at once.\n"
                        "  2  Check on startup, then every morning at 2 AM (the default): the\n"
                        "     program stays in the notification area and shows the window when\n"
                        "     a card needs attention.\n"
                        "\n"
                        "  stayopen   in run type 1, keep the window open even when nothing\n"
                        "             needs attention\n"
                        "  --help     show this text and exit\n"
                        "  --version  show the version and exit\n"
                        "\n"
                        "Settings file: Duedatekeeper.ini in the folder the program is started in\n"
                        "(now %1).\n")),
        {settingsPath});
}

std::string VersionText() {
    // Starting from a std::string makes each + a concatenation; two plain literals cannot be
    // added.
    return std::string("duedatekeeper ") + DK_VERSION + "\n";
}
