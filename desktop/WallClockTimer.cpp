#include "desktop/WallClockTimer.h"

#include <glib-unix.h>
#include <sys/timerfd.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <ctime>

#include "desktop/SleepWatcher.h"
#include "desktop/TimeZoneWatcher.h"
#include "system/Clock.h"

struct WallClockTimer::Callbacks {
    static gboolean OnReadable(gint fd, GIOCondition condition, gpointer self);
};

WallClockTimer::WallClockTimer(std::function<void()> onDue) : m_onDue(std::move(onDue)) {
    m_fd = timerfd_create(CLOCK_REALTIME, TFD_NONBLOCK | TFD_CLOEXEC);
    if (m_fd >= 0) m_watch = g_unix_fd_add(m_fd, G_IO_IN, &Callbacks::OnReadable, this);
}

WallClockTimer::~WallClockTimer() {
    if (m_watch) g_source_remove(m_watch);
    if (m_fd >= 0) close(m_fd);
}

void WallClockTimer::ArmAt(int64_t target) {
    // The watchers come with the first arming: a timer never armed costs
    // no bus connection.
    if (!m_sleepWatcher) m_sleepWatcher = std::make_unique<SleepWatcher>([this] { Reconsider(); });
    if (!m_zoneWatcher) m_zoneWatcher = std::make_unique<TimeZoneWatcher>([this] { Reconsider(); });
    tzset();
    m_deadline = DeadlineAt(target, CurrentTime());
    WaitUntil(target);
}

void WallClockTimer::Disarm() {
    m_deadline.reset();
    if (m_fd < 0) return;
    const itimerspec stop{};
    timerfd_settime(m_fd, 0, &stop, nullptr);
}

void WallClockTimer::WaitUntil(int64_t moment) {
    if (m_fd < 0) return;
    itimerspec when{};
    when.it_value.tv_sec = static_cast<time_t>(std::max<int64_t>(moment, 1));
    timerfd_settime(m_fd, TFD_TIMER_ABSTIME | TFD_TIMER_CANCEL_ON_SET, &when, nullptr);
}

void WallClockTimer::Reconsider() {
    ReconsiderAt(CurrentTime());
}

void WallClockTimer::ReconsiderAt(int64_t now) {
    if (!m_deadline) return;
    // The zone may have changed since the last look (glibc reads it again
    // only when asked).
    tzset();
    const DeadlineDecision decision = DecideDeadline(*m_deadline, now);
    if (!decision.dueNow) {
        m_deadline = decision.deadline;
        WaitUntil(decision.deadline.target);
        return;
    }
    Disarm();
    m_onDue();
}

gboolean WallClockTimer::Callbacks::OnReadable(gint fd, GIOCondition /*condition*/, gpointer self) {
    auto* timer = static_cast<WallClockTimer*>(self);
    uint64_t expirations = 0;
    const ssize_t got = read(fd, &expirations, sizeof expirations);
    // Expired, or ECANCELED: the clock was set (or the machine resumed) and
    // the wait has to be looked at again. EAGAIN: someone re-armed it first.
    if (got == sizeof expirations || (got < 0 && errno == ECANCELED)) timer->Reconsider();
    return G_SOURCE_CONTINUE;
}
