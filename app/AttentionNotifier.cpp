/*
 * Turns the outcome of a check or a payment into desktop notifications and remembers the last one
 * about the cards in memory and in a file. ReadLastNotice has to run before the first check, or
 * m_lastNotice is still blank and a notice from an earlier run today doesn't count.
 */
#include "app/AttentionNotifier.h"

#include <optional>
#include <vector>

#include "app/UnusableSettingsBox.h"
#include "platform/IconPixmaps.h"
#include "platform/ResourceLookup.h"
#include "res/MainWindowTexts.h"
#include "settings/IniFile.h"
#include "system/Clock.h"

namespace {

// The program's icon at the size a notification shows it.
ArgbPixmap NotificationImage(const wxIconBundle& icon) {
    // Only the 48 pixel size is asked for; with no such picture the notification still goes out,
    // with an empty image.
    const std::vector<ArgbPixmap> image = IconPixmaps(icon, {48});
    return image.empty() ? ArgbPixmap{} : image.front();
}

}  // namespace

AttentionNotifier::AttentionNotifier(const wxIconBundle& icon, std::function<void()> onPress)
    : m_icon(icon),
      m_notification(NOTIFICATION_TITLE, LoadDesktopIdResource(), onPress),
      m_noticeFile(LoadDesktopIdResource(), theIniFile.Path(), ".notice"),
      m_saveNotification(NOTIFICATION_TITLE, LoadDesktopIdResource(), onPress) {}

void AttentionNotifier::ReadLastNotice() {
    m_lastNotice = ReadNoticeRecord(m_noticeFile.Read());
}

void AttentionNotifier::NotifyAttention(const CardsStanding& standing, bool windowWasAway) {
    // One reading of the clock serves both the decision and the record, so a check running across
    // midnight can't decide for one day and record the other.
    const int64_t now = CurrentTime();
    switch (NoticeAfterCheck(m_lastNotice, standing, windowWasAway, now)) {
        case NoticeStep::Keep:
            return;
        case NoticeStep::Withdraw:
            m_notification.Withdraw();
            return;
        case NoticeStep::Send:
            break;
    }
    m_lastNotice = NoticeSent(standing, now);
    m_noticeFile.Write(NoticeRecord(m_lastNotice));
    m_notification.Show(NOTIFICATION_TITLE, standing.Text(), NotificationImage(m_icon));
}

void AttentionNotifier::WithdrawPaidNotice(const CardsStanding& standing) {
    // The other steps are ignored here: a payment never sends a notice, and the remembered one
    // stays as it was.
    if (NoticeAfterPayment(m_lastNotice, standing) == NoticeStep::Withdraw)
        m_notification.Withdraw();
}

void AttentionNotifier::NotifyIfUnsaveable() {
    const std::optional<std::string> text = UnsaveableSettingsNotice();
    if (!text) return;
    m_unsaveableNotice = *text;
    m_saveNotification.Show(NOTIFICATION_TITLE, *text, NotificationImage(m_icon));
}

void AttentionNotifier::Withdraw() {
    m_notification.Withdraw();
}
