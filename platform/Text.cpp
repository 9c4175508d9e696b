/*
 * Converts text between UTF-8 and wxString.
 */
#include "platform/Text.h"

#include "system/Utf8Text.h"

wxString ToWx(const std::string& text) {
    // Must come first: FromUTF8 returns an empty string for invalid UTF-8.
    const std::string shown = ShownText(text);
    return wxString::FromUTF8(shown.data(), shown.size());
}

std::string FromWx(const wxString& text) {
    const wxScopedCharBuffer utf8 = text.utf8_str();
    // The explicit length keeps embedded zero characters.
    return std::string(utf8.data(), utf8.length());
}
