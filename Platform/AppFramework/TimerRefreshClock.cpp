/*
 * Drives a refresh handler from a periodic timerfd that a run loop watches. Start arms the timer
 * and registers its descriptor; when that turns readable, OnTimer reads the expiration count and
 * hands it on. Stop undoes both, and a negative descriptor marks the stopped state.
 */
#include "Platform/AppFramework/TimerRefreshClock.h"

#include "Platform/AppFramework/RunLoop.h"
#include "Runtime/Core/Utilities/Log.h"

#include <sys/timerfd.h>
#include <unistd.h>

namespace Orvex {

TimerRefreshClock::TimerRefreshClock(RunLoop& loop, int refreshesPerSecond)
    : m_Loop(loop), m_RefreshesPerSecond(refreshesPerSecond < 1 ? 60 : refreshesPerSecond) {}

TimerRefreshClock::~TimerRefreshClock() {
    Stop();
}

bool TimerRefreshClock::Start(RefreshHandler handler) {
    Stop();
    m_TimerFd = timerfd_create(CLOCK_MONOTONIC, TFD_NONBLOCK | TFD_CLOEXEC);
    if (m_TimerFd < 0) {
        ReportError(0, "Refresh clock could not create its timer");
        return false;
    }
    itimerspec period{};
    period.it_interval.tv_nsec = 1000000000L / m_RefreshesPerSecond;
    // A zero it_value would leave the timer disarmed, so the first expiration is set one period
    // ahead.
    period.it_value = period.it_interval;
    if (timerfd_settime(m_TimerFd, 0, &period, nullptr) != 0 ||
        !m_Loop.AddEventSource(m_TimerFd, [this] { OnTimer(); })) {
        ReportError(0, "Refresh clock could not start its timer");
        Stop();
        return false;
    }
    m_Handler = std::move(handler);
    return true;
}

void TimerRefreshClock::Stop() {
    if (m_TimerFd < 0)
        return;
    // Unregistered before closing, because the system may give a closed descriptor's number to
    // another file.
    m_Loop.RemoveEventSource(m_TimerFd);
    close(m_TimerFd);
    m_TimerFd = -1;
    m_Handler = nullptr;
}

void TimerRefreshClock::OnTimer() {
    uint64_t expirations = 0;
    // The read also resets the count, so no expiration is reported twice.
    if (read(m_TimerFd, &expirations, sizeof(expirations)) != static_cast<ssize_t>(sizeof(expirations)) ||
        expirations == 0)
        return;
    // The handler may stop the clock while it runs.
    RefreshHandler handler = m_Handler;
    if (handler)
        handler(expirations);
}

} // namespace Orvex
