// The typed settings accessors: how numbers are read from and written as text.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <limits>
#include <map>
#include <string>

#include "settings/IniAccess.h"
#include "settings/IniFile.h"
#include "tests/common/MemoryIniStore.h"

namespace {

using MemoryStore = MemoryIniStore;

constexpr int32_t kIntMax = std::numeric_limits<int32_t>::max();
constexpr int32_t kIntMin = std::numeric_limits<int32_t>::min();
constexpr int64_t kTimeMax = std::numeric_limits<int64_t>::max();
constexpr int64_t kTimeMin = std::numeric_limits<int64_t>::min();

struct ReadCase {
    const char* stored;    // null: the key is missing
    int32_t expectedInt;   // with default 1
    int64_t expectedTime;  // with default 0
};

// GoogleTest finds this overload by argument-dependent lookup and uses it to print the parameter.
// A null text is turned into a word first, because building a std::string from null is undefined
// behaviour.
void PrintTo(const ReadCase& c, std::ostream* os) {
    *os << (c.stored ? "\"" + std::string(c.stored) + "\"" : "missing");
}

class IniAccessReadTest : public ::testing::TestWithParam<ReadCase> {};

TEST_P(IniAccessReadTest, ReadsTheLeadingNumberOrTheDefault) {
    const ReadCase& c = GetParam();
    MemoryStore store;
    if (c.stored) store.Put("S", "k", c.stored);
    // The defaults are 1 and 0, so a fallback and a parsed zero stay apart for the int: "abc"
    // gives 1, while "-0" gives 0.
    EXPECT_EQ(ReadIniInt(store, "S", "k", 1), c.expectedInt) << "stored: " << c.stored;
    EXPECT_EQ(ReadIniTime(store, "S", "k", 0), c.expectedTime) << "stored: " << c.stored;
}

// ReadCase keeps only pointers, so the padded texts are namespace-scope strings whose c_str()
// stays valid for the whole run.
const std::string kZeros17(17, '0');
const std::string kZeros38(38, '0');
const std::string k19Chars = kZeros17 + "12";   // 19 characters: whole
// An int keeps the 17 zeros and "12", which gives 12; a time has room for all 20 characters and
// gives 123.
const std::string k20Chars = kZeros17 + "123";  // cut to 19 as an int
const std::string kNegative19Chars = "-" + kZeros17 + "1";
// The minus sign takes one of the 19 places, so the int field ends after the first digit that is
// not zero: -1 as an int, -12 as a time.
const std::string kNegative20Chars = "-" + kZeros17 + "12";
const std::string k39Chars = kZeros38 + "7";   // whole as a time
const std::string k40Chars = kZeros38 + "07";  // cut to 39 as a time
const std::string kNegative40Chars = "-" + kZeros38 + "5";
// Even the cut texts are out of range here: the first 19 digits exceed an int32_t and the first 39
// exceed an int64_t, so both results stop at their maximum.
const std::string k45Digits = "123456789012345678901234567890123456789012345";

// A number counts only when it starts at the first character, with one optional minus; a blank, a
// plus or a second minus gives the default. Text after the digits is ignored, and a value out of
// range stops at the nearest limit instead of wrapping: "2147483648" is kIntMax as an int but
// exact as a time.
INSTANTIATE_TEST_SUITE_P(
    Texts, IniAccessReadTest,
    ::testing::Values(
        ReadCase{nullptr, 1, 0}, ReadCase{"", 1, 0}, ReadCase{"07", 7, 7}, ReadCase{"7th", 7, 7},
        ReadCase{"-5", -5, -5}, ReadCase{"-0", 0, 0}, ReadCase{"-", 1, 0}, ReadCase{"+5", 1, 0},
        ReadCase{" 5", 1, 0}, ReadCase{"--5", 1, 0}, ReadCase{"abc", 1, 0},
        ReadCase{"2147483647", kIntMax, 2147483647}, ReadCase{"2147483648", kIntMax, 2147483648},
        ReadCase{"-2147483648", kIntMin, -2147483648LL},
        ReadCase{"-2147483649", kIntMin, -2147483649LL},
        ReadCase{"1709631000", 1709631000, 1709631000},
        ReadCase{"17096310000", kIntMax, 17096310000LL},
        ReadCase{"9223372036854775807", kIntMax, kTimeMax},
        ReadCase{"9223372036854775808", kIntMax, kTimeMax},
        ReadCase{"-9223372036854775808", kIntMin, kTimeMin},
        ReadCase{"-9223372036854775809", kIntMin, kTimeMin},
        // Numbers are read from a 20-byte field (19 characters) and a 40-byte
        // field (39) for times: what lies beyond is cut off first.
        ReadCase{k19Chars.c_str(), 12, 12}, ReadCase{k20Chars.c_str(), 12, 123},
        ReadCase{kNegative19Chars.c_str(), -1, -1}, ReadCase{kNegative20Chars.c_str(), -1, -12},
        ReadCase{k39Chars.c_str(), 0, 7}, ReadCase{k40Chars.c_str(), 0, 0},
        ReadCase{kNegative40Chars.c_str(), 0, 0}, ReadCase{k45Digits.c_str(), kIntMax, kTimeMax}));

TEST(IniAccessWriteTest, NumbersAreWrittenAsPlainDecimalText) {
    struct {
        int32_t value;
        const char* text;
    } const intCases[] = {
        {0, "0"}, {7, "7"}, {-1, "-1"}, {kIntMax, "2147483647"}, {kIntMin, "-2147483648"}};
    for (const auto& c : intCases) {
        MemoryStore store;
        WriteIniInt(store, "S", "k", c.value);
        EXPECT_EQ(store.GetSection("S")->FindEntry("k", true)->m_value, c.text);
        // 99 is not among the written values, so a read that fell back to its default would fail
        // here.
        EXPECT_EQ(ReadIniInt(store, "S", "k", 99), c.value);
    }
    struct {
        int64_t value;
        const char* text;
    } const timeCases[] = {{0, "0"},
                           {1709631000, "1709631000"},
                           {-86400, "-86400"},
                           {kTimeMax, "9223372036854775807"},
                           {kTimeMin, "-9223372036854775808"}};
    for (const auto& c : timeCases) {
        MemoryStore store;
        WriteIniTime(store, "S", "LastPaid", c.value);
        EXPECT_EQ(store.GetSection("S")->FindEntry("LastPaid", true)->m_value, c.text);
        EXPECT_EQ(ReadIniTime(store, "S", "LastPaid", 0), c.value);
    }
}

TEST(IniAccessWriteTest, WritingTheStoredNumberAgainWritesNothing) {
    MemoryStore store;
    store.Put("S", "X", "412");
    store.Put("S", "Y", "0186");
    // These reads bring the stored texts into the cache. Without them there would be nothing to
    // compare with, and both sets below would be written.
    EXPECT_EQ(ReadIniInt(store, "S", "X", -1), 412);
    EXPECT_EQ(ReadIniInt(store, "S", "Y", -1), 186);
    WriteIniInt(store, "S", "X", 412);
    WriteIniInt(store, "S", "Y", 186);  // same number, other text: written
    EXPECT_TRUE(store.Flush());
    EXPECT_EQ(store.m_writes.size(), 1u);
    EXPECT_EQ(store.Value("S", "Y"), "186");
}

}  // namespace
