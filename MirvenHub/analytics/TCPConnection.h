// MirvenHub/analytics/TCPConnection.h
#pragma once
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace Orvex {
class ManagedSocket;
class TlsChannel;
}

namespace Mirven {

class MirvenTimer;

// What a connection tells its probe, on the main queue; only its first outcome is told.
class TCPConnectionDelegate {
public:
    virtual ~TCPConnectionDelegate() = default;
    virtual void didConnectTCP() = 0;
    virtual void didNotConnectTCP() = 0;
};

// One probe connection to a game server: a TCP connection, with a verified TLS 1.2 (or newer)
// handshake when secured, that counts as connected once it is open (and the handshake done), and
// as not connected on any failure or after the time-out.
class TCPConnection : public std::enable_shared_from_this<TCPConnection> {
public:
    static constexpr double kTimeoutSeconds = 20.0;

    TCPConnection(std::string host, uint16_t port, bool secured);
    ~TCPConnection();

    void setDelegate(TCPConnectionDelegate* delegate);
    void initTCP();
    // Closes the socket and stops the timer; nothing is told after it.
    void releaseMember();

private:
    void Open();
    void Handshake();
    void Receive();
    void SendOutgoing();
    // Tells the outcome on the main queue, once.
    void Report(bool connected);
    void onTimerTick();

    std::string m_Host;
    uint16_t m_Port;
    bool m_Secured;
    std::mutex m_Mutex;
    TCPConnectionDelegate* m_TcpDelegate = nullptr;
    bool m_Reported = false;
    std::shared_ptr<Orvex::ManagedSocket> m_Socket;
    std::shared_ptr<MirvenTimer> m_TcpTimeoutTimer;
    std::unique_ptr<Orvex::TlsChannel> m_Tls;
    std::vector<uint8_t> m_ReadBuffer;
    std::string m_Sending;
};

} // namespace Mirven
