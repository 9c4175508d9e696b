// Counting, cutting and showing texts that may hold bytes of another encoding:
// a valid UTF-8 sequence is one character, every other byte one of its own.
#include <gtest/gtest.h>

#include <string>

#include "system/Utf8Text.h"
#include "tests/common/DescriptionCases.h"

namespace {

// Several literals are split because a hex escape takes in every hex digit after it: without the
// break, the "d" of "dit" would be read as part of \xA9.
struct TextCase {
    const char* name;
    std::string text;
    size_t characters;  // CountCharacters
    // Valid UTF-8 is unchanged. Any other byte is shown as its Windows-1252 character, so \x80
    // becomes the euro sign; \x81, which has none there, becomes U+0081.
    std::string shown;  // ShownText
};

void PrintTo(const TextCase& c, std::ostream* os) {
    *os << c.name;
}

class Utf8TextTest : public ::testing::TestWithParam<TextCase> {};

// In "\xE2\x82" followed by "c" the sequence lacks its third byte, so \xE2 and \x82 count singly
// and the total is 3. They are shown as two characters of two and three bytes, and the count of
// the shown text is still 3.
TEST_P(Utf8TextTest, CountsAndShowsEachCharacterOnce) {
    const TextCase& c = GetParam();
    EXPECT_EQ(CountCharacters(c.text), c.characters);
    EXPECT_EQ(ShownText(c.text), c.shown);
    // Showing never adds nor drops a character, so a cut made on the stored
    // text is the same cut on the shown one.
    EXPECT_EQ(CountCharacters(ShownText(c.text)), c.characters);
}

// Overlong forms and surrogates have the shape of UTF-8 but are not valid, so their bytes count
// one by one: \xED\xA0\x80 is three characters. The last argument turns each name into part of the
// test's name, so names must be unique and free of blanks.
INSTANTIATE_TEST_SUITE_P(
    Cases, Utf8TextTest,
    ::testing::Values(TextCase{"Ascii", "Visa & <Co>", 11, "Visa & <Co>"},
                      TextCase{"Accents",
                               "Cr\xC3\xA9"
                               "dit",
                               6,
                               "Cr\xC3\xA9"
                               "dit"},
                      TextCase{"Cjk", "\xE6\x97\xA5\xE6\x9C\xAC", 2, "\xE6\x97\xA5\xE6\x9C\xAC"},
                      TextCase{"Emoji", "\xF0\x9F\x92\xB3 card", 6, "\xF0\x9F\x92\xB3 card"},
                      // A hand-edited file in Latin-1 or Windows-1252.
                      TextCase{"Latin1", "Caf\xE9 card", 9, "Caf\xC3\xA9 card"},
                      TextCase{"Windows1252Euro",
                               "\x80"
                               "5",
                               2,
                               "\xE2\x82\xAC"
                               "5"},
                      TextCase{"UndefinedCp1252ByteKeepsItsLatin1Meaning", "\x81", 1, "\xC2\x81"},
                      TextCase{"StrayContinuationByte", "a\x82", 2, "a\xE2\x80\x9A"},
                      TextCase{"TruncatedSequence",
                               "\xE2\x82"
                               "c",
                               3,
                               "\xC3\xA2\xE2\x80\x9A"
                               "c"},
                      TextCase{"OverlongForm", "\xC0\xAF", 2, "\xC3\x80\xC2\xAF"},
                      TextCase{"Surrogate", "\xED\xA0\x80", 3, "\xC3\xAD\xC2\xA0\xE2\x82\xAC"},
                      TextCase{"Empty", "", 0, ""}),
    [](const auto& test) { return std::string(test.param.name); });

struct CutCase {
    const char* name;
    std::string text;
    // The limit counts characters and not bytes: 30 letters and two CJK characters cut to 31 leave
    // 33 bytes.
    size_t maxCharacters;
    std::string expected;
};

void PrintTo(const CutCase& c, std::ostream* os) {
    *os << c.name;
}

class Utf8CutTest : public ::testing::TestWithParam<CutCase> {};

// The cut returns the stored bytes without converting them, so a stray \xE9 within the limit is
// still \xE9 in the result.
TEST_P(Utf8CutTest, CutsAfterWholeCharacters) {
    const CutCase& c = GetParam();
    EXPECT_EQ(CutToCharacters(c.text, c.maxCharacters), c.expected);
}

// After these 48 letters the next character is the 49th, the last that a limit of 49 lets through.
// Each row built on it tests what happens right at the edge.
const std::string k48 = std::string(48, 'a');

// A four-byte character in 49th place is kept whole, giving 52 bytes. A broken sequence there is
// cut after its first byte, because \xE2 alone is already the 49th character.
INSTANTIATE_TEST_SUITE_P(
    Cases, Utf8CutTest,
    ::testing::Values(
        CutCase{"ShortTextIsKept", "Home hardware card", 49, "Home hardware card"},
        CutCase{"AsciiIsCutAtTheLimit", std::string(60, 'x'), 49, std::string(49, 'x')},
        CutCase{"FortyNineCharactersOfFiftyNineBytesStayWhole", kAccented49, 49, kAccented49},
        CutCase{"TwoByteCharacterAtTheLimitStays",
                k48 + "\xC3\xA9"
                      "b",
                49, k48 + "\xC3\xA9"},
        CutCase{"ThreeByteCharacterAtTheLimitStays",
                k48 + "\xE2\x82\xAC"
                      "b",
                49, k48 + "\xE2\x82\xAC"},
        CutCase{"FourByteCharacterAtTheLimitStays",
                k48 + "\xF0\x9F\x92\xB3"
                      "b",
                49, k48 + "\xF0\x9F\x92\xB3"},
        CutCase{"CjkCountsCharacters", std::string(30, 'a') + "\xE6\x97\xA5\xE6\x9C\xAC", 31,
                std::string(30, 'a') + "\xE6\x97\xA5"},
        CutCase{"Latin1BytesAreCharacters", k48 + "\xE9\xE9", 49, k48 + "\xE9"},
        CutCase{"TruncatedSequenceBytesCountAlone",
                k48 + "\xE2\x82"
                      "c",
                49, k48 + "\xE2"},
        CutCase{"ZeroCharacters", "abc", 0, ""}),
    [](const auto& test) { return std::string(test.param.name); });

}  // namespace
