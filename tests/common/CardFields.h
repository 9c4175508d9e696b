// A card record's stored fields in one value, so that a test builds a record
// or checks all of it in one line.
#pragma once

#include <cstdint>
#include <ostream>
#include <string>

#include "cards/CardRecord.h"

struct CardFields {
    int32_t id = 0;
    std::string description;
    int32_t closingDay = 0;
    int32_t dueDay = 0;
    int64_t lastPaid = 0;

    bool operator==(const CardFields&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const CardFields& card) {
    return out << "{" << card.id << ", \"" << card.description << "\", closing " << card.closingDay
               << ", due " << card.dueDay << ", paid " << card.lastPaid << "}";
}

inline CardRecord MakeCard(const CardFields& fields) {
    CardRecord card(fields.id);
    card.m_description = fields.description;
    card.m_closingDay = fields.closingDay;
    card.m_dueDay = fields.dueDay;
    card.m_lastPaid = fields.lastPaid;
    return card;
}

inline CardFields FieldsOf(const CardRecord& card) {
    return {card.m_id, card.m_description, card.m_closingDay, card.m_dueDay, card.m_lastPaid};
}
