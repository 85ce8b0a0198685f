// MirvenHub/analytics/MVSession.cpp
#include "MirvenHub/analytics/MVSession.h"

#include "MirvenHub/Common/MVDeviceUtils.h"
#include "MirvenHub/Common/MVProperties.h"
#include "MirvenHub/Common/MirvenClock.h"
#include "MirvenHub/Common/MirvenLog.h"
#include "MirvenHub/Common/MirvenTimer.h"
#include "MirvenHub/analytics/FailureMonitoring.h"
#include "MirvenHub/analytics/MVHubClient.h"
#include "MirvenHub/analytics/MVStatistics.h"
#include "Runtime/Core/Utilities/ModuleInterfaceRegistry.h"

namespace Mirven {
namespace {

// Turns start and stop calls into a repeating timer whose ticks send the statistics and run the
// periodic work. The timer pointer doubles as the running flag, so a start while running or a stop
// while stopped does nothing. One mutex guards the fields and is released before a statistic is
// sent, because building the record calls back into sessionId(), which takes the same
// non-recursive lock. The stop time and the id outlive the timer, which lets the next start decide
// whether to continue the session.
constexpr int kDefaultInterval = 10;
constexpr int kTicksPerRound = 6;

int64_t NowSeconds() {
    return static_cast<int64_t>(MirvenClock::Now());
}

} // namespace

MVSession& MVSession::session() {
    static MVSession* const shared = new MVSession();
    return *shared;
}

void MVSession::startSession() {
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        if (m_SessionTimer)
            return;
    }
    Orvex::GetModuleInterface<MVHubClient>().checkSystemPopup();
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        const int64_t now = NowSeconds();
        const int window = m_SessionInterval < 1 ? kDefaultInterval : m_SessionInterval;
        // With the interval unset the window is 10: after a stop at second 1000, a start at 1010
        // keeps the old id, since 1010 < 1010 is false, and one at 1011 makes a new id.
        if (m_LastSeesionTimeStamp == 0 || m_LastSeesionTimeStamp + window < now) {
            m_SessionId = std::to_string(now) + MVDeviceUtils::uniqueId();
            MirvenLog::log(m_LastSeesionTimeStamp == 0 ? "first sessionId :%s" : "sessionId :%s", m_SessionId->c_str());
        }
        m_SessionTimer = MirvenTimer::scheduledTimer(kFirstTickSeconds, kTickSeconds, true, [this] { onTick(); });
    }
    MVStatistics::statistics().sendStatisticsCode("start", "");
}

void MVSession::stopSession() {
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        if (!m_SessionTimer)
            return;
        m_SessionTimer->invalidate();
        m_SessionTimer.reset();
        // The id stays in place, so the "stop" record sent below still carries it.
        m_LastSeesionTimeStamp = NowSeconds();
    }
    MVStatistics::statistics().sendStatisticsCode("stop", "");
}

void MVSession::clearSession() {
    std::lock_guard<std::mutex> lock(m_Mutex);
    // A zero stop time makes the next start take a new id whatever the window.
    m_LastSeesionTimeStamp = 0;
    m_SessionTickCount = 0;
}

void MVSession::onTick() {
    MVStatistics::statistics().sendStatisticsCode("session", sessionId().value_or(""));
    MirvenLog::log("session onTick..");
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        // The count survives a stop, so a round can span two runs: with four ticks before the
        // stop, the second tick after the next start completes it.
        if (++m_SessionTickCount != kTicksPerRound)
            return;
        m_SessionTickCount = 0;
    }
    MVHubClient& client = Orvex::GetModuleInterface<MVHubClient>();
    if (client.getDeviceToken() && MVProperties::sharedProperties().getRegisterPushIdResult() != "1")
        client.registerPushId();
    client.checkSystemPopup();
    FailureMonitoring::sharedInstance().monitorGameServer();
}

std::optional<std::string> MVSession::sessionId() const {
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_SessionId;
}

int MVSession::sessionInterval() const {
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_SessionInterval;
}

void MVSession::setSessionInterval(int seconds) {
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_SessionInterval = seconds;
}

int64_t MVSession::lastSeesionTimeStamp() const {
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_LastSeesionTimeStamp;
}

int MVSession::sessionTickCount() const {
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_SessionTickCount;
}

void MVSession::setSessionTickCount(int count) {
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_SessionTickCount = count;
}

bool MVSession::isRunning() const {
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_SessionTimer != nullptr;
}

} // namespace Mirven
