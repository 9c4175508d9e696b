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

// A locale the system lacks (not generated) means the user's own tools run
// in English too; the program then stays in English as well.
bool SystemHasUserLocale() {
    const locale_t locale = newlocale(LC_ALL_MASK, "", static_cast<locale_t>(0));
    if (!locale) return false;
    freelocale(locale);
    return true;
}

}  // namespace

void UseUserLanguage(const std::string& domain) {
    if (!SystemHasUserLocale()) return;
    // GTK's own words (in stock buttons) follow the same language.
    setlocale(LC_MESSAGES, "");
    UseLanguage(domain, {});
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
    if (language.empty()) {
        translations->SetLanguage(wxLANGUAGE_DEFAULT);
    } else {
        translations->SetLanguage(ToWx(language));
    }
    // Missing catalogs are no error: the texts stay in English. wxWidgets'
    // own words come from its catalog where one is installed.
    wxLogNull quiet;
    translations->AddStdCatalog();
    const bool found = translations->AddCatalog(ToWx(domain), wxLANGUAGE_ENGLISH_US);
    SetTextTranslator(found ? &TranslateWithCatalogs : nullptr);
}
