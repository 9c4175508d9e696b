/*
 * Loads and evaluates the stored cards in slot order, stopping at the first that needs attention,
 * and passes that answer to DecideStartup with the run type and card count.
 */
#include "app/StoredCardsCheck.h"

#include "app/AppGlobals.h"
#include "app/CardListSettings.h"
#include "cards/CardRecord.h"
#include "settings/IniAccess.h"

bool StoredCardsNeedAttention(int64_t now) {
    const int32_t count = ReadCardCount();
    for (int32_t slot = 0; slot < count; ++slot) {
        // A slot with no stored id gives -1 and is evaluated like the others.
        CardRecord card(ReadCardSlotId(slot));
        card.Load();
        if (card.EvaluateAt(now).needsAttention) return true;
    }
    return false;
}

StartupAction DecideStartupFromSettings(bool stayOpen, int64_t now) {
    const int32_t runType = ReadIniInt(INI_SECTION_SUMMARY, INI_KEY_RUNTYPE, DEFAULT_RUNTYPE);
    return DecideStartup(runType, ReadCardCount(), StoredCardsNeedAttention(now), stayOpen);
}
