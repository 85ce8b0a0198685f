// MirvenHub/analytics/MVSession.cpp
#include "MirvenHub/analytics/MVSession.h"

#include "MirvenHub/Common/MirvenClock.h"
#include "MirvenHub/analytics/MVStatistics.h"

namespace Mirven {

MVSession& MVSession::session() {
    static MVSession* const shared = new MVSession();
    return *shared;
}

void MVSession::startSession() {
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        if (m_Running)
            return;
        m_Running = true;
        m_LastSessionTimeStamp = static_cast<int64_t>(MirvenClock::Now() * 1000.0);
    }
    MVStatistics::statistics().sendStatisticsCode("session", "start");
}

void MVSession::stopSession() {
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_Running = false;
    }
    MVStatistics::statistics().sendStatisticsCode("session", "stop");
}

void MVSession::setSessionInterval(int seconds) {
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Interval = seconds;
}

void MVSession::clearSession() {
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_LastSessionTimeStamp = 0;
    m_TickCount = 0;
}

bool MVSession::isRunning() const {
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Running;
}

int MVSession::sessionInterval() const {
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Interval;
}

int64_t MVSession::lastSessionTimeStamp() const {
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_LastSessionTimeStamp;
}

int64_t MVSession::tickCount() const {
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_TickCount;
}

} // namespace Mirven
