// Whether a check tells the desktop about the cards that need attention: a
// notification when the check finds some and the window was not already in
// front of the user, but not the same news twice in one day.
#pragma once

#include <cstdint>
#include <string>

#include "app/CardsStanding.h"

// The last notification sent: how the cards stood and the local day it went.
struct LastNotice {
    bool sent = false;
    CardsStanding standing;
    std::string day;
};

bool ShouldNotify(const LastNotice& last, const CardsStanding& standing, bool windowWasShown,
                  int64_t now);

// What to remember after sending a notification of standing at now.
LastNotice NoticeSent(const CardsStanding& standing, int64_t now);
