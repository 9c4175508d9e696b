// Duedatekeeper: reminds its user when credit-card bills fall due.
//
// This executable is the program's start. It takes the start-up decision from
// the settings before any window system is loaded: when the check finds
// nothing to show ("check once" with nothing due), the program ends here, with
// no display needed and at the cost of reading the settings file. A start on
// a settings file that a running copy uses tells that copy and ends here too.
// Every other start replaces this process with the window side, the
// executable WINDOW_PROGRAM_NAME beside this one, which takes the same
// decision again with its windows.
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "app/CommandLineLanguage.h"
#include "app/CopyGuard.h"
#include "app/Usage.h"
#include "rules/CommandLine.h"
#include "rules/DisplayChoice.h"
#include "rules/StoredCardsCheck.h"
#include "settings/IniFile.h"
#include "settings/RecoveryFile.h"
#include "system/Clock.h"
#include "system/CommandLineText.h"
#include "system/ErrorLine.h"
#include "system/StartTrace.h"
#include "system/Translation.h"

namespace {

constexpr char WINDOW_PROGRAM_NAME[] = "duedatekeeper-window";
// The name of the program's catalogs, as the window side's
// (LoadDesktopIdResource).
constexpr char PROGRAM_DOMAIN[] = "duedatekeeper";

}  // namespace

int main(int argc, char** argv) {
    SetErrorLineProgram(PROGRAM_COMMAND);
    MarkStartStep("starter: main");
    const std::string executable = ProcessExecutablePath();
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    // Asked about itself, the program answers and does nothing else.
    switch (InfoRequestOf(arguments)) {
        case InfoRequest::Help: {
            UseUserLanguageOnCommandLine(PROGRAM_DOMAIN, executable);
            std::error_code error;
            const std::filesystem::path settings =
                std::filesystem::absolute(theIniFile.Path(), error);
            std::fputs(UsageText(settings.lexically_normal().string()).c_str(), stdout);
            return 0;
        }
        case InfoRequest::Version:
            std::fputs(VersionText().c_str(), stdout);
            return 0;
        case InfoRequest::None:
            break;
    }
    const bool stayOpen = ParseCommandLine(JoinCommandLine(executable, arguments)).stayOpen;
    // Changes an earlier run kept (or a recovery file that cannot be read)
    // are put to the user by the window side. Otherwise nothing was changed,
    // so the settings cache writes nothing at the end, and the folder is left
    // exactly as it was.
    const ResultOf<RecoveredChanges> kept = ReadRecoveryFile(theIniFile.Path());
    if (kept && kept.value.empty() && StartEndsQuietly(stayOpen, CurrentTime())) {
        return 0;
    }
    MarkStartStep("starter: settings checked");
    if (!HasDisplay(CurrentDisplayEnvironment())) {
        UseUserLanguageOnCommandLine(PROGRAM_DOMAIN, executable);
        PrintErrorLine(Tr(NO_DISPLAY_MESSAGE));
        return 1;
    }
    // Before any window system loads: a copy that runs on the settings file
    // already only needs to be told, and answers at once.
    const CopyGuardClaim claim = ClaimCopyGuardOrTellHolder(theIniFile.Path());
    switch (claim.outcome) {
        case CopyGuardOutcome::Told:
            MarkStartStep("starter: running copy told");
            return 0;
        case CopyGuardOutcome::HeldElsewhere:
            PrintErrorLine(claim.problem);
            return 1;
        case CopyGuardOutcome::Claimed:
            HandGuardToNextProgram();
            break;
        case CopyGuardOutcome::Unavailable:
            break;  // the window side says why, and ends
    }
    // The same process goes on as the window side: same id, arguments,
    // environment and guard.
    const std::string window =
        (std::filesystem::path(executable).parent_path() / WINDOW_PROGRAM_NAME).string();
    MarkStartStep("starter: exec");
    execv(window.c_str(), argv);
    PrintErrorLine("cannot start " + window + ": " + std::strerror(errno));
    ReleaseCopyGuard();
    return 1;
}
