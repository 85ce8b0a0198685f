// MirvenHub/analytics/MVSession.h
#pragma once
#include <cstdint>
#include <mutex>

namespace Mirven {

// The play session in its least form: start and stop are recorded as statistics, the interval and
// the last session's time stamp and tick count are kept; the periodic tick comes with the hub's
// pages.
class MVSession {
public:
    static MVSession& session();

    void startSession();
    void stopSession();
    void setSessionInterval(int seconds);
    void clearSession();

    bool isRunning() const;
    int sessionInterval() const;
    int64_t lastSessionTimeStamp() const;
    int64_t tickCount() const;

private:
    MVSession() = default;

    mutable std::mutex m_Mutex;
    bool m_Running = false;
    int m_Interval = 0;
    int64_t m_LastSessionTimeStamp = 0;
    int64_t m_TickCount = 0;
};

} // namespace Mirven
