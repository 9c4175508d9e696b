/*
 * Decides whether a desktop notification is sent, kept or withdrawn by comparing the last notice
 * with the present standing, and turns that notice into text and back. Both sides are compared as
 * the text shown, so a changed badge counts as news just as a changed card does.
 */
#include "rules/AttentionNotice.h"

#include <sstream>
#include <vector>

#include "system/LocalTime.h"

namespace {

std::vector<std::string> LinesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);) lines.push_back(line);
    return lines;
}

}  // namespace

NoticeStep NoticeAfterCheck(const LastNotice& last, const CardsStanding& standing,
                            bool windowWasAway, int64_t now) {
    if (!windowWasAway || !standing.NeedsAttention()) return NoticeStep::Withdraw;
    if (last == NoticeSent(standing, now)) return NoticeStep::Keep;
    return NoticeStep::Send;
}

NoticeStep NoticeAfterPayment(const LastNotice& last, const CardsStanding& standing) {
    const std::vector<std::string> attention = standing.Lines();
    for (const std::string& line : LinesOf(last.cards)) {
        bool stillDue = false;
        // The whole line must match: a card still due but with a new badge text also withdraws the
        // notice. An empty notice has no lines and is kept.
        for (const std::string& due : attention) stillDue = stillDue || due == line;
        if (!stillDue) return NoticeStep::Withdraw;
    }
    return NoticeStep::Keep;
}

LastNotice NoticeSent(const CardsStanding& standing, int64_t now) {
    return {LocalDateText(now), standing.Text()};
}

std::string NoticeRecord(const LastNotice& notice) {
    return notice.day + "\n" + notice.cards + "\n";
}

LastNotice ReadNoticeRecord(const std::string& text) {
    const size_t end = text.find('\n');
    if (end == 0 || end == std::string::npos) return {};
    std::string cards = text.substr(end + 1);
    // Removes just the one newline that NoticeRecord adds, so the cards compare equal to Text()
    // again.
    if (!cards.empty() && cards.back() == '\n') cards.pop_back();
    return {text.substr(0, end), cards};
}
