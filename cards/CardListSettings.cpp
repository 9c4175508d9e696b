/*
 * Keeps the card list as a count and numbered slots. Every read goes through ReadCardIds, which
 * clamps the count and drops repeated ids, so positions and count can differ from the stored ones;
 * writes store what they are given.
 */
#include "cards/CardListSettings.h"

#include <algorithm>
#include <string>

#include "cards/CardLimits.h"
#include "settings/IniAccess.h"

namespace {

std::string SlotKey(int32_t slot) {
    return INI_KEY_CARD_PREFIX + std::to_string(slot);
}

}  // namespace

std::vector<int32_t> KeepFirstOfEachId(const std::vector<int32_t>& slotIds) {
    std::vector<int32_t> ids;
    for (int32_t id : slotIds) {
        // Slots 65, 70, 65 give 65, 70; several missing slots likewise leave a single -1.
        if (std::find(ids.begin(), ids.end(), id) == ids.end()) ids.push_back(id);
    }
    return ids;
}

std::vector<int32_t> ReadCardIds() {
    const int32_t stored = ClampCardCount(ReadIniInt(CARD_COUNT_SETTING));
    std::vector<int32_t> slotIds;
    for (int32_t slot = 0; slot < stored; ++slot) {
        slotIds.push_back(ReadIniInt(CARD_SLOT_SETTING.section, SlotKey(slot).c_str(),
                                     CARD_SLOT_SETTING.defaultValue));
    }
    return KeepFirstOfEachId(slotIds);
}

int32_t ReadCardCount() {
    return static_cast<int32_t>(ReadCardIds().size());
}

int32_t ReadCardSlotId(int32_t slot) {
    const std::vector<int32_t> ids = ReadCardIds();
    // The position counts after repeats are dropped: with 65, 65, 70 stored, slot 1 gives 70.
    return slot >= 0 && slot < static_cast<int32_t>(ids.size()) ? ids[slot] : -1;
}

void WriteCardCount(int32_t count) {
    WriteIniInt(CARD_COUNT_SETTING, count);
}

void WriteCardSlot(int32_t slot, const CardRecord& card) {
    WriteIniInt(CARD_SLOT_SETTING.section, SlotKey(slot).c_str(), card.m_id);
    card.Save();
}
