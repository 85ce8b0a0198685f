// MirvenHub/analytics/TCPConnection.cpp
#include "MirvenHub/analytics/TCPConnection.h"

#include "MirvenHub/Common/MirvenLog.h"
#include "MirvenHub/Common/MirvenSettings.h"
#include "MirvenHub/Common/MirvenTimer.h"
#include "Platform/AppFramework/DispatchQueue.h"
#include "Platform/ManagedRuntime/ManagedSocket.h"
#include "Platform/XMPP/TlsChannel.h"

namespace Mirven {
namespace {

constexpr size_t kReadBytes = 1024;

} // namespace

TCPConnection::TCPConnection(std::string host, uint16_t port, bool secured)
    : m_Host(std::move(host)), m_Port(port), m_Secured(secured) {}

TCPConnection::~TCPConnection() {
    releaseMember();
}

void TCPConnection::setDelegate(TCPConnectionDelegate* delegate) {
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_TcpDelegate = delegate;
}

void TCPConnection::initTCP() {
    std::weak_ptr<TCPConnection> weak = weak_from_this();
    Orvex::DispatchQueue::GetMainQueue().Async([weak] {
        if (std::shared_ptr<TCPConnection> self = weak.lock())
            self->Open();
    });
}

void TCPConnection::Open() {
    MirvenLog::log("initTCP host:%s  port:%d", m_Host.c_str(), static_cast<int>(m_Port));
    std::weak_ptr<TCPConnection> weak = weak_from_this();
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_TcpTimeoutTimer = MirvenTimer::scheduledTimer(kTimeoutSeconds, 0.0, false, [weak] {
            if (std::shared_ptr<TCPConnection> self = weak.lock())
                self->onTimerTick();
        });
        m_Socket = Orvex::ManagedSocket::CreateTcp();
    }
    const std::string address = Orvex::ManagedSocket::ResolveIPv4(m_Host);
    const bool started = !address.empty() &&
                         m_Socket->BeginConnect(address, m_Port, [self = shared_from_this()](Orvex::ManagedSocket::Error error, size_t) {
                             if (error != Orvex::ManagedSocket::kNone) {
                                 MirvenLog::log("TCP Client - Can't connect to the host theError:%d",
                                                static_cast<int>(error));
                                 self->Report(false);
                             } else if (self->m_Secured) {
                                 self->Handshake();
                             } else {
                                 MirvenLog::log("TCP Client - Stream opened");
                                 self->Report(true);
                             }
                         });
    if (!started) {
        MirvenLog::log("TCP Client - Can't connect to the host theError:%s", "unknown host");
        Report(false);
    }
    MirvenLog::log("TCP Client - initTcp complete");
}

// The handshake runs over the socket's completion threads; the channel verifies the chain against
// the system's roots plus the hub's trusted anchors and the certificate against the host name.
// A release may clear the channel on the main thread as soon as the lock is left, so whether it
// started is taken inside.
void TCPConnection::Handshake() {
    bool started = false;
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_Tls = std::make_unique<Orvex::TlsChannel>();
        started = m_Tls->Start(m_Host, MirvenSettings::TrustAnchorsPEM());
        if (!started) {
            MirvenLog::log("TCP Client - Can't connect to the host theError:%s", m_Tls->GetError().c_str());
            m_Tls.reset();
        }
    }
    if (!started) {
        Report(false);
        return;
    }
    SendOutgoing();
    Receive();
}

void TCPConnection::SendOutgoing() {
    std::lock_guard<std::mutex> lock(m_Mutex);
    if (!m_Tls || !m_Socket || !m_Sending.empty())
        return;
    m_Sending = m_Tls->TakeOutgoing();
    if (m_Sending.empty())
        return;
    m_Socket->BeginSend(reinterpret_cast<const uint8_t*>(m_Sending.data()), m_Sending.size(),
                        [self = shared_from_this()](Orvex::ManagedSocket::Error error, size_t) {
                            {
                                std::lock_guard<std::mutex> lock(self->m_Mutex);
                                self->m_Sending.clear();
                            }
                            if (error != Orvex::ManagedSocket::kNone)
                                self->Report(false);
                            else
                                self->SendOutgoing();
                        });
}

void TCPConnection::Receive() {
    std::lock_guard<std::mutex> lock(m_Mutex);
    if (!m_Socket)
        return;
    m_ReadBuffer.resize(kReadBytes);
    // The completions hold the connection, so its buffers outlive them even after a release.
    m_Socket->BeginReceive(m_ReadBuffer.data(), m_ReadBuffer.size(), [self = shared_from_this()](
                                                                         Orvex::ManagedSocket::Error error, size_t count) {
        if (error != Orvex::ManagedSocket::kNone || count == 0) {
            MirvenLog::log("TCP Client - End encountered");
            self->Report(false);
            return;
        }
        bool established = false;
        bool failed = false;
        {
            std::lock_guard<std::mutex> lock(self->m_Mutex);
            if (!self->m_Tls)
                return;
            std::string plain;
            failed = !self->m_Tls->Receive(reinterpret_cast<const char*>(self->m_ReadBuffer.data()), count, plain);
            if (failed)
                MirvenLog::log("TCP Client - Can't connect to the host theError:%s", self->m_Tls->GetError().c_str());
            established = self->m_Tls->IsEstablished();
        }
        self->SendOutgoing();
        if (failed || established) {
            if (established)
                MirvenLog::log("TCP Client - Stream opened");
            self->Report(!failed);
            return;
        }
        self->Receive();
    });
}

void TCPConnection::onTimerTick() {
    MirvenLog::log("TCP Client - onTimeoutTimer tick");
    Report(false);
}

void TCPConnection::Report(bool connected) {
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        if (m_Reported)
            return;
        m_Reported = true;
    }
    std::shared_ptr<TCPConnection> self = shared_from_this();
    Orvex::DispatchQueue::GetMainQueue().Async([self, connected] {
        TCPConnectionDelegate* delegate = nullptr;
        {
            std::lock_guard<std::mutex> lock(self->m_Mutex);
            delegate = self->m_TcpDelegate;
        }
        if (delegate == nullptr)
            return;
        if (connected)
            delegate->didConnectTCP();
        else
            delegate->didNotConnectTCP();
    });
}

void TCPConnection::releaseMember() {
    std::shared_ptr<Orvex::ManagedSocket> socket;
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_TcpDelegate = nullptr;
        m_Reported = true;
        if (m_TcpTimeoutTimer)
            m_TcpTimeoutTimer->invalidate();
        m_TcpTimeoutTimer.reset();
        socket = std::move(m_Socket);
        m_Tls.reset();
    }
    if (socket)
        socket->Close();
}

} // namespace Mirven
