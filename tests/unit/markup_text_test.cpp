// The tray item's tooltip texts as markup.
#include <gtest/gtest.h>

#include "desktop/MarkupText.h"

namespace {

// Rows pair a plain text with the exact markup EscapeMarkup must return. An ampersand is escaped
// even where it already begins an entity, so escaping a text twice changes it again.
struct EscapeCase {
    const char* label;
    const char* text;
    const char* markup;
};

const EscapeCase kEscapeCases[] = {
    {"plain text stays", "Travel rewards: DUE in 15 days", "Travel rewards: DUE in 15 days"},
    {"ampersand", "Store & more", "Store &amp; more"},
    {"angle brackets", "Store & <more>", "Store &amp; &lt;more&gt;"},
    {"an entity is text, not markup", "&amp;", "&amp;amp;"},
    {"quotes and lines stay", "It's \"ours\"\nsecond", "It's \"ours\"\nsecond"},
    {"UTF-8 stays", "Caf\xc3\xa9 <1>", "Caf\xc3\xa9 &lt;1&gt;"},
};

TEST(EscapeMarkup, EscapesTheThreeMarkupCharacters) {
    // The label names the failing row, and later rows still run.
    for (const EscapeCase& row : kEscapeCases) {
        EXPECT_EQ(EscapeMarkup(row.text), row.markup) << row.label;
    }
}

}  // namespace
