// Reads or writes the settings file the way the program does, for tests that
// need a separate process: under strace, as another user, or many at once.
//   ini_store_tool PATH get SECTION KEY             prints the value; exit 3 when absent
//   ini_store_tool PATH set SECTION KEY VALUE...    sets the pairs and flushes; exit 1
//                                                   with the reason on stderr on failure
//   ini_store_tool PATH apply SECTION KEY VALUE...  the same with a section per key
//   ini_store_tool PATH problem                     prints the start-up warning; exit 4
//                                                   when the file cannot be used
//   ini_store_tool PATH writeproblem                prints why a save would fail; exit 5
//   ini_store_tool PATH endsave SECTION KEY VALUE...  sets the triples and saves them as the
//                                                   end of the program does; exit 1 on failure
//   ini_store_tool PATH recover                     applies and saves the recovered changes;
//                                                   exit 1 when they could not be saved
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>

#include "settings/FinalSave.h"
#include "settings/IniFile.h"
#include "settings/IniStore.h"
#include "settings/RecoveryFile.h"
#include "settings/SettingsProblemText.h"
#include "system/ErrorLine.h"

namespace {

int FlushAndReport(PrivateIniFile& file) {
    const IniWriteResult saved = file.Flush();
    file.m_discard = true;  // the outcome is known; no second try on the way out
    if (saved) return 0;
    std::fprintf(stderr, "%s\n", saved.error.c_str());
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc >= 5 && std::strcmp(argv[2], "get") == 0) {
        PrivateIniFile file(argv[1]);
        IniEntry* entry = file.GetSection(argv[3])->FindEntry(argv[4], true);
        if (!entry->m_present) return 3;
        std::fwrite(entry->m_value.data(), 1, entry->m_value.size(), stdout);
        return 0;
    }
    if (argc >= 6 && argc % 2 == 0 && std::strcmp(argv[2], "set") == 0) {
        PrivateIniFile file(argv[1]);
        IniSection* section = file.GetSection(argv[3]);
        for (int i = 4; i + 1 < argc; i += 2) section->SetEntry(argv[i], argv[i + 1]);
        return FlushAndReport(file);
    }
    if (argc >= 6 && (argc - 3) % 3 == 0 && std::strcmp(argv[2], "apply") == 0) {
        PrivateIniFile file(argv[1]);
        for (int i = 3; i + 2 < argc; i += 3)
            file.GetSection(argv[i])->SetEntry(argv[i + 1], argv[i + 2]);
        return FlushAndReport(file);
    }
    if (argc == 3 && std::strcmp(argv[2], "problem") == 0) {
        std::optional<std::string> warning = UnusableSettingsWarning(argv[1]);
        if (!warning) return 0;
        std::printf("%s\n", warning->c_str());
        return 4;
    }
    if (argc == 3 && std::strcmp(argv[2], "writeproblem") == 0) {
        std::optional<std::string> problem = IniFileWriteProblem(argv[1]);
        if (!problem) return 0;
        std::printf("%s\n", problem->c_str());
        return 5;
    }
    if (argc >= 6 && (argc - 3) % 3 == 0 && std::strcmp(argv[2], "endsave") == 0) {
        PrivateIniFile file(argv[1]);
        for (int i = 3; i + 2 < argc; i += 3)
            file.GetSection(argv[i])->SetEntry(argv[i + 1], argv[i + 2]);
        const IniWriteResult saved = SaveSettingsAtTheEnd(file);
        if (!saved) PrintErrorLine(saved.error);
        return saved ? 0 : 1;
    }
    if (argc == 3 && std::strcmp(argv[2], "recover") == 0) {
        PrivateIniFile file(argv[1]);
        const bool saved = ApplyRecoveredChanges(file, ReadRecoveryFile(file.Path()).value);
        file.m_discard = true;
        RemoveIniLockFile(file.Path());  // as the program's end does
        return saved ? 0 : 1;
    }
    std::fprintf(stderr,
                 "usage: %s PATH get SECTION KEY | PATH set SECTION KEY VALUE... | "
                 "PATH apply SECTION KEY VALUE... | PATH problem | PATH writeproblem | "
                 "PATH endsave SECTION KEY VALUE... | PATH recover\n",
                 argv[0]);
    return 2;
}
