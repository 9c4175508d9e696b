/*
 * Decides by comparing with the last notice's standing and local date, so a changed standing or a
 * new day lets one through again.
 */
#include "app/AttentionNotice.h"

#include "system/LocalTime.h"

bool ShouldNotify(const LastNotice& last, const CardsStanding& standing, bool windowWasShown,
                  int64_t now) {
    if (!standing.NeedsAttention() || windowWasShown) return false;
    return !(last.sent && last.standing == standing && last.day == LocalDateText(now));
}

LastNotice NoticeSent(const CardsStanding& standing, int64_t now) {
    return {true, standing, LocalDateText(now)};
}
