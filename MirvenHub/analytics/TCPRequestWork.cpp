// MirvenHub/analytics/TCPRequestWork.cpp
#include "MirvenHub/analytics/TCPRequestWork.h"

#include "MirvenHub/Common/MirvenClock.h"
#include "MirvenHub/Common/MirvenLog.h"
#include "MirvenHub/analytics/FailureMonitoring.h"
#include "MirvenHub/analytics/MVStatistics.h"

namespace Mirven {

TCPRequestWork::~TCPRequestWork() {
    if (m_TcpConnection) {
        m_TcpConnection->setDelegate(nullptr);
        m_TcpConnection->releaseMember();
    }
}

void TCPRequestWork::sendTCPRequest(const std::string& host, uint16_t port, const std::string& checkId,
                                    const std::optional<std::string>& contain, bool isSecured) {
    m_TcpCheckId = checkId;
    m_TcpDate = MirvenClock::Now();
    if (contain && !contain->empty())
        m_ShouldContain = contain;
    m_TcpConnection = std::make_shared<TCPConnection>(host, port, isSecured);
    m_TcpConnection->setDelegate(this);
    m_TcpConnection->initTCP();
}

// The monitor drops the probe inside this call; the probe stays alive until the call returns.
void TCPRequestWork::didConnectTCP() {
    const std::shared_ptr<TCPRequestWork> self = shared_from_this();
    if (!m_TcpDate || !m_TcpCheckId) {
        MirvenLog::log("In handleTCPDelayTime, member intance is nil. _tcpDate:%s  tcpCheckId:%s",
                       m_TcpDate ? "set" : "(null)", m_TcpCheckId ? m_TcpCheckId->c_str() : "(null)");
    } else {
        const std::string delay = FailureMonitoring::DelayText(*m_TcpDate);
        MirvenLog::log("handleTCPDelayTime delayTime:%s", delay.c_str());
        MVStatistics::statistics().sendStatisticsCode("monitor", delay, MVStatistics::Json{{"check_id", *m_TcpCheckId}});
    }
    if (m_Delegate)
        m_Delegate->didFinishTCPRequest(*this);
}

void TCPRequestWork::didNotConnectTCP() {
    const std::shared_ptr<TCPRequestWork> self = shared_from_this();
    MirvenLog::log("didnotConnectTcp");
    MVStatistics::statistics().sendStatisticsCode("monitor", "-1",
                                                  MVStatistics::Json{{"check_id", m_TcpCheckId.value_or("")}});
    if (m_Delegate)
        m_Delegate->failedToFindishTCPRequest(*this);
}

} // namespace Mirven
