/*
 * Cuts an overlong description before decoding it for display, and doubles each "&" only after
 * that, so the added characters never use up the limit.
 */
#include "cards/CardDescription.h"

#include "system/Utf8Text.h"

std::string ShownDescription(const std::string& description) {
    if (!IsDescriptionTooLong(description)) return ShownText(description);
    return ShownText(CutToCharacters(description, MAX_DESCRIPTION_CHARACTERS)) +
           DESCRIPTION_ELLIPSIS;
}

std::string PanelCaption(const std::string& description) {
    std::string caption;
    for (char c : ShownDescription(description)) {
        if (c == '&') caption += '&';
        caption += c;
    }
    return caption;
}

// Exactly 49 characters still count as fitting; 50 are too long.
bool IsDescriptionTooLong(const std::string& description) {
    return CountCharacters(description) > MAX_DESCRIPTION_CHARACTERS;
}
