// Tools/ChatServer/SilentChatServer.h
#pragma once
#include <atomic>
#include <cstdint>
#include <string>
#include <thread>

namespace Orvex {

// A chat server on 127.0.0.1 that opens the stream, secures it with STARTTLS under a fresh
// self-signed certificate for "localhost", offers PLAIN, takes the client's <auth> and then says
// nothing more until the client leaves; then it waits for the next connection. For the client's
// time-outs. One connection at a time, on a thread of its own.
class SilentChatServer {
public:
    SilentChatServer();
    ~SilentChatServer();
    SilentChatServer(const SilentChatServer&) = delete;
    SilentChatServer& operator=(const SilentChatServer&) = delete;

    bool IsRunning() const { return m_Listener >= 0; }
    uint16_t GetPort() const { return m_Port; }
    const std::string& GetCertificatePEM() const { return m_CertificatePEM; }
    // Connections accepted, and <auth> elements received, so far.
    int GetConnections() const { return m_Connections.load(); }
    int GetAuthentications() const { return m_Authentications.load(); }

private:
    void Serve();
    void Converse(int connection);

    std::string m_CertificatePEM;
    std::string m_KeyPEM;
    int m_Listener = -1;
    uint16_t m_Port = 0;
    std::atomic<int> m_Current{-1};
    std::atomic<bool> m_Stopping{false};
    std::atomic<int> m_Connections{0};
    std::atomic<int> m_Authentications{0};
    std::thread m_Thread;
};

} // namespace Orvex
