#include "system/Translation.h"

#include <vector>

namespace {

TextTranslator g_translator = nullptr;

}  // namespace

void SetTextTranslator(TextTranslator translator) {
    g_translator = translator;
}

std::string Tr(const char* english) {
    return g_translator ? g_translator(english) : std::string(english);
}

std::string FillPlaceholders(const std::string& text, std::initializer_list<std::string> values) {
    const std::vector<std::string> byNumber(values);
    std::string filled;
    filled.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 1 < text.size() && text[i + 1] >= '1' && text[i + 1] <= '9') {
            const size_t number = static_cast<size_t>(text[i + 1] - '1');
            if (number < byNumber.size()) {
                filled += byNumber[number];
                ++i;
                continue;
            }
        }
        filled += text[i];
    }
    return filled;
}
