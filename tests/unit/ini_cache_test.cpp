// The settings cache over a counting in-memory store.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "settings/IniFile.h"
#include "tests/common/MemoryIniStore.h"

namespace {

using CountingStore = MemoryIniStore;

class IniCacheTest : public ::testing::Test {
protected:
    // Passing true lets the cache ask the store for a key it has not met yet. m_present is checked
    // first, so a missing key cannot be mistaken for one that holds an empty text.
    std::string Read(const char* section, const char* key) {
        IniEntry* entry = m_store.GetSection(section)->FindEntry(key, true);
        return entry->m_present ? entry->m_value : "<absent>";
    }

    CountingStore m_store;
};

TEST_F(IniCacheTest, EachKeyIsReadFromTheStoreOnce) {
    m_store.Put("Summary", "NCards", "2");
    EXPECT_EQ(Read("Summary", "NCards"), "2");
    EXPECT_EQ(Read("summary", "ncards"), "2");
    EXPECT_EQ(Read("Summary", "Missing"), "<absent>");
    EXPECT_EQ(Read("Summary", "MISSING"), "<absent>");
    // The store logs one buffer size per read. Four lookups cost two reads, one for each distinct
    // key, since an absent key is remembered as well.
    EXPECT_EQ(m_store.m_readSizes.size(), 2u);

    // The cached value stays even when the store changes underneath.
    m_store.Put("Summary", "NCards", "5");
    EXPECT_EQ(Read("Summary", "NCards"), "2");
    EXPECT_EQ(m_store.m_readSizes.size(), 2u);
}

TEST_F(IniCacheTest, NamesIgnoreAsciiCaseAndKeepTheirFirstForm) {
    IniSection* section = m_store.GetSection("Summary");
    EXPECT_EQ(m_store.GetSection("SUMMARY"), section);
    EXPECT_EQ(section->m_name, "Summary");
    IniEntry* entry = section->FindEntry("NCards", true);
    EXPECT_EQ(section->FindEntry("ncards", false), entry);
    EXPECT_EQ(entry->m_key, "NCards");

    // Only ASCII letters fold: these are different names.
    EXPECT_NE(m_store.GetSection("\xC3\x84"), m_store.GetSection("\xC3\xA4"));

    // The set goes through other spellings, yet the write uses the names from the first GetSection
    // and FindEntry calls.
    m_store.GetSection("summary")->SetEntry("NCARDS", "3");
    EXPECT_TRUE(m_store.Flush());
    EXPECT_EQ(m_store.m_writes, std::vector<std::string>{"Summary/NCards=3"});
}

struct SetCase {
    // Becomes the last part of the test name, so it must be unique and made of letters, digits or
    // underscores.
    const char* name;
    const char* stored;  // value in the store, or null when it lacks the key
    bool readFirst;      // read the key before setting it
    const char* setTo;
    std::vector<std::string> expectedWrites;
    size_t expectedReads;
};

void PrintTo(const SetCase& c, std::ostream* os) {
    *os << c.name;
}

class IniCacheSetTest : public ::testing::TestWithParam<SetCase> {};

TEST_P(IniCacheSetTest, FlushWritesOnlyRealChanges) {
    const SetCase& c = GetParam();
    CountingStore store;
    if (c.stored) store.Put("S", "k", c.stored);
    IniSection* section = store.GetSection("S");
    // A prior read gives SetEntry a known value to compare with; without it a set counts as a
    // change even when the store holds the same text.
    if (c.readFirst) section->FindEntry("k", true);
    section->SetEntry("k", c.setTo);

    // The entry already has its value from SetEntry, so this lookup must not cause a read; the
    // rows with no prior read expect 0.
    IniEntry* entry = section->FindEntry("k", true);
    EXPECT_TRUE(entry->m_present);
    EXPECT_EQ(entry->m_value, c.setTo);
    EXPECT_EQ(entry->m_length, static_cast<int32_t>(std::strlen(c.setTo)));
    EXPECT_TRUE(store.Flush());
    EXPECT_EQ(store.m_writes, c.expectedWrites);
    EXPECT_EQ(store.m_readSizes.size(), c.expectedReads);

    // Everything is clean now: a second flush writes nothing more.
    store.m_writes.clear();
    EXPECT_TRUE(store.Flush());
    EXPECT_TRUE(store.m_writes.empty());
}

// The comparison is by bytes and by presence: "ABC" over "abc" is a change, and so is an empty
// text for a missing key, because absent and empty are different states.
INSTANTIATE_TEST_SUITE_P(
    Cases, IniCacheSetTest,
    ::testing::Values(
        SetCase{"SameBytesStayClean", "abc", true, "abc", {}, 1},
        SetCase{"OtherLetterCaseIsAChange", "abc", true, "ABC", {"S/k=ABC"}, 1},
        SetCase{"EmptyTextForAMissingKeyIsWritten", nullptr, true, "", {"S/k="}, 1},
        SetCase{"EmptyTextOverAValueIsWritten", "x", true, "", {"S/k="}, 1},
        SetCase{"SetBeforeAnyReadNeverAsksTheStore", "old", false, "new", {"S/k=new"}, 0},
        SetCase{"SetBeforeReadWinsEvenWhenEqual", "same", false, "same", {"S/k=same"}, 0}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(IniCacheTest, SettingTheSameBytesAgainKeepsAnEntryDirty) {
    IniSection* section = m_store.GetSection("S");
    section->SetEntry("k", "1");
    // The cached text already equals "1", but it has not reached the store, so this equal set must
    // not mark the entry clean.
    section->SetEntry("k", "1");
    EXPECT_TRUE(section->FindEntry("k", false)->m_dirty);
    EXPECT_TRUE(m_store.Flush());
    EXPECT_EQ(m_store.m_writes, std::vector<std::string>{"S/k=1"});
}

struct LengthCase {
    size_t length;
    std::vector<int32_t> expectedSizes;
};

void PrintTo(const LengthCase& c, std::ostream* os) {
    *os << c.length << " bytes";
}

class IniCacheLengthTest : public ::testing::TestWithParam<LengthCase> {};

// A read that fills the buffer up to its last byte may have been cut, so it
// is repeated with twice the room.
TEST_P(IniCacheLengthTest, LongValuesAreReadWholeWithALargerBuffer) {
    const LengthCase& c = GetParam();
    CountingStore store;
    std::string value;
    for (size_t i = 0; i < c.length; ++i) value += static_cast<char>('a' + i % 26);
    store.Put("S", "Description", value);
    IniEntry* entry = store.GetSection("S")->FindEntry("Description", true);
    EXPECT_EQ(entry->m_value, value);
    EXPECT_EQ(entry->m_length, static_cast<int32_t>(c.length));
    EXPECT_EQ(store.m_readSizes, c.expectedSizes);
}

// A buffer of 256 holds 255 characters and the terminator. 254 characters leave a byte free and
// are known to be whole; 255 look the same as a cut text, so 512 is tried. 5000 characters outgrow
// 4096 and end at 8192.
INSTANTIATE_TEST_SUITE_P(Lengths, IniCacheLengthTest,
                         ::testing::Values(LengthCase{0, {256}}, LengthCase{254, {256}},
                                           LengthCase{255, {256, 512}}, LengthCase{300, {256, 512}},
                                           LengthCase{511, {256, 512, 1024}},
                                           LengthCase{5000, {256, 512, 1024, 2048, 4096, 8192}}));

TEST_F(IniCacheTest, AStoredValueEqualToTheMissingMarkerReadsAsAbsent) {
    // Absence is told by the text that comes back from the read, so a key that really holds the
    // marker cannot be told from a missing one.
    m_store.Put("S", "k", INI_MISSING_MARKER);
    EXPECT_EQ(std::strlen(INI_MISSING_MARKER), 11u);
    EXPECT_EQ(Read("S", "k"), "<absent>");
}

TEST_F(IniCacheTest, FlushWritesNewestSectionAndNewestKeyFirst) {
    IniSection* a = m_store.GetSection("A");
    IniSection* b = m_store.GetSection("B");
    a->SetEntry("a1", "1");
    b->SetEntry("k1", "1");
    b->SetEntry("k2", "2");
    // Section A was created before B, so it stays behind B although this key is the last one set:
    // the order of creation counts, not that of the changes.
    a->SetEntry("a2", "2");
    b->FindEntry("clean", true);
    EXPECT_TRUE(m_store.Flush());
    EXPECT_EQ(m_store.m_writes, (std::vector<std::string>{"B/k2=2", "B/k1=1", "A/a2=2", "A/a1=1"}));
}

TEST_F(IniCacheTest, DiscardIsOneWayAndSurvivesClear) {
    m_store.GetSection("S")->SetEntry("before", "1");
    // The flag also covers changes made before it was set: "before" is already dirty and is still
    // never written. Flush nevertheless reports success.
    m_store.m_discard = true;
    m_store.GetSection("S")->SetEntry("after", "2");
    EXPECT_TRUE(m_store.Flush());
    m_store.Clear();
    EXPECT_TRUE(m_store.m_discard);
    m_store.GetSection("S")->SetEntry("afterClear", "3");
    EXPECT_TRUE(m_store.Flush());
    EXPECT_TRUE(m_store.m_writes.empty());
}

TEST_F(IniCacheTest, ClearForgetsEverythingSoTheStoreIsAskedAgain) {
    m_store.Put("S", "k", "stored");
    EXPECT_EQ(Read("S", "k"), "stored");
    m_store.GetSection("S")->SetEntry("k", "unsaved");
    m_store.Clear();
    EXPECT_EQ(m_store.m_sections, nullptr);
    EXPECT_EQ(Read("S", "k"), "stored");
    EXPECT_EQ(m_store.m_readSizes.size(), 2u);
    EXPECT_TRUE(m_store.Flush());
    EXPECT_TRUE(m_store.m_writes.empty());
}

TEST_F(IniCacheTest, AFailedWriteStaysDirtyAndIsReported) {
    IniSection* section = m_store.GetSection("S");
    section->SetEntry("a", "1");
    section->SetEntry("b", "2");
    // The store still logs each attempt while it refuses, which lets the test see that the failure
    // of "b" did not keep "a" from being tried.
    m_store.m_failWrites = true;
    EXPECT_FALSE(m_store.Flush());
    // Every dirty entry was still tried.
    EXPECT_EQ(m_store.m_writes, (std::vector<std::string>{"S/b=2", "S/a=1"}));
    EXPECT_TRUE(section->FindEntry("a", false)->m_dirty);

    m_store.m_failWrites = false;
    m_store.m_writes.clear();
    EXPECT_TRUE(m_store.Flush());
    EXPECT_EQ(m_store.m_writes, (std::vector<std::string>{"S/b=2", "S/a=1"}));
    EXPECT_FALSE(section->FindEntry("a", false)->m_dirty);
}

}  // namespace
