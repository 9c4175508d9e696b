// A card's description: what the panels, the tray and the notification show
// of it, and what the card editor stores of a typed one. The stored text is
// never cut unless the user typed a new one.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "cards/CardDescription.h"
#include "dialogs/CardInput.h"
#include "system/Utf8Text.h"
#include "tests/common/DescriptionCases.h"

namespace {

class CardDescriptionTest : public ::testing::TestWithParam<DescriptionCase> {};

TEST_P(CardDescriptionTest, ShownCutToFortyNineCharactersWithAnEllipsis) {
    const std::string& stored = GetParam().text;
    const std::string shown = ShownDescription(stored);
    const size_t characters = CountCharacters(stored);
    if (characters <= MAX_DESCRIPTION_CHARACTERS) {
        EXPECT_EQ(shown, ShownText(stored));
    } else {
        EXPECT_EQ(CountCharacters(shown), MAX_DESCRIPTION_CHARACTERS + 1);
        EXPECT_EQ(shown.substr(shown.size() - 3), "\xE2\x80\xA6");
        EXPECT_EQ(ShownText(stored).rfind(shown.substr(0, shown.size() - 3), 0), 0u);
    }
}

TEST_P(CardDescriptionTest, TheEditorKeepsAnUntouchedTextWholeAndCutsATypedOne) {
    const std::string& stored = GetParam().text;
    // The editor shows the stored text decoded; OK with it as shown.
    EXPECT_EQ(DescriptionToStore(ShownText(stored), stored), stored);
    // One letter added: a text the user typed, held to the limit.
    const std::string typed = ShownText(stored) + "!";
    const std::string kept = DescriptionToStore(typed, stored);
    EXPECT_EQ(CountCharacters(kept), std::min(CountCharacters(typed), MAX_DESCRIPTION_CHARACTERS));
    EXPECT_EQ(typed.rfind(kept, 0), 0u) << "not a prefix of what was typed";
}

INSTANTIATE_TEST_SUITE_P(Descriptions, CardDescriptionTest, ::testing::ValuesIn(DescriptionCases()),
                         [](const auto& test) { return std::string(test.param.name); });

TEST(CardDescription, ExamplesOfWhatIsShown) {
    const struct {
        std::string stored;
        std::string shown;
        std::string caption;
    } cases[] = {
        {kAccented49, kAccented49,
         std::string(kAccented49).replace(kAccented49.find('&'), 1, "&&")},
        {"Visa & <Co>", "Visa & <Co>", "Visa && <Co>"},
        {"Caf\xE9 card", "Caf\xC3\xA9 card", "Caf\xC3\xA9 card"},
        {std::string(50, 'x'), std::string(49, 'x') + "\xE2\x80\xA6",
         std::string(49, 'x') + "\xE2\x80\xA6"},
        {std::string(48, 'x') + "&&", std::string(48, 'x') + "&\xE2\x80\xA6",
         std::string(48, 'x') + "&&\xE2\x80\xA6"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ShownDescription(c.stored), c.shown) << c.stored;
        EXPECT_EQ(PanelCaption(c.stored), c.caption) << c.stored;
    }
}

}  // namespace
