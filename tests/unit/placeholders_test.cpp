// Numbered places in a text filled in one pass.
#include "system/Placeholders.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Runs FillPlaceholders over a table of texts in which %1 stands for the first value. Inserted
// values are not searched again: with the values 50%2 and x, "%1 and %2" gives "50%2 and x", not
// "50x and x". Numbers without a value, %0 and a percent sign with no digit stay as written.
TEST(FillPlaceholders, FillsEachPlaceOnceAndLeavesTheRest) {
    const struct {
        const char* name;
        std::string text;
        std::vector<std::string> values;
        std::string expected;
    } cases[] = {
        {"in order", "The file %1 (%2).", {"a.ini", "full"}, "The file a.ini (full)."},
        {"out of order, as a translation may put them", "%2: %1", {"a", "b"}, "b: a"},
        {"a value that holds a place stays as it is", "%1 and %2", {"50%2", "x"}, "50%2 and x"},
        {"a text with no place (once a crash)", "No place here.", {"a", "b"}, "No place here."},
        {"a place with no value", "%1 %3", {"a", "b"}, "a %3"},
        {"a place used twice", "%1/%1", {"x"}, "x/x"},
        {"a lone percent sign", "100% and %", {"a"}, "100% and %"},
        {"%0 is no place", "%0%1", {"a"}, "%0a"},
        {"an empty value", "[%1]", {""}, "[]"},
        {"a number in words", "DUE in %1 days", {"5"}, "DUE in 5 days"},
        {"a place at the very end", "ends in %", {"x"}, "ends in %"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FillPlaceholders(c.text, c.values), c.expected) << c.name;
    }
}

}  // namespace
