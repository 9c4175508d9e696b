#include "cards/CardRecord.h"

#include "cards/BillingCalendar.h"
#include "settings/IniAccess.h"
#include "settings/IniFile.h"
#include "system/LocalTime.h"
#include "system/Translation.h"

std::string LastPaidText(int64_t lastPaid) {
    if (lastPaid == 0) return Tr(NEVER_PAID_TEXT);
    std::string text = LocalDateText(lastPaid);
    return text.empty() ? Tr(UNKNOWN_DATE_TEXT) : text;
}

std::string DueSoonBadgeText(int64_t days) {
    if (days == 0) return Tr(BADGE_DUE_TODAY);
    if (days == 1) return Tr(BADGE_DUE_TOMORROW);
    return FillPlaceholders(Tr(BADGE_DUE_IN_DAYS), {std::to_string(days)});
}

std::string CardRecord::SectionName() const {
    return std::to_string(m_id);
}

void CardRecord::Load() {
    const std::string section = SectionName();
    const IniEntry* description =
        GetIniSection(section.c_str())->FindEntry(INI_KEY_DESCRIPTION, true);
    if (!description->m_present) {
        m_description = BLANK_DESCRIPTION;
    } else {
        m_description = description->m_value;
    }
    m_closingDay = ReadIniInt(section, CLOSING_DAY_SETTING);
    m_dueDay = ReadIniInt(section, DUE_DAY_SETTING);
    m_lastPaid = ReadIniTime(section, LAST_PAID_SETTING);
}

void CardRecord::Save() const {
    const std::string section = SectionName();
    GetIniSection(section.c_str())->SetEntry(INI_KEY_DESCRIPTION, m_description.c_str());
    WriteIniInt(section, CLOSING_DAY_SETTING, m_closingDay);
    WriteIniInt(section, DUE_DAY_SETTING, m_dueDay);
    WriteIniTime(section, LAST_PAID_SETTING, m_lastPaid);
}

CardEvaluation CardRecord::EvaluateAt(int64_t now) {
    BillingDates dates = ComputeBillingDates(m_closingDay, m_dueDay, now);
    m_dueDate = dates.dueDate;
    m_dueText = std::move(dates.dueText);
    m_closingDate = dates.closingDate;
    m_closingText = std::move(dates.closingText);
    m_lastPaidText = LastPaidText(m_lastPaid);

    CardEvaluation result;
    // Never paid (0) lies before every closing date of the present, so it
    // never counts as paid. A payment dated after the next closing (made
    // while the clock ran ahead) pays no cycle of the present: otherwise it
    // would keep the card quiet until the clock caught up with it.
    if (m_lastPaid != 0 && m_lastPaid >= m_closingDate && m_lastPaid < dates.nextClosingDate) {
        result.status = CardStatus::Paid;
        result.badgeText = Tr(PAID_BADGE_TEXT);
        result.needsAttention = false;
    } else if (dates.daysUntilDue < 0) {
        result.status = CardStatus::Overdue;
        result.badgeText = Tr(OVERDUE_BADGE_TEXT);
        result.needsAttention = true;
    } else {
        // Calendar days, not seconds: a day across a clock change is 23 or
        // 25 hours long (23.5 or 24.5 where the change is half an hour).
        const int64_t days = dates.daysUntilDue;
        result.status = CardStatus::DueSoon;
        result.badgeText = DueSoonBadgeText(days);
        result.needsAttention = true;
    }
    result.closedLabel = FillPlaceholders(Tr(CLOSED_ON_LABEL), {m_closingText});
    result.dueLabel = FillPlaceholders(Tr(DUE_ON_LABEL), {m_dueText});
    result.paidLabel = FillPlaceholders(Tr(LAST_PAID_LABEL), {m_lastPaidText});
    result.stateLine =
        FillPlaceholders(Tr(STATE_LINE), {result.badgeText, m_dueText, m_lastPaidText});
    m_evaluation = result;
    return result;
}

CardEvaluation CardRecord::MarkPaidAt(int64_t now) {
    m_lastPaid = now;
    CardEvaluation result = EvaluateAt(now);
    WriteIniTime(SectionName(), LAST_PAID_SETTING, m_lastPaid);
    return result;
}
