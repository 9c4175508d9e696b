// Cutting a description to a number of bytes without splitting a character.
#include <gtest/gtest.h>

#include <string>

#include "settings/Utf8Cut.h"

namespace {

// Each row gives CutUtf8 a text, a byte limit and the result it must return. The parameterized
// test compares the two byte for byte. A character that would cross the limit is dropped whole,
// while bytes that form no valid UTF-8 count one by one.
struct CutCase {
    const char* name;
    std::string text;
    size_t maxBytes;
    std::string expected;
};

// GoogleTest finds this overload by argument lookup and prints the row's name for the parameter
// instead of dumping the struct's bytes.
void PrintTo(const CutCase& c, std::ostream* os) {
    *os << c.name;
}

class Utf8CutTest : public ::testing::TestWithParam<CutCase> {};

TEST_P(Utf8CutTest, CutsOnAWholeCharacter) {
    const CutCase& c = GetParam();
    EXPECT_EQ(CutUtf8(c.text, c.maxBytes), c.expected);
}

// Against the limit of 49, 48 letters leave room for one byte, so a two-byte character crosses it.
// 47 leave room for two: a two-byte character just fits, a three-byte one does not.
const std::string k48 = std::string(48, 'a');
const std::string k47 = std::string(47, 'a');

INSTANTIATE_TEST_SUITE_P(
    Cases, Utf8CutTest,
    ::testing::Values(
        CutCase{"ShortTextIsKept", "Home hardware card", 49, "Home hardware card"},
        CutCase{"AsciiIsCutAtTheLimit", std::string(60, 'x'), 49, std::string(49, 'x')},
        CutCase{"TwoByteCharacterEndingAtTheLimitStays",
                k47 + "\xC3\xA9"
                      "b",
                49, k47 + "\xC3\xA9"},
        CutCase{"TwoByteCharacterAcrossTheLimitGoes", k48 + "\xC3\xA9", 49, k48},
        CutCase{"ThreeByteCharacterAcrossTheLimitGoes", k47 + "\xE2\x82\xAC", 49, k47},
        CutCase{"FourByteCharacterAcrossTheLimitGoes", k47 + "\xF0\x9F\x92\xB3", 49, k47},
        // Bytes that are no valid UTF-8 are single characters: a text in
        // another encoding is cut exactly at the limit.
        CutCase{"Latin1IsCutAtTheLimit", k48 + "\xE9\xE9", 49, k48 + "\xE9"},
        CutCase{"StrayContinuationByteCounts", k48 + "\x82\x82", 49, k48 + "\x82"},
        CutCase{"TruncatedSequenceBytesCountAlone",
                k48 + "\xE2\x82"
                      "c",
                49, k48 + "\xE2"},
        CutCase{"OverlongFormIsNotOneCharacter", k48 + "\xC0\xAF", 49, k48 + "\xC0"},
        CutCase{"SurrogateIsNotOneCharacter", k47 + "\xED\xA0\x80", 49, k47 + "\xED\xA0"},
        CutCase{"ZeroBytes", "abc", 0, ""}),
    [](const auto& test) { return std::string(test.param.name); });

}  // namespace
