// The tray item's window-free rules: its tooltip texts as markup, and when a
// host counts as showing it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "desktop/HostShowsItem.h"
#include "desktop/MarkupText.h"

namespace {

// One row of the escaping table: text goes in, markup is the exact result wanted, and label is
// what a failing row prints.
struct EscapeCase {
    const char* label;
    const char* text;
    const char* markup;
};

// The row with both an ampersand and brackets also pins the order of work: replacing & after <
// would turn &lt; into &amp;lt;.
const EscapeCase kEscapeCases[] = {
    {"plain text stays", "Travel rewards: DUE in 15 days", "Travel rewards: DUE in 15 days"},
    {"ampersand", "Store & more", "Store &amp; more"},
    {"angle brackets", "Store & <more>", "Store &amp; &lt;more&gt;"},
    {"an entity is text, not markup", "&amp;", "&amp;amp;"},
    {"quotes and lines stay", "It's \"ours\"\nsecond", "It's \"ours\"\nsecond"},
    {"UTF-8 stays", "Caf\xc3\xa9 <1>", "Caf\xc3\xa9 &lt;1&gt;"},
};

TEST(EscapeMarkup, EscapesTheThreeMarkupCharacters) {
    for (const EscapeCase& row : kEscapeCases) {
        EXPECT_EQ(EscapeMarkup(row.text), row.markup) << row.label;
    }
}

// The item's well-known and unique bus names. The near-miss rows below are built from these two,
// so change them together.
constexpr char kName[] = "org.kde.StatusNotifierItem-12-1";
constexpr char kUnique[] = ":1.42";

struct ShownCase {
    const char* label;
    bool hostRegistered;
    std::vector<std::string> registered;
    bool shown;
};

// A name has to match the entry up to its slash or its end. The entry with 12-10 begins with kName
// and :1.420 begins with kUnique, so a bare prefix test would accept both; the entry with 12-
// catches the prefix test made the other way round.
const ShownCase kShownCases[] = {
    {"listed by name and path", true, {"org.kde.StatusNotifierItem-12-1/StatusNotifierItem"}, true},
    {"listed by unique name (GNOME)", true, {":1.7/X", ":1.42/StatusNotifierItem"}, true},
    {"listed by bare name", true, {"org.kde.StatusNotifierItem-12-1"}, true},
    {"no host registered", false, {"org.kde.StatusNotifierItem-12-1/StatusNotifierItem"}, false},
    {"dropped: not listed", true, {"org.kde.StatusNotifierItem-99-1/StatusNotifierItem"}, false},
    {"empty list", true, {}, false},
    {"a longer name is another item",
     true,
     {"org.kde.StatusNotifierItem-12-10/StatusNotifierItem", ":1.420/StatusNotifierItem"},
     false},
    {"a shorter name is another item",
     true,
     {"org.kde.StatusNotifierItem-12-/StatusNotifierItem"},
     false},
};

TEST(HostShowsItem, OnlyWhileAHostIsRegisteredAndTheWatcherListsTheItem) {
    for (const ShownCase& row : kShownCases) {
        const WatcherReport report{row.hostRegistered, row.registered};
        EXPECT_EQ(HostShowsItem(report, {kName, kUnique}), row.shown) << row.label;
    }
}

// The part before the slash in the first entry is empty, and the second entry is empty altogether,
// so plain comparison with an empty name would match both.
TEST(HostShowsItem, AnEmptyNameMatchesNothing) {
    const WatcherReport report{true, {"/StatusNotifierItem", ""}};
    EXPECT_FALSE(HostShowsItem(report, {"", ""}));
}

}  // namespace
