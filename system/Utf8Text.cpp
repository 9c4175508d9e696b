/*
 * Walks texts one character at a time, with CharacterLength alone deciding where each ends.
 * Counting, cutting and showing all step by its result, so they agree on every boundary, even in
 * broken text. It is at least 1, which is what ends their loops.
 */
#include "system/Utf8Text.h"

#include <cstdint>

namespace {

// Windows-1252 bytes 0x80..0x9F; the five it leaves undefined keep their
// Latin-1 meaning.
constexpr char32_t kCp1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

char32_t Cp1252Char(unsigned char byte) {
    // Outside this range a Windows-1252 byte equals its code point, so it is returned unchanged.
    if (byte >= 0x80 && byte < 0xA0) return kCp1252High[byte - 0x80];
    return byte;
}

bool IsContinuation(unsigned char c) {
    return (c & 0xC0) == 0x80;
}

// Length of the valid UTF-8 sequence at text[pos], or 1 for a byte that
// starts none. Overlong forms, surrogates and values above U+10FFFF are not
// valid.
size_t CharacterLength(const std::string& text, size_t pos) {
    unsigned char lead = static_cast<unsigned char>(text[pos]);
    size_t length;
    unsigned char low = 0x80, high = 0xBF;  // allowed range of the second byte
    if (lead < 0x80) return 1;
    // 0xC0 and 0xC1 could only begin overlong forms, so they fall through to the last branch with
    // the stray continuation bytes.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;   // no overlong forms
        if (lead == 0xED) high = 0x9F;  // no surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;  // nothing above U+10FFFF
    } else {
        return 1;
    }
    // A sequence cut off by the end of the text gives up its lead byte alone: a final E2 82 counts
    // as two characters.
    if (pos + length > text.size()) return 1;
    unsigned char second = static_cast<unsigned char>(text[pos + 1]);
    if (second < low || second > high) return 1;
    for (size_t i = 2; i < length; ++i) {
        if (!IsContinuation(static_cast<unsigned char>(text[pos + i]))) return 1;
    }
    return length;
}

bool IsValidSequence(const std::string& text, size_t pos, size_t length) {
    // Length 1 stands for both an ASCII byte and a stray one; the byte itself tells them apart.
    return length > 1 || static_cast<unsigned char>(text[pos]) < 0x80;
}

// Writes three bytes at most, so c must stay below 0x10000; the largest value Cp1252Char gives is
// 0x2122.
void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        // 0x20AC splits into 2, 0x02 and 0x2C, giving E2 82 AC.
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

}  // namespace

size_t CountCharacters(const std::string& text) {
    size_t count = 0;
    for (size_t pos = 0; pos < text.size(); pos += CharacterLength(text, pos)) ++count;
    return count;
}

std::string CutToCharacters(const std::string& text, size_t maxCharacters) {
    size_t end = 0;
    for (size_t count = 0; end < text.size() && count < maxCharacters; ++count) {
        end += CharacterLength(text, end);
    }
    return text.substr(0, end);
}

std::string ShownText(const std::string& text) {
    std::string shown;
    shown.reserve(text.size());
    for (size_t pos = 0; pos < text.size();) {
        const size_t length = CharacterLength(text, pos);
        if (IsValidSequence(text, pos, length)) {
            shown.append(text, pos, length);
        } else {
            // A lone E9 becomes U+00E9, written as C3 A9, so the result can outgrow the reserved
            // size.
            AppendUtf8(shown, Cp1252Char(static_cast<unsigned char>(text[pos])));
        }
        pos += length;
    }
    return shown;
}
