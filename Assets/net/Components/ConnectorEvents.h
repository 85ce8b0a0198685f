// Assets/net/Components/ConnectorEvents.h
#pragma once
#include "Assets/net/Network/TCP/IOHandler.h"
#include "Assets/net/Wave/PacketHandler.h"

#include <atomic>
#include <memory>
#include <mutex>

namespace Tovrel::Wave {

class Link;

// The native side of the connector component and its TCP engine's handler: keeps the game link
// of the last connection that opened, one receive posted, and routes frames through the handler
// table. Its events come on socket threads and, for the opened one, the main thread.
class ConnectorEvents : public Network::TCP::IOHandler {
public:
    static constexpr uint32_t RECV_BUFFER_SIZE = 2048;

    void OnOpened(const std::shared_ptr<Network::TCP::TCPLink>& link) override;
    // Only the current link's close ends the connection: a late close of an earlier link leaves
    // the handlers and the newer attempt alone, its own socket being all it closes.
    void OnClosed(const std::shared_ptr<Network::TCP::TCPLink>& link) override;
    void OnSent(const std::shared_ptr<Network::TCP::TCPLink>&) override {}
    void OnReceived(const std::shared_ptr<Network::TCP::TCPLink>& link) override;

    PacketHandler& GetPacketHandler() { return packetHandler_; }
    std::shared_ptr<Link> GetLink();
    // Set when a connection opens, cleared when a connect starts and when the connection closes.
    bool IsOpened() const { return connected_.load(); }
    void ClearOpened() { connected_.store(false); }

private:
    PacketHandler packetHandler_;
    std::mutex m_LinkMutex;
    std::shared_ptr<Link> link_;
    std::atomic<bool> connected_{false};
};

} // namespace Tovrel::Wave
