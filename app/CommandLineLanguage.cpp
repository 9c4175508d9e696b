/*
 * Switches to the user's locale, binds the domain to a catalog folder found from the program's
 * path, and installs a dgettext lookup as the text translator.
 */
#include "app/CommandLineLanguage.h"

#include <libintl.h>

#include <clocale>
#include <filesystem>

#include "system/Translation.h"

namespace {

std::string g_domain;

std::string TranslateWithCLibrary(const char* english) {
    return dgettext(g_domain.c_str(), english);
}

}  // namespace

void UseUserLanguageOnCommandLine(const std::string& domain, const std::string& executable) {
    // Without the user's locale the C library answers in English anyway.
    if (!std::setlocale(LC_MESSAGES, "") || !std::setlocale(LC_CTYPE, "")) return;
    namespace fs = std::filesystem;
    const fs::path folder = fs::path(executable).parent_path();
    std::error_code error;
    const fs::path beside = folder / "locale";
    // With the error argument, a folder that cannot be examined counts as absent instead of
    // throwing.
    const fs::path catalogs =
        fs::is_directory(beside, error) ? beside : folder / ".." / ".." / "share" / "locale";
    // Kept globally because the translator is a plain function that needs the domain at each call.
    g_domain = domain;
    bindtextdomain(g_domain.c_str(), catalogs.lexically_normal().c_str());
    bind_textdomain_codeset(g_domain.c_str(), "UTF-8");
    SetTextTranslator(&TranslateWithCLibrary);
}
