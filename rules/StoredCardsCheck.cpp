/*
 * Finds out whether the start can end silently by asking DecideStartup up to twice: first as if no
 * card needed attention, then, only if that gives a quiet end, with the answer from the stored
 * cards.
 */
#include "rules/StoredCardsCheck.h"

#include "cards/CardListSettings.h"
#include "cards/CardRecord.h"
#include "rules/StartupDecision.h"
#include "settings/IniAccess.h"
#include "settings/RunSettings.h"

bool StoredCardsNeedAttention(int64_t now) {
    // The first card that needs attention settles the answer, so the cards after it are not
    // loaded.
    for (int32_t id : ReadCardIds()) {
        CardRecord card(id);
        card.Load();
        if (card.EvaluateAt(now).needsAttention) return true;
    }
    return false;
}

bool StartEndsQuietly(bool stayOpen, int64_t now) {
    const int32_t runType = ReadIniInt(RUN_TYPE_SETTING);
    const int32_t cardCount = ReadCardCount();
    // Not even with every card paid: no need to read them.
    if (DecideStartup(runType, cardCount, false, stayOpen) != StartupAction::EndQuietly) {
        return false;
    }
    return DecideStartup(runType, cardCount, StoredCardsNeedAttention(now), stayOpen) ==
           StartupAction::EndQuietly;
}
