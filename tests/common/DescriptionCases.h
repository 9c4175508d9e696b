// Descriptions in every script and length a settings file can hold, for the
// tests of what is kept, shown and written back of them.
#pragma once

#include <ostream>
#include <string>
#include <vector>

struct DescriptionCase {
    const char* name;
    std::string text;
};

inline void PrintTo(const DescriptionCase& c, std::ostream* os) {
    *os << c.name;
}

// 49 characters in 59 bytes: accents, "&" and "<".
inline const std::string kAccented49 =
    "Cr\xC3\xA9"
    "dit Mutuel & <Visa> \xC3\x9Cn\xC3\xAF"
    "c\xC3\xB8"
    "d\xC3\xA9 \xC3\x98"
    "rsted \xC5\xBD"
    "lu\xC5\xA5"
    "ou\xC4\x8Dk\xC3\xBD 1";

inline std::string Repeated(const std::string& text, size_t times) {
    std::string result;
    for (size_t i = 0; i < times; ++i) result += text;
    return result;
}

inline const std::vector<DescriptionCase>& DescriptionCases() {
    static const std::vector<DescriptionCase> cases = {
        {"Ascii", "Home hardware card"},
        {"Accents49Characters59Bytes", kAccented49},
        {"Cjk", "\xE6\x97\xA5\xE6\x9C\xAC\xE3\x81\xAE\xE3\x82\xAB\xE3\x83\xBC\xE3\x83\x89"},
        {"Emoji", "\xF0\x9F\x92\xB3 Travel rewards \xF0\x9F\x9B\xAB"},
        {"AmpersandAndAngle", "Visa & <Co>"},
        {"FortyNineTwoByteLetters", Repeated("\xC3\xA9", 49)},
        {"FortyNineThreeByteLetters", Repeated("\xE2\x82\xAC", 49)},
        {"FiftyCharacters", Repeated("\xC3\xA9", 25) + std::string(25, 'x')},
        {"ThreeHundredFiftyCharacters",
         Repeated("Ca\xC3\xB1\xC3\xB3n \xE6\x97\xA5 ", 43) + "Ca\xC3\xB1\xC3\xB3n!"},
        {"Latin1", "Caf\xE9 card"},
    };
    return cases;
}
