/*
 * Keeps one process-wide function pointer; while it is null, Tr() copies the English text.
 */
#include "system/Translation.h"

namespace {

TextTranslator g_translator = nullptr;

}  // namespace

void SetTextTranslator(TextTranslator translator) {
    g_translator = translator;
}

std::string Tr(const char* english) {
    return g_translator ? g_translator(english) : std::string(english);
}
