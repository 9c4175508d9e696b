// The program in the user's language: wxWidgets' catalogs of the domain,
// looked for beside the program (a build tree: locale/<lang>/LC_MESSAGES/),
// in the installed tree (../../share/locale from lib/<program>/) and where
// wxWidgets looks itself. The window-free code's texts go through the same
// catalogs.
#pragma once

#include <string>

// Chooses the language of the user's messages locale (LC_ALL, LC_MESSAGES,
// LANG, as the C library reads them). The C locale, a language with no
// catalog, or a locale the system does not have leave every text in English,
// saying nothing.
void UseUserLanguage(const std::string& domain);

// Uses the catalogs of domain for language ("de", "fr_FR") from the folders above and catalogFolder
// (when not empty). English, or a language with no catalog, leaves the texts as written.
void UseLanguage(const std::string& domain, const std::string& language,
                 const std::string& catalogFolder = {});
