// The user's texts in the user's language. Texts are written in English and
// looked up in the language's catalog where they are shown or composed; the
// window side installs the lookup (wxWidgets' catalogs), the starter its own
// (the C library's). Without one, or without a translation, a text stays as
// written, so English is the program as it always was.
#pragma once

#include <string>

#include "system/Placeholders.h"

// Marks a text for the catalog template (xgettext) where it is only named;
// it is looked up later, where it is shown.
#define TRANSLATABLE(english) english

using TextTranslator = std::string (*)(const char* english);

// The lookup every Tr() goes through from now on; null: none.
void SetTextTranslator(TextTranslator translator);

// The text in the user's language, or as written when it has no translation.
std::string Tr(const char* english);
