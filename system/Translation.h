// The user's texts in the user's language. Texts are written in English and
// looked up in the language's catalog where they are shown or composed; the
// window side installs the lookup (wxWidgets' catalogs), the starter its own
// (the C library's). Without one, or without a translation, a text stays as
// written, so English is the program as it always was.
#pragma once

#include <initializer_list>
#include <string>

// Marks a text for the catalog template (xgettext) where it is only named;
// it is looked up later, where it is shown.
#define TRANSLATABLE(english) english

using TextTranslator = std::string (*)(const char* english);

// The lookup every Tr() goes through from now on; null: none.
void SetTextTranslator(TextTranslator translator);

// The text in the user's language, or as written when it has no translation.
std::string Tr(const char* english);

// The text with each "%1", "%2", ... replaced by the value of that number
// (the first value is %1). Values are put in as they are: a "%2" inside a
// value stays. A number with no value stays as it is.
std::string FillPlaceholders(const std::string& text, std::initializer_list<std::string> values);
