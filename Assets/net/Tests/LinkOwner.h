// Assets/net/Tests/LinkOwner.h
#pragma once
#include "Assets/net/Network/TCP/IOHandler.h"
#include "Assets/net/Wave/Link.h"
#include "Assets/net/Wave/PacketHandler.h"

#include <condition_variable>
#include <mutex>
#include <optional>
#include <vector>

namespace Tovrel::Tests {

// Owns the game link of each TCP link that opens, as the connector component does: keys it,
// keeps one receive posted and runs the receive pass; records what the handlers get.
class LinkOwner : public Network::TCP::IOHandler {
public:
    struct Dispatched {
        uint32_t id;
        std::vector<uint8_t> body;
    };

    explicit LinkOwner(std::optional<Wave::Link::Key> key = std::nullopt) : m_Key(key) {}

    void OnOpened(const std::shared_ptr<Network::TCP::TCPLink>& link) override;
    void OnClosed(const std::shared_ptr<Network::TCP::TCPLink>& link) override;
    void OnSent(const std::shared_ptr<Network::TCP::TCPLink>&) override {}
    void OnReceived(const std::shared_ptr<Network::TCP::TCPLink>& link) override;

    // Records the bodies of frames of the id.
    void Expect(uint32_t id);
    bool WaitForDispatched(size_t count, int timeoutMs);
    bool WaitForClosed(int timeoutMs);
    std::vector<Dispatched> GetDispatched();
    int GetClosedCount();
    std::shared_ptr<Wave::Link> GetLink();
    Wave::PacketHandler& GetPacketHandler() { return m_Packets; }

private:
    std::optional<Wave::Link::Key> m_Key;
    Wave::PacketHandler m_Packets;
    std::mutex m_Mutex;
    std::condition_variable m_Changed;
    std::shared_ptr<Wave::Link> m_Link;
    std::vector<Dispatched> m_Dispatched;
    int m_Closed = 0;
};

} // namespace Tovrel::Tests
