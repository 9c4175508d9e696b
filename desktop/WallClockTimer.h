// A one-shot timer on the wall clock. It fires at a moment given in seconds
// since 1970, or at the first moment after it that the machine is awake: a
// GLib timeout counts on the monotonic clock, which stops during sleep, and
// would fire late by the time slept. The wait is a timerfd on CLOCK_REALTIME
// (cancelled by the kernel when the clock is set or the machine resumes),
// together with logind's wake signal and a watch on the time zone; nothing
// runs while it waits.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "system/WallClockDeadline.h"

class SleepWatcher;
class TimeZoneWatcher;

class WallClockTimer {
public:
    // onDue runs on the user-interface thread; it may arm the timer again.
    explicit WallClockTimer(std::function<void()> onDue);
    ~WallClockTimer();
    WallClockTimer(const WallClockTimer&) = delete;
    WallClockTimer& operator=(const WallClockTimer&) = delete;

    void ArmAt(int64_t target);
    void Disarm();
    bool IsArmed() const { return m_deadline.has_value(); }
    // The moment armed for, as it stands in the present zone; 0 when not armed.
    int64_t Target() const { return m_deadline ? m_deadline->target : 0; }

    // Looks at the clock and the time zone again: fires when the moment has
    // passed, else waits on for it. Runs on waking, after the clock was set
    // and after the zone changed.
    void Reconsider();
    // The same with the clock reading now (a clock set can be shown to the
    // timer without setting the machine's clock).
    void ReconsiderAt(int64_t now);

private:
    // The GLib callback, which reaches the members.
    struct Callbacks;
    friend struct Callbacks;
    void WaitUntil(int64_t moment);

    std::function<void()> m_onDue;
    std::optional<WallClockDeadline> m_deadline;
    int m_fd = -1;
    unsigned m_watch = 0;
    std::unique_ptr<SleepWatcher> m_sleepWatcher;
    std::unique_ptr<TimeZoneWatcher> m_zoneWatcher;
};
