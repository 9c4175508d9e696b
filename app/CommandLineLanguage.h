// The starter's texts (--help, its line on standard error) in the user's
// language, without the window system: the C library reads the same catalogs
// as the window side.
#pragma once

#include <string>

// Looks for the catalogs of domain beside the program (locale/ in a build
// tree) or in the installed tree (../../share/locale from lib/<program>/). A
// locale the system lacks, or a language with no catalog, leaves English.
void UseUserLanguageOnCommandLine(const std::string& domain, const std::string& executable);
