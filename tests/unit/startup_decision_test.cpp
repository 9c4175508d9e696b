#include <gtest/gtest.h>

#include "cards/CardLimits.h"
#include "rules/StartupDecision.h"
#include "settings/RunSettings.h"

namespace {

using Action = StartupAction;

struct StartupCase {
    const char* what;
    int32_t runType;
    int32_t cardCount;
    bool needsAttention;
    bool stayOpen;
    Action expected;
};

// The whole table: run type 1, 2 and another value; no cards or some; a card
// needing attention or not; "stayopen" or not.
TEST(StartupDecisionTest, ActsByRunTypeCardsAttentionAndStayOpen) {
    const StartupCase cases[] = {
        // No cards: always the offer to add some, whatever else holds.
        {"once, no cards", RUNTYPE_ONCE, 0, false, false, Action::OfferToAddCards},
        {"once, no cards, stayopen", RUNTYPE_ONCE, 0, false, true, Action::OfferToAddCards},
        {"once, no cards, attention", RUNTYPE_ONCE, 0, true, false, Action::OfferToAddCards},
        {"daily, no cards", RUNTYPE_DAILY, 0, false, false, Action::OfferToAddCards},
        {"daily, no cards, stayopen", RUNTYPE_DAILY, 0, true, true, Action::OfferToAddCards},
        {"other, no cards", 7, 0, false, false, Action::OfferToAddCards},
        {"negative count", RUNTYPE_ONCE, -3, false, false, Action::OfferToAddCards},

        // A card needs attention: the window stays up, the daily check armed.
        {"once, attention", RUNTYPE_ONCE, 2, true, false, Action::ShowAndWatch},
        {"once, attention, stayopen", RUNTYPE_ONCE, 2, true, true, Action::ShowAndWatch},
        {"daily, attention", RUNTYPE_DAILY, 2, true, false, Action::ShowAndWatch},
        {"daily, attention, stayopen", RUNTYPE_DAILY, 2, true, true, Action::ShowAndWatch},
        {"other, attention", 0, 2, true, false, Action::ShowAndWatch},
        {"other, attention, stayopen", 3, 2, true, true, Action::ShowAndWatch},

        // Nothing needs attention.
        {"once", RUNTYPE_ONCE, 1, false, false, Action::EndQuietly},
        {"once, twenty cards", RUNTYPE_ONCE, MAX_CARDS, false, false, Action::EndQuietly},
        {"once, stayopen", RUNTYPE_ONCE, 1, false, true, Action::StayOpen},
        {"daily", RUNTYPE_DAILY, 1, false, false, Action::HideAndWatch},
        {"daily, stayopen", RUNTYPE_DAILY, 1, false, true, Action::HideAndWatch},
        {"other 0", 0, 1, false, false, Action::ShowAndWatch},
        {"other 3", 3, 1, false, false, Action::ShowAndWatch},
        {"other -1, stayopen", -1, 1, false, true, Action::ShowAndWatch},
    };
    for (const StartupCase& c : cases) {
        EXPECT_EQ(DecideStartup(c.runType, c.cardCount, c.needsAttention, c.stayOpen), c.expected)
            << c.what;
    }
}

}  // namespace
