// Reads or writes the settings file the way the program does, for tests that
// need a separate process: under strace, as another user, or many at once.
//   ini_store_tool PATH get SECTION KEY             prints the value; exit 3 when absent
//   ini_store_tool PATH set SECTION KEY VALUE...    sets the pairs and flushes; exit 1
//                                                   with the reason on stderr on failure
#include <cstdio>
#include <cstring>

#include "settings/IniFile.h"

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
        bool saved = file.Flush();
        file.m_discard = true;  // the outcome is known; no second try on the way out
        if (saved) return 0;
        std::fprintf(stderr, "%s\n", file.LastWriteError().c_str());
        return 1;
    }
    std::fprintf(stderr, "usage: %s PATH get SECTION KEY | PATH set SECTION KEY VALUE...\n",
                 argv[0]);
    return 2;
}
