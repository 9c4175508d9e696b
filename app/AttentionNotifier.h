// What the program tells the desktop while its window is away: which cards
// need attention, at most once a day across runs (the last notice is kept in
// a file of the runtime folder), taken back once out of date or once the
// user has the window; and, in a notification of its own, that the changes
// made since the start cannot be saved now.
#pragma once

#include <wx/iconbndl.h>

#include <functional>
#include <string>

#include "desktop/DesktopNotification.h"
#include "rules/AttentionNotice.h"
#include "rules/CardsStanding.h"
#include "system/RuntimeFile.h"

class AttentionNotifier {
public:
    // onPress runs when the user presses either notification.
    AttentionNotifier(const wxIconBundle& icon, std::function<void()> onPress);

    // Reads the notice an earlier run gave.
    void ReadLastNotice();
    // After a check: tells the desktop about the cards needing attention
    // when the check ran with the window away, unless the user was told
    // today; takes the notification back otherwise.
    void NotifyAttention(const CardsStanding& standing, bool windowWasAway);
    // After a payment: takes the notification back once it is out of date.
    void WithdrawPaidNotice(const CardsStanding& standing);
    // After a check with changes made since the start: tells the desktop
    // when they could not be saved now (the settings file or its folder
    // cannot be written), so that a resident copy does not collect them
    // for days.
    void NotifyIfUnsaveable();
    // The user has the window: a notification would only cover it.
    void Withdraw();

    const LastNotice& GetLastNotice() const { return m_lastNotice; }
    // The text of the last notice about unsaved changes; empty when none.
    const std::string& GetUnsaveableNotice() const { return m_unsaveableNotice; }
    // What the notice file holds now.
    std::string ReadNoticeFile() const { return m_noticeFile.Read(); }

private:
    wxIconBundle m_icon;
    DesktopNotification m_notification;
    LastNotice m_lastNotice;
    // Where the last notice is kept between runs.
    RuntimeFile m_noticeFile;
    // Its own, so that it never takes the place of the one about the cards.
    DesktopNotification m_saveNotification;
    std::string m_unsaveableNotice;
};
