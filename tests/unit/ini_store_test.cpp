// The settings file store on real files in a temporary folder.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "settings/IniAccess.h"
#include "settings/IniFile.h"
#include "settings/IniStore.h"
#include "tests/common/TempFolder.h"

namespace {

using namespace std::string_literals;

enum class Op { Read, Write };

// One row either reads or writes. In a read row value stays empty and is not used; in a write row
// it is also what must read back afterwards.
struct StoreCase {
    const char* name;
    // A text with a NUL inside needs the s suffix in its row: as a plain literal it would be taken
    // as a C string and end at the NUL.
    std::optional<std::string> before;  // the file, or none
    Op op;
    std::string section;
    std::string key;
    std::string value;                    // the value written
    std::optional<std::string> expected;  // Read: the value, none when absent;
                                          // Write: the file after, none when refused
};

void PrintTo(const StoreCase& c, std::ostream* os) {
    *os << c.name;
}

class IniStoreContractTest : public ::testing::TestWithParam<StoreCase> {};

TEST_P(IniStoreContractTest, Holds) {
    const StoreCase& c = GetParam();
    TempFolder folder;
    std::string path = folder.File("Duedatekeeper.ini");
    if (c.before) WriteBytes(path, *c.before);

    if (c.op == Op::Read) {
        EXPECT_EQ(ReadIniFileValue(path, c.section, c.key), c.expected);
        // ReadBytes gives none for a missing file, so this also checks that reading does not
        // create one.
        EXPECT_EQ(ReadBytes(path), c.before);
        return;
    }
    IniWriteResult result = WriteIniFileValue(path, c.section, c.key, c.value);
    if (!c.expected) {
        EXPECT_FALSE(result.ok);
        EXPECT_FALSE(result.error.empty());
        EXPECT_EQ(ReadBytes(path), c.before) << "a refused write must leave the file as it was";
        return;
    }
    ASSERT_TRUE(result.ok) << result.error;
    EXPECT_EQ(ReadBytes(path), c.expected);
    // Closes the loop over the quoting: a value whose stored form has added quotes must come back
    // without them.
    EXPECT_EQ(ReadIniFileValue(path, c.section, c.key), c.value) << "the value reads back";
    EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));
}

// Mixes line ends and holds lines that are not keys. Replacing NCards may touch one line only: its
// indent and the blanks around the equals sign stay, the 2 becomes 3, and the blanks after the old
// value go.
const std::string kOddFile =
    "; settings\r\n"
    "stray=before any section\n"
    "[Summary]\n"
    "not a key line\n"
    "  NCards = 2   \n"
    "[broken\n"
    "\n"
    "[65]\n"
    "Description=Home hardware card\n";

// Reading trims the blanks around a value and then removes one pair of quotes. The writer
// therefore adds a pair when a value starts or ends with a blank or is itself quoted: "Gold" with
// its quotes is stored with two on each side and loses just one pair when read. A new key goes
// after the last key line of its section, before blank lines and comments that lead to the next
// one. Line breaks are refused, since "a\n[T]\nk=2" would otherwise become three lines and open
// another section.
INSTANTIATE_TEST_SUITE_P(
    Cases, IniStoreContractTest,
    ::testing::Values(
        // Reading: what is missing reads as absent.
        StoreCase{"MissingFile", std::nullopt, Op::Read, "Summary", "NCards", "", std::nullopt},
        StoreCase{"MissingSection", "[Other]\nNCards=1\n", Op::Read, "Summary", "NCards", "",
                  std::nullopt},
        StoreCase{"MissingKey", "[Summary]\nX=1\n", Op::Read, "Summary", "NCards", "",
                  std::nullopt},
        StoreCase{"KeyBeforeAnySectionIsNoKey", "NCards=1\n[Summary]\n", Op::Read, "Summary",
                  "NCards", "", std::nullopt},
        StoreCase{"EmptyValueIsPresent", "[Summary]\nNCards=\n", Op::Read, "Summary", "NCards", "",
                  ""},
        StoreCase{"NamesIgnoreAsciiCase", "[summary]\nncards=3\n", Op::Read, "SUMMARY", "NCards",
                  "", "3"},
        StoreCase{"BlanksAroundNamesAndValue", "[ Summary ]\n\t NCards =  3 \t\n", Op::Read,
                  "Summary", "NCards", "", "3"},
        StoreCase{"QuotesKeepBlanks", "[S]\nk=\"  two  \"\n", Op::Read, "S", "k", "", "  two  "},
        StoreCase{"LoneQuoteStays", "[S]\nk=\"open\n", Op::Read, "S", "k", "", "\"open"},
        StoreCase{"CommentIsNoKey", "[S]\n;k=1\n k=2\n", Op::Read, "S", "k", "", "2"},
        StoreCase{"CrLf", "[S]\r\nk=v\r\n", Op::Read, "S", "k", "", "v"},
        StoreCase{"ByteOrderMark", "\xEF\xBB\xBF[S]\nk=v\n", Op::Read, "S", "k", "", "v"},
        StoreCase{"FirstDuplicateKeyWins", "[S]\nk=1\nk=2\n[s]\nk=3\n", Op::Read, "S", "k", "",
                  "1"},
        StoreCase{"DuplicateSectionsAreOne", "[S]\na=1\n[T]\n[s]\nb=2\n", Op::Read, "S", "b", "",
                  "2"},
        StoreCase{"BinaryFileReadsAsMissing", "[S]\nk=v\n\0\x01"s, Op::Read, "S", "k", "",
                  std::nullopt},

        // Writing: only the line of the key changes, or one line is added.
        StoreCase{"NewFile", std::nullopt, Op::Write, "Summary", "NCards", "2",
                  "[Summary]\nNCards=2\n"},
        StoreCase{"ReplaceKeepsEveryOtherByte", kOddFile, Op::Write, "summary", "ncards", "3",
                  "; settings\r\nstray=before any section\n[Summary]\nnot a key line\n"
                  "  NCards = 3\n[broken\n\n[65]\nDescription=Home hardware card\n"},
        StoreCase{"NewKeyAfterTheLastKeyOfItsSection", "[S]\na=1\n\n; about T\n[T]\nb=2\n",
                  Op::Write, "S", "c", "3", "[S]\na=1\nc=3\n\n; about T\n[T]\nb=2\n"},
        StoreCase{"NewKeyInAnEmptySection", "[S]\n[T]\n", Op::Write, "S", "c", "3",
                  "[S]\nc=3\n[T]\n"},
        StoreCase{"NewSectionAtTheEnd", "[S]\na=1", Op::Write, "T", "b", "2",
                  "[S]\na=1\n[T]\nb=2\n"},
        StoreCase{"NewKeyAfterALastLineWithoutLineEnd", "[S]\na=1", Op::Write, "S", "b", "2",
                  "[S]\na=1\nb=2\n"},
        StoreCase{"CrLfFileGetsCrLfLines", "[S]\r\na=1\r\n", Op::Write, "S", "b", "2",
                  "[S]\r\na=1\r\nb=2\r\n"},
        StoreCase{"CrLfKeptOnAReplacedLine", "[S]\r\na=1\r\n", Op::Write, "S", "a", "22",
                  "[S]\r\na=22\r\n"},
        StoreCase{"ByteOrderMarkKept", "\xEF\xBB\xBF[S]\na=1\n", Op::Write, "S", "a", "2",
                  "\xEF\xBB\xBF[S]\na=2\n"},
        StoreCase{"ByteOrderMarkOnlyFile", "\xEF\xBB\xBF", Op::Write, "S", "a", "2",
                  "\xEF\xBB\xBF[S]\na=2\n"},
        StoreCase{"FirstDuplicateKeyIsReplaced", "[S]\nk=1\nk=2\n", Op::Write, "S", "k", "3",
                  "[S]\nk=3\nk=2\n"},
        StoreCase{"BlanksAtTheEndsAreQuoted", "[S]\n", Op::Write, "S", "Description", " Gold card ",
                  "[S]\nDescription=\" Gold card \"\n"},
        StoreCase{"QuotedTextIsQuotedAgain", "[S]\n", Op::Write, "S", "Description", "\"Gold\"",
                  "[S]\nDescription=\"\"Gold\"\"\n"},
        StoreCase{"InnerQuotesAndBlanksStayPlain", "[S]\n", Op::Write, "S", "Description",
                  "My \"Gold\" card", "[S]\nDescription=My \"Gold\" card\n"},
        StoreCase{"EmptyValue", "[S]\nk=1\n", Op::Write, "S", "k", "", "[S]\nk=\n"},
        StoreCase{"EightBitText", "[S]\n", Op::Write, "S", "k", "Caf\xE9 \xC3\xA9",
                  "[S]\nk=Caf\xE9 \xC3\xA9\n"},

        // Refused: the file stays as it was.
        StoreCase{"LineFeedInValue", "[S]\n", Op::Write, "S", "k", "a\n[T]\nk=2", std::nullopt},
        StoreCase{"CarriageReturnInValue", "[S]\n", Op::Write, "S", "k", "a\rb", std::nullopt},
        StoreCase{"NulInValue", "[S]\n", Op::Write, "S", "k", "a\0b"s, std::nullopt},
        StoreCase{"LineBreakInSection", std::nullopt, Op::Write, "S\n", "k", "1", std::nullopt},
        StoreCase{"BracketInSection", std::nullopt, Op::Write, "S]x", "k", "1", std::nullopt},
        StoreCase{"BlankAroundSection", std::nullopt, Op::Write, " S", "k", "1", std::nullopt},
        StoreCase{"EqualsInKey", std::nullopt, Op::Write, "S", "k=x", "1", std::nullopt},
        StoreCase{"CommentKey", std::nullopt, Op::Write, "S", ";k", "1", std::nullopt},
        StoreCase{"SectionLikeKey", std::nullopt, Op::Write, "S", "[k", "1", std::nullopt},
        StoreCase{"BlankAroundKey", std::nullopt, Op::Write, "S", "k ", "1", std::nullopt},
        StoreCase{"BinaryFileIsNeverOverwritten", "[S]\nk=v\n\0\x01"s, Op::Write, "S", "k", "w",
                  std::nullopt}),
    [](const auto& test) { return std::string(test.param.name); });

// The mask drops the file type bits of st_mode and keeps the permission bits, so the result
// compares directly with values such as 0600.
mode_t ModeOf(const std::string& path) {
    struct stat info {};
    stat(path.c_str(), &info);
    return info.st_mode & 07777;
}

TEST(IniStoreFileTest, NewFilesArePrivateAndExistingFilesKeepTheirMode) {
    TempFolder folder;
    std::string path = folder.File("Duedatekeeper.ini");
    // With an empty mask the file gets exactly the mode the store asks for. Under a mask such as
    // 077, a file requested with 0666 would end up as 0600 too and the check would prove nothing.
    mode_t oldMask = umask(0);
    ASSERT_TRUE(WriteIniFileValue(path, "S", "k", "1").ok);
    umask(oldMask);
    EXPECT_EQ(ModeOf(path), 0600u);

    for (mode_t mode : {0644u, 0640u, 0604u}) {
        chmod(path.c_str(), mode);
        // The value must differ in each round, because an equal value leaves the file alone and
        // would not test the replacement. The octal modes give "420", "416" and "388".
        ASSERT_TRUE(WriteIniFileValue(path, "S", "k", std::to_string(mode)).ok);
        EXPECT_EQ(ModeOf(path), mode);
    }
}

TEST(IniStoreFileTest, SomethingOtherThanAFileIsNeverReplaced) {
    TempFolder folder;
    std::string dirPath = folder.File("folder.ini");
    std::filesystem::create_directory(dirPath);
    std::string fifoPath = folder.File("fifo.ini");
    // Opening a FIFO for reading normally waits for a writer. None ever comes here, so a plain
    // open would hang the test.
    ASSERT_EQ(mkfifo(fifoPath.c_str(), 0600), 0);

    for (const std::string& path : {dirPath, fifoPath}) {
        // A FIFO must neither block the reader nor be replaced by a file.
        EXPECT_EQ(ReadIniFileValue(path, "S", "k"), std::nullopt);
        IniWriteResult result = WriteIniFileValue(path, "S", "k", "1");
        EXPECT_FALSE(result.ok);
        EXPECT_FALSE(result.error.empty());
    }
    EXPECT_TRUE(std::filesystem::is_directory(dirPath));
    EXPECT_TRUE(std::filesystem::is_fifo(fifoPath));

    // Nothing is made beside them, nor beside a device a link leads to.
    const std::string deviceLink = folder.File("device.ini");
    std::filesystem::create_symlink("/dev/null", deviceLink);
    EXPECT_FALSE(WriteIniFileValue(deviceLink, "S", "k", "1").ok);
    // The result is kept and the file removed before the check, so that a failed run does not
    // leave a lock file in /dev.
    const bool deviceLocked = std::filesystem::exists("/dev/null.lock");
    if (deviceLocked) std::filesystem::remove("/dev/null.lock");
    EXPECT_FALSE(deviceLocked);
    for (const std::string& path : {dirPath, fifoPath}) {
        EXPECT_FALSE(std::filesystem::exists(path + ".lock")) << path;
    }
}

TEST(IniStoreFileTest, WritingTheValueTheFileHoldsLeavesTheFileAlone) {
    TempFolder folder;
    std::string path = folder.File("Duedatekeeper.ini");
    WriteBytes(path, "[S]\nk = 1\n");
    struct stat before {};
    stat(path.c_str(), &before);
    ASSERT_TRUE(WriteIniFileValue(path, "s", "K", "1").ok);
    struct stat after {};
    stat(path.c_str(), &after);
    // A replacement by rename would bring a new inode, so an equal number shows that the file was
    // not replaced.
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(ReadBytes(path), "[S]\nk = 1\n");
}

TEST(IniStoreFileTest, ATempFileLeftByAKilledWriterIsReplaced) {
    TempFolder folder;
    std::string path = folder.File("Duedatekeeper.ini");
    WriteBytes(path + ".tmp", "half a file");
    // Read-only, so a writer without special rights cannot simply open the leftover and write into
    // it; it has to be put out of the way first.
    chmod((path + ".tmp").c_str(), 0444);
    ASSERT_TRUE(WriteIniFileValue(path, "S", "k", "1").ok);
    EXPECT_EQ(ReadBytes(path), "[S]\nk=1\n");
    EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));

    // Also by a save that finds nothing to change.
    WriteBytes(path + ".tmp", "half a file");
    // The value is already stored, so the file itself is not rewritten, but the leftover must go
    // all the same.
    ASSERT_TRUE(WriteIniFileValue(path, "S", "k", "1").ok);
    EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));
}

// At the program's end the lock file and a stale temp file go, unless
// another writer holds the lock.
TEST(IniStoreFileTest, TheLockFileGoesAtTheEndUnlessAWriterHoldsIt) {
    TempFolder folder;
    std::filesystem::create_directory(folder.File("synced"));
    const std::string target = folder.File("synced/Duedatekeeper.ini");
    const std::string link = folder.File("Duedatekeeper.ini");
    WriteBytes(target, "");
    std::filesystem::create_symlink("synced/Duedatekeeper.ini", link);
    ASSERT_TRUE(WriteIniFileValue(link, "S", "k", "1").ok);
    // The lock file outlives the write that made it; removing it is left to RemoveIniLockFile.
    ASSERT_TRUE(std::filesystem::exists(target + ".lock"));

    // A flock lock belongs to an open file description, not to the process, so this separate open
    // can stand for another writer within the same test.
    const int held = open((target + ".lock").c_str(), O_RDWR | O_CLOEXEC);
    ASSERT_EQ(flock(held, LOCK_EX), 0);
    // The lock is released only by the close below, so this call must give up at once; waiting for
    // the lock would never end.
    RemoveIniLockFile(link);
    EXPECT_TRUE(std::filesystem::exists(target + ".lock")) << "held by a writer";
    close(held);

    WriteBytes(target + ".tmp", "half a file");
    RemoveIniLockFile(link);
    EXPECT_FALSE(std::filesystem::exists(target + ".lock"));
    EXPECT_FALSE(std::filesystem::exists(target + ".tmp"));
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(ReadBytes(target), "[S]\nk=1\n");
    RemoveIniLockFile(link);  // nothing there: nothing happens
    ASSERT_TRUE(WriteIniFileValue(link, "S", "k", "2").ok);
}

// A settings file kept as a link (into a synchronised folder, say) stays a
// link, and the file it leads to gets the change; a link that leads nowhere
// is a failed write, never a new file in its place.
TEST(IniStoreFileTest, ALinkIsWrittenThroughAndABrokenLinkFails) {
    TempFolder folder;
    std::filesystem::create_directory(folder.File("synced"));
    const std::string target = folder.File("synced/Duedatekeeper.ini");
    const std::string link = folder.File("Duedatekeeper.ini");
    WriteBytes(target, "[S]\nk=1\n");
    std::filesystem::create_symlink("synced/Duedatekeeper.ini", link);

    ASSERT_TRUE(WriteIniFileValue(link, "S", "k", "2").ok);
    // Renaming a new file onto the link's own path would replace the link, so the path has to be
    // resolved before the write.
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(ReadBytes(target), "[S]\nk=2\n");
    EXPECT_TRUE(std::filesystem::exists(target + ".lock")) << "locked beside the target";
    EXPECT_FALSE(std::filesystem::exists(link + ".tmp"));

    // The first link names a folder that does not exist; the second names itself, so following it
    // never reaches a file.
    struct {
        const char* name;
        const char* leadsTo;
    } const broken[] = {{"dangling.ini", "missing/Duedatekeeper.ini"}, {"loop.ini", "loop.ini"}};
    for (const auto& c : broken) {
        const std::string path = folder.File(c.name);
        std::filesystem::create_symlink(c.leadsTo, path);
        EXPECT_EQ(ReadIniFileValue(path, "S", "k"), std::nullopt) << c.name;
        // A read gives none for a missing key and for an unreadable file alike; IniFileProblem
        // tells the two apart.
        EXPECT_NE(IniFileProblem(path), std::nullopt) << c.name;
        IniWriteResult result = WriteIniFileValue(path, "S", "k", "1");
        EXPECT_FALSE(result.ok) << c.name;
        EXPECT_FALSE(result.error.empty()) << c.name;
        EXPECT_TRUE(std::filesystem::is_symlink(path)) << c.name;
    }
}

TEST(IniStoreFileTest, AFileOverTheSizeBoundIsNeitherReadNorReplaced) {
    TempFolder folder;
    const std::string path = folder.File("Duedatekeeper.ini");
    std::string text = "[S]\nk=1\n";
    // Eight bytes of text plus the bound itself put the file 8 bytes over. The line feeds are
    // blank lines, so they add size and no keys.
    text.append(static_cast<size_t>(kMaxIniFileSize), '\n');
    WriteBytes(path, text);
    EXPECT_EQ(ReadIniFileValue(path, "S", "k"), std::nullopt);
    ASSERT_NE(IniFileProblem(path), std::nullopt);
    EXPECT_NE(IniFileProblem(path)->find("larger than"), std::string::npos);
    EXPECT_FALSE(WriteIniFileValue(path, "S", "k", "2").ok);
    EXPECT_EQ(std::filesystem::file_size(path), text.size());

    // A file of the bound itself is an ordinary file.
    text.resize(static_cast<size_t>(kMaxIniFileSize));
    WriteBytes(path, text);
    EXPECT_EQ(IniFileProblem(path), std::nullopt);
    EXPECT_EQ(ReadIniFileValue(path, "S", "k"), "1");
}

// What the store writes it reads again: a flush that would take the file over
// the bound fails with the reason and leaves the file as it was, readable.
TEST(IniStoreFileTest, AWriteNeverTakesTheFileOverTheSizeBound) {
    const struct {
        const char* what;
        int64_t size;  // of the file before the flush
        bool readable;
    } cases[] = {
        {"one byte under the bound", kMaxIniFileSize - 1, true},
        {"the bound", kMaxIniFileSize, true},
        {"one byte over the bound", kMaxIniFileSize + 1, false},
    };
    for (const auto& c : cases) {
        TempFolder folder;
        const std::string path = folder.File("Duedatekeeper.ini");
        std::string text = "[Summary]\nNCards=0\n";
        // The starting text counts 19 bytes, so size minus 19 line feeds make the file exactly as
        // long as the case asks.
        text.append(static_cast<size_t>(c.size) - text.size(), '\n');
        WriteBytes(path, text);
        {
            // The inner block destroys the store before the file is compared, so a write made on
            // destruction would show up too.
            PrivateIniFile file(path.c_str());
            EXPECT_EQ(file.GetSection("Summary")->FindEntry("NCards", true)->m_present, c.readable)
                << c.what;
            // Together the new lines need 11 bytes, "X=120" and "Y=80" with their line feeds, and
            // either one alone is more than the single byte that is free in the first case. So
            // neither key fits in any of the three.
            file.GetSection("Summary")->SetEntry("X", "120");
            file.GetSection("Summary")->SetEntry("Y", "80");
            const IniWriteResult saved = file.Flush();
            EXPECT_FALSE(saved) << c.what;
            EXPECT_NE(saved.error.find("larger than 16 MiB"), std::string::npos)
                << c.what << ": " << saved.error;
            // The failed entries are still dirty, and without this the destructor would flush them
            // a second time.
            file.m_discard = true;
        }
        EXPECT_EQ(ReadBytes(path), text) << c.what;
        EXPECT_EQ(IniFileProblem(path) == std::nullopt, c.readable) << c.what;
    }

    // A write that ends exactly at the bound is made, and reads back.
    TempFolder folder;
    const std::string path = folder.File("Duedatekeeper.ini");
    std::string text = "[S]\nk=1\n";
    const std::string added = "x=2\n";
    // Leaves exactly the 4 bytes of "x=2" and its line feed. The new line goes after k=1 and
    // before the spaces; at the very end it would need one more line feed, as the padding has
    // none, and the file would pass the bound.
    text.append(static_cast<size_t>(kMaxIniFileSize) - text.size() - added.size(), ' ');
    WriteBytes(path, text);
    ASSERT_TRUE(WriteIniFileValue(path, "S", "x", "2").ok);
    EXPECT_EQ(std::filesystem::file_size(path), static_cast<uintmax_t>(kMaxIniFileSize));
    EXPECT_EQ(ReadIniFileValue(path, "S", "x"), "2");
}

// The store as the cache sees it: the two calls of the profile interface.
TEST(PrivateIniFileTest, ReadStringFollowsTheProfileCall) {
    TempFolder folder;
    std::string path = folder.File("Duedatekeeper.ini");
    WriteBytes(path, "[S]\nk=abcdef\n");
    PrivateIniFile file(path.c_str());
    char buffer[8];
    EXPECT_EQ(file.ReadString("S", "k", "dflt", buffer, 8), 6);
    EXPECT_STREQ(buffer, "abcdef");
    // The size includes the terminator, so 4 leaves room for 3 characters. A result of size minus
    // one is what makes the cache try again with a larger buffer, since the text may have been
    // cut.
    EXPECT_EQ(file.ReadString("S", "k", "dflt", buffer, 4), 3);
    EXPECT_STREQ(buffer, "abc");
    EXPECT_EQ(file.ReadString("S", "missing", "dflt", buffer, 8), 4);
    EXPECT_STREQ(buffer, "dflt");
    // The default is copied under the same limit as a stored value and is cut to "def".
    EXPECT_EQ(file.ReadString("S", "missing", "default", buffer, 4), 3);
    EXPECT_STREQ(buffer, "def");
}

TEST(PrivateIniFileTest, AFailedWriteIsReportedWithItsReason) {
    TempFolder folder;
    std::string path = folder.File("Duedatekeeper.ini");
    PrivateIniFile file(path.c_str());
    EXPECT_EQ(file.WriteString("S", "k", "two\nlines"), 0);
    EXPECT_FALSE(std::filesystem::exists(path));

    file.GetSection("S")->SetEntry("Description", "two\r\nlines");
    const IniWriteResult saved = file.Flush();
    EXPECT_FALSE(saved);
    EXPECT_NE(saved.error, "");
    EXPECT_TRUE(file.GetSection("S")->FindEntry("Description", false)->m_dirty);
    file.m_discard = true;
}

// A flush is one replacement of the file; a value that cannot be stored
// fails alone and stays dirty, while the other keys of the flush are saved.
TEST(PrivateIniFileTest, AFlushWritesItsKeysInOneReplacement) {
    TempFolder folder;
    std::string path = folder.File("Duedatekeeper.ini");
    WriteBytes(path, "; kept\n[Summary]\nNCards=2\nCard0=65\nCard1=66\n");
    struct stat before {};
    stat(path.c_str(), &before);
    PrivateIniFile file(path.c_str());
    WriteIniInt(file, "Summary", "NCards", 1);
    WriteIniInt(file, "Summary", "Card0", 66);
    // The line feed makes this one value impossible to store. In flush order it comes after DueDay
    // and before the Summary keys, so writes on both sides of it must survive.
    file.GetSection("66")->SetEntry("Description", "two\nlines");
    WriteIniInt(file, "66", "DueDay", 12);
    const IniWriteResult saved = file.Flush();
    // One refused key makes the whole result a failure, although the other three are saved; which
    // key it was shows in the m_dirty flags.
    EXPECT_FALSE(saved);
    EXPECT_NE(saved.error, "");
    // Known keys are replaced in their lines, so Card1 and the comment keep their places, and the
    // new section is added at the end.
    EXPECT_EQ(ReadBytes(path),
              "; kept\n[Summary]\nNCards=1\nCard0=66\nCard1=66\n[66]\nDueDay=12\n");
    EXPECT_TRUE(file.GetSection("66")->FindEntry("Description", false)->m_dirty);
    EXPECT_FALSE(file.GetSection("66")->FindEntry("DueDay", false)->m_dirty);
    EXPECT_FALSE(file.GetSection("Summary")->FindEntry("NCards", false)->m_dirty);
    file.m_discard = true;
}

// The file is parsed once and kept while it stays the same; a file that
// another program replaced is read again after a clear.
TEST(PrivateIniFileTest, AFileChangedOutsideIsReadAgain) {
    TempFolder folder;
    std::string path = folder.File("Duedatekeeper.ini");
    WriteBytes(path, "[S]\nk=1\n");
    PrivateIniFile file(path.c_str());
    EXPECT_EQ(ReadIniInt(file, "S", "k", 0), 1);
    WriteBytes(path + ".new", "[S]\nk=2\nj=3\n");
    // The rename puts another file under the same path, as a program that saves through a temp
    // file does.
    std::filesystem::rename(path + ".new", path);
    EXPECT_EQ(ReadIniInt(file, "S", "k", 0), 1) << "a cached key keeps its value";
    EXPECT_EQ(ReadIniInt(file, "S", "j", 0), 3) << "a new key comes from the new file";
    file.Clear();
    EXPECT_EQ(ReadIniInt(file, "S", "k", 0), 2);
    file.m_discard = true;
}

TEST(PrivateIniFileTest, DestructionFlushesUnlessDiscarded) {
    TempFolder folder;
    std::string path = folder.File("Duedatekeeper.ini");
    {
        PrivateIniFile file(path.c_str());
        WriteIniInt(file, "Summary", "RunType", 1);
        // Objects are destroyed in reverse order: discarded goes first and must write nothing,
        // then file flushes RunType.
        PrivateIniFile discarded(path.c_str());
        WriteIniInt(discarded, "Summary", "NCards", 7);
        discarded.m_discard = true;
        discarded.Clear();
    }
    EXPECT_EQ(ReadBytes(path), "[Summary]\nRunType=1\n");
}

// Runs one program session as the main window drives the settings: reads at
// start-up, changes during the run, "X" and "Y" on Exit and a flush.
class CountingIniFile : public PrivateIniFile {
public:
    using PrivateIniFile::PrivateIniFile;
    // Logs the writes before passing the same vector on, so refused ones are logged too. A flush
    // from a base destructor does not come through here, because virtual calls no longer reach the
    // derived class at that point.
    IniWriteResult WriteStrings(std::vector<IniPendingWrite>& writes) override {
        ++m_flushes;
        for (const IniPendingWrite& write : writes) {
            m_writes.push_back(std::string(write.section) + "/" + write.key + "=" + write.value);
        }
        return PrivateIniFile::WriteStrings(writes);
    }
    std::vector<std::string> m_writes;  // in the order handed to the store
    int m_flushes = 0;                  // flushes that reached the store
};

// The values are mostly unused; what matters is the effect on the cache. A first read creates an
// entry, the order of creation fixes the flush order, and a later set of an equal text stays clean
// once the stored text is known.
void LayOutCards(IniFile& file, bool firstLayout) {
    int32_t count = ReadIniInt(file, "Summary", "NCards", 0);
    // X and Y get their entries before any card key here, which is why a flush writes them after
    // Card1 and Card0.
    if (firstLayout) {
        ReadIniInt(file, "Summary", "X", -1);
        ReadIniInt(file, "Summary", "Y", -1);
    }
    for (int32_t i = 0; i < count; ++i) {
        // The stored id doubles as the section name: Card0=65 leads to section [65].
        int32_t id = ReadIniInt(file, "Summary", ("Card" + std::to_string(i)).c_str(), -1);
        std::string section = std::to_string(id);
        file.GetSection(section.c_str())->FindEntry("Description", true);
        ReadIniInt(file, section.c_str(), "ClosingDay", 1);
        ReadIniInt(file, section.c_str(), "DueDay", 1);
        ReadIniTime(file, section.c_str(), "LastPaid", 0);
    }
}

void ExitAt(IniFile& file, int32_t x, int32_t y) {
    WriteIniInt(file, "Summary", "X", x);
    WriteIniInt(file, "Summary", "Y", y);
    ASSERT_TRUE(file.Flush());
}

TEST(IniWorkedExampleTest, TwoCardsThenOnePaymentOnARealFile) {
    TempFolder folder;
    std::string path = folder.File("Duedatekeeper.ini");
    {
        CountingIniFile file(path.c_str());
        ReadIniInt(file, "Summary", "RunType", 2);
        // No file exists yet, so NCards falls back to 0 and the card loop does not run.
        LayOutCards(file, true);
        // The card list editor applies two new cards.
        struct {
            int32_t id;
            const char* description;
            int32_t closingDay, dueDay;
        } const cards[] = {{65, "Home hardware card", 3, 28}, {66, "Travel rewards", 17, 12}};
        WriteIniInt(file, "Summary", "NCards", 2);
        for (int32_t i = 0; i < 2; ++i) {
            WriteIniInt(file, "Summary", ("Card" + std::to_string(i)).c_str(), cards[i].id);
            std::string section = std::to_string(cards[i].id);
            file.GetSection(section.c_str())->SetEntry("Description", cards[i].description);
            WriteIniInt(file, section.c_str(), "ClosingDay", cards[i].closingDay);
            WriteIniInt(file, section.c_str(), "DueDay", cards[i].dueDay);
            WriteIniTime(file, section.c_str(), "LastPaid", 0);
        }
        // Now the count is 2, taken from the unsaved entries in the cache: reads see changes
        // before they reach the file.
        LayOutCards(file, false);
        EXPECT_FALSE(std::filesystem::exists(path)) << "nothing is written before Exit";
        ExitAt(file, 412, 186);
        // Sections were created in the order Summary, 65, 66 and are written newest first, as are
        // the keys in each. RunType has an entry but is clean, so it is missing here.
        EXPECT_EQ(file.m_writes,
                  (std::vector<std::string>{
                      "66/LastPaid=0", "66/DueDay=12", "66/ClosingDay=17",
                      "66/Description=Travel rewards", "65/LastPaid=0", "65/DueDay=28",
                      "65/ClosingDay=3", "65/Description=Home hardware card", "Summary/Card1=66",
                      "Summary/Card0=65", "Summary/Y=186", "Summary/X=412", "Summary/NCards=2"}));
        EXPECT_EQ(file.m_flushes, 1);
    }
    // Each new section goes to the end of the file and each new key after the last one of its
    // section, so the text repeats the order of the writes.
    const std::string firstRun =
        "[66]\nLastPaid=0\nDueDay=12\nClosingDay=17\nDescription=Travel rewards\n"
        "[65]\nLastPaid=0\nDueDay=28\nClosingDay=3\nDescription=Home hardware card\n"
        "[Summary]\nCard1=66\nCard0=65\nY=186\nX=412\nNCards=2\n";
    EXPECT_EQ(ReadBytes(path), firstRun);

    {
        CountingIniFile file(path.c_str());
        EXPECT_EQ(ReadIniInt(file, "Summary", "RunType", 2), 2);
        // Loads the stored texts, so that the unchanged 412 and 186 set by ExitAt compare equal
        // and cost no write.
        LayOutCards(file, true);
        // Mark Paid on card 66 at 09:30:00 UTC on 5 March 2024.
        WriteIniTime(file, "66", "LastPaid", 1709631000);
        ExitAt(file, 412, 186);
        EXPECT_EQ(file.m_writes, std::vector<std::string>{"66/LastPaid=1709631000"});
    }
    std::string secondRun = firstRun;
    // find stops at the first match, which belongs to card 66 because its section comes first. The
    // 10 is the length of "LastPaid=0".
    secondRun.replace(secondRun.find("LastPaid=0"), 10, "LastPaid=1709631000");
    EXPECT_EQ(ReadBytes(path), secondRun);
}

// theIniFile is the file Duedatekeeper.ini in the working folder of the moment.
TEST(TheIniFileTest, LivesInTheWorkingFolder) {
    TempFolder folder;
    std::filesystem::path previous = std::filesystem::current_path();
    std::filesystem::current_path(folder.Path());
    // theIniFile is one object for the whole process, so whatever other tests left in its cache
    // must go first.
    theIniFile.Clear();
    EXPECT_EQ(ReadIniInt("Summary", "RunType", 2), 2);
    EXPECT_EQ(GetIniSection("summary"), GetIniSection("Summary"));
    WriteIniInt("Summary", "RunType", 1);
    EXPECT_TRUE(theIniFile.Flush());
    // Empties the cache while the temporary folder is still current, so nothing read there is
    // served to later code.
    theIniFile.Clear();
    std::filesystem::current_path(previous);
    EXPECT_EQ(ReadBytes(folder.File("Duedatekeeper.ini")), "[Summary]\nRunType=1\n");
}

}  // namespace
