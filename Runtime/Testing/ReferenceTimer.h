// Runtime/Testing/ReferenceTimer.h
#pragma once
#include <chrono>
#include <sys/timerfd.h>
#include <unistd.h>

namespace Orvex {

// A kernel timer armed for a span when it is made, against which a test puts what it sees in order:
// armed before a wait of the same span begins, it has run out by the time that wait is over, however
// busy the machine. Whether it has run out is read from the clock, not from a wake-up.
class ReferenceTimer {
public:
    explicit ReferenceTimer(std::chrono::nanoseconds span)
        : m_Timer(timerfd_create(CLOCK_MONOTONIC, TFD_CLOEXEC)) {
        itimerspec value{};
        value.it_value.tv_sec = static_cast<time_t>(span.count() / 1000000000);
        value.it_value.tv_nsec = static_cast<long>(span.count() % 1000000000);
        m_Armed = m_Timer >= 0 && timerfd_settime(m_Timer, 0, &value, nullptr) == 0;
    }
    ~ReferenceTimer() {
        if (m_Timer >= 0)
            close(m_Timer);
    }
    ReferenceTimer(const ReferenceTimer&) = delete;
    ReferenceTimer& operator=(const ReferenceTimer&) = delete;

    // False while time is left, and when the timer could not be armed.
    bool HasRunOut() const {
        itimerspec left{};
        return m_Armed && timerfd_gettime(m_Timer, &left) == 0 && left.it_value.tv_sec == 0 &&
               left.it_value.tv_nsec == 0;
    }

private:
    int m_Timer;
    bool m_Armed = false;
};

} // namespace Orvex
