/*
 * Copies the text byte by byte and appends each value without scanning it again.
 */
#include "system/Placeholders.h"

std::string FillPlaceholders(const std::string& text, const std::vector<std::string>& values) {
    std::string filled;
    filled.reserve(text.size());
    for (size_t at = 0; at < text.size(); ++at) {
        // Only one digit counts: "%12" becomes the first value followed by "2"; "%0" and a final
        // "%" stay.
        if (text[at] == '%' && at + 1 < text.size() && text[at + 1] >= '1' && text[at + 1] <= '9') {
            const size_t index = static_cast<size_t>(text[at + 1] - '1');
            if (index < values.size()) {
                filled += values[index];
                ++at;
                continue;
            }
        }
        filled += text[at];
    }
    return filled;
}
