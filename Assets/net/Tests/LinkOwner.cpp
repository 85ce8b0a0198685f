// Assets/net/Tests/LinkOwner.cpp
#include "Assets/net/Tests/LinkOwner.h"

#include "Assets/net/Network/MemStream.h"

#include <chrono>

namespace Tovrel::Tests {

using OwnerLock = std::unique_lock<std::mutex>;
constexpr uint32_t kOwnerReceiveSize = 2048;

void LinkOwner::OnOpened(const std::shared_ptr<Network::TCP::TCPLink>& link) {
    const auto gameLink = std::make_shared<Wave::Link>();
    gameLink->SetLink(link);
    if (m_Key)
        gameLink->SetCryptoKey(*m_Key);
    {
        // Held just for the store. The handlers set up by Expect and OnClosed lock the same
        // non-recursive mutex, so it must be free before the receive is posted.
        OwnerLock lock(m_Mutex);
        m_Link = gameLink;
    }
    // Posted last: OnReceived casts the TCP link's data to the game link, which has to be set up
    // and keyed before bytes arrive.
    link->Recv(kOwnerReceiveSize);
}

void LinkOwner::OnReceived(const std::shared_ptr<Network::TCP::TCPLink>& link) {
    link->Recv(kOwnerReceiveSize);
    m_Packets.ProcessReceiveStream(std::static_pointer_cast<Wave::Link>(link->GetData()));
}

void LinkOwner::OnClosed(const std::shared_ptr<Network::TCP::TCPLink>&) {
    OwnerLock lock(m_Mutex);
    ++m_Closed;
    m_Changed.notify_all();
}

void LinkOwner::Expect(uint32_t id) {
    // The handler keeps a pointer to this owner, so the owner must outlive the dispatching. The
    // body is copied out before the lock is taken.
    m_Packets.AddDispatcher(id, [this, id](const std::shared_ptr<Wave::Link>&, Network::MemStream& stream) {
        std::vector<uint8_t> body(static_cast<size_t>(stream.Length()));
        // An empty vector's data() may be null, and MemStream::Read raises an error for a null
        // array.
        if (!body.empty())
            stream.Read(body.data(), static_cast<int32_t>(body.size()), 0, static_cast<int32_t>(body.size()));
        OwnerLock lock(m_Mutex);
        m_Dispatched.push_back({id, std::move(body)});
        m_Changed.notify_all();
    });
}

bool LinkOwner::WaitForDispatched(size_t count, int timeoutMs) {
    OwnerLock lock(m_Mutex);
    // Returns at once if enough bodies are already recorded, and false when the time runs out
    // first.
    return m_Changed.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] { return m_Dispatched.size() >= count; });
}

bool LinkOwner::WaitForClosed(int timeoutMs) {
    OwnerLock lock(m_Mutex);
    return m_Changed.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] { return m_Closed > 0; });
}

std::vector<LinkOwner::Dispatched> LinkOwner::GetDispatched() {
    OwnerLock lock(m_Mutex);
    return m_Dispatched;
}

int LinkOwner::GetClosedCount() {
    OwnerLock lock(m_Mutex);
    return m_Closed;
}

std::shared_ptr<Wave::Link> LinkOwner::GetLink() {
    OwnerLock lock(m_Mutex);
    return m_Link;
}

} // namespace Tovrel::Tests
