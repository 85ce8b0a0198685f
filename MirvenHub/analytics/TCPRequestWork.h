// MirvenHub/analytics/TCPRequestWork.h
#pragma once
#include "MirvenHub/analytics/TCPConnection.h"

#include <memory>
#include <optional>
#include <string>

namespace Mirven {

class TCPRequestWork;

// What a TCP probe tells the monitor once it has reported its outcome.
class TCPRequestWorkDelegate {
public:
    virtual ~TCPRequestWorkDelegate() = default;
    virtual void didFinishTCPRequest(TCPRequestWork& work) = 0;
    virtual void failedToFindishTCPRequest(TCPRequestWork& work) = 0;
};

// One TCP probe: its connection, check id and start time; reports the "monitor" statistic with the
// delay in whole milliseconds, or "-1" when the connection failed.
class TCPRequestWork : public TCPConnectionDelegate, public std::enable_shared_from_this<TCPRequestWork> {
public:
    explicit TCPRequestWork(TCPRequestWorkDelegate* delegate) : m_Delegate(delegate) {}
    ~TCPRequestWork() override;

    void sendTCPRequest(const std::string& host, uint16_t port, const std::string& checkId,
                        const std::optional<std::string>& contain, bool isSecured);

    void didConnectTCP() override;
    void didNotConnectTCP() override;

private:
    std::shared_ptr<TCPConnection> m_TcpConnection;
    std::optional<std::string> m_TcpCheckId;
    std::optional<double> m_TcpDate;
    std::optional<std::string> m_ShouldContain;
    TCPRequestWorkDelegate* m_Delegate;
};

} // namespace Mirven
