// When the program tells the desktop about the cards that need attention,
// and when it takes that notification back. A notification is for a user
// who was not looking at the window: it goes out after a check that ran
// while the window was hidden or minimised (never at a start, which shows
// the window itself), never twice with the same news on one day (across
// restarts too: the last notice is kept outside the program), and it goes
// away once the user brings the window back, once a card it names is paid,
// and when the program ends.
#pragma once

#include <cstdint>
#include <string>

#include "rules/CardsStanding.h"

// The last notification sent: the local day it went and its lines (the
// standing's text), as kept between runs.
struct LastNotice {
    std::string day;
    std::string cards;

    bool operator==(const LastNotice&) const = default;
};

enum class NoticeStep {
    Keep,      // leave the desktop as it is
    Send,      // show the standing, in place of any notification shown
    Withdraw,  // take the notification shown (if any) back
};

// After a check, given whether it ran while the window was away (hidden in
// the tray or minimised).
NoticeStep NoticeAfterCheck(const LastNotice& last, const CardsStanding& standing,
                            bool windowWasAway, int64_t now);

// After a payment: the notification goes when a card it names no longer
// needs attention.
NoticeStep NoticeAfterPayment(const LastNotice& last, const CardsStanding& standing);

// What to remember after sending a notification of standing at now.
LastNotice NoticeSent(const CardsStanding& standing, int64_t now);

// The notice as kept between runs, and back: the day on the first line, the
// cards on the lines after it. A text without a day reads as no notice; any
// other day than today's only ever compares unequal.
std::string NoticeRecord(const LastNotice& notice);
LastNotice ReadNoticeRecord(const std::string& text);
