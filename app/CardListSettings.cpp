/*
 * Maps list positions to numbered keys in the summary section and stores each card's own record
 * alongside its id.
 */
#include "app/CardListSettings.h"

#include <string>

#include "app/PanelGrid.h"
#include "settings/IniAccess.h"

namespace {

std::string SlotKey(int32_t slot) {
    return "Card" + std::to_string(slot);
}

}  // namespace

int32_t ReadCardCount() {
    // Limited on reading only; WriteCardCount stores the number it is given.
    return ClampCardCount(ReadIniInt(INI_SECTION_SUMMARY, INI_KEY_NCARDS, 0));
}

int32_t ReadCardSlotId(int32_t slot) {
    return ReadIniInt(INI_SECTION_SUMMARY, SlotKey(slot).c_str(), -1);
}

void WriteCardCount(int32_t count) {
    WriteIniInt(INI_SECTION_SUMMARY, INI_KEY_NCARDS, count);
}

void WriteCardSlot(int32_t slot, const CardRecord& card) {
    WriteIniInt(INI_SECTION_SUMMARY, SlotKey(slot).c_str(), card.m_id);
    card.Save();
}
