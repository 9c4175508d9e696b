#include "platform/UserLanguage.h"

#include <locale.h>
#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/stdpaths.h>
#include <wx/translation.h>

#include "platform/Text.h"
#include "system/Translation.h"

namespace {

std::string TranslateWithCatalogs(const char* english) {
    return FromWx(wxGetTranslation(wxString::FromUTF8(english)));
}

// The language of the user's messages locale, as the C library picks it
// (LC_ALL before LC_MESSAGES before LANG): "de_DE" of "de_DE.UTF-8@euro".
// Empty for the C locale and for a locale the system lacks (not generated):
// the user's own tools run in English then, and so does the program.
std::string UserMessagesLanguage() {
    const char* name = setlocale(LC_MESSAGES, "");
    if (!name) return {};
    const std::string locale = name;
    const std::string language = locale.substr(0, locale.find_first_of(".@"));
    if (language.empty() || language == "C" || language == "POSIX") return {};
    return language;
}

}  // namespace

void UseUserLanguage(const std::string& domain) {
    // wxWidgets' own choice reads LANG even where LC_ALL says otherwise.
    const std::string language = UserMessagesLanguage();
    if (!language.empty()) UseLanguage(domain, language);
}

void UseLanguage(const std::string& domain, const std::string& language,
                 const std::string& catalogFolder) {
    if (!catalogFolder.empty()) {
        wxFileTranslationsLoader::AddCatalogLookupPathPrefix(ToWx(catalogFolder));
    }
    const wxString programFolder = wxFileName(wxStandardPaths::Get().GetExecutablePath()).GetPath();
    wxFileTranslationsLoader::AddCatalogLookupPathPrefix(programFolder + "/locale");
    wxFileTranslationsLoader::AddCatalogLookupPathPrefix(programFolder + "/../../share/locale");

    auto* translations = new wxTranslations;
    wxTranslations::Set(translations);
    translations->SetLanguage(ToWx(language));
    // Missing catalogs are no error: the texts stay in English. wxWidgets'
    // own words come from its catalog where one is installed.
    wxLogNull quiet;
    translations->AddStdCatalog();
    const bool found = translations->AddCatalog(ToWx(domain), wxLANGUAGE_ENGLISH_US);
    SetTextTranslator(found ? &TranslateWithCatalogs : nullptr);
}
