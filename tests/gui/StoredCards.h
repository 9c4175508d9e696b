// Cards and a run type put into the settings before a main dialog is made,
// for the GUI tests of the main window.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "cards/CardListSettings.h"
#include "cards/CardRecord.h"
#include "settings/IniAccess.h"
#include "settings/RunSettings.h"
#include "system/Clock.h"

// A card record with that status at now: some closing and due day, paid at
// now or never.
inline CardRecord CardWithStatus(CardStatus wanted, int64_t now) {
    for (int closing = 1; closing <= 31; ++closing) {
        for (int due = 1; due <= 31; ++due) {
            CardRecord card;
            card.m_closingDay = closing;
            card.m_dueDay = due;
            card.m_lastPaid = wanted == CardStatus::Paid ? now : 0;
            if (card.EvaluateAt(now).status == wanted) return card;
        }
    }
    ADD_FAILURE() << "no card has that status today";
    return {};
}

inline const std::vector<CardStatus> kOneOfEach = {CardStatus::Overdue, CardStatus::DueSoon,
                                                   CardStatus::Paid};

inline void StoreRunType(int32_t runType) {
    WriteIniInt(INI_SECTION_SUMMARY, INI_KEY_RUNTYPE, runType);
}

// The description card slot i is stored with.
inline std::string StoredCardName(size_t slot) {
    static const char* const kNames[] = {"Travel rewards", "Home hardware card", "Gas station card",
                                         "Airline miles"};
    std::string name = kNames[slot % 4];
    if (slot >= 4) name += " " + std::to_string(slot / 4 + 1);
    return name;
}

// Card slot i gets id 65 + i, the i-th status at the present time and the
// name StoredCardName(i).
inline void StoreCards(const std::vector<CardStatus>& statuses) {
    const int64_t now = CurrentTime();
    WriteCardCount(static_cast<int32_t>(statuses.size()));
    for (size_t slot = 0; slot < statuses.size(); ++slot) {
        CardRecord card = CardWithStatus(statuses[slot], now);
        card.m_id = 65 + static_cast<int32_t>(slot);
        card.m_description = StoredCardName(slot);
        WriteCardSlot(static_cast<int32_t>(slot), card);
    }
}
