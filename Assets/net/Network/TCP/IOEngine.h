// Assets/net/Network/TCP/IOEngine.h
#pragma once
#include "Assets/net/Network/TCP/ActiveLinkHandles.h"
#include "Assets/net/Network/TCP/AsyncIOEngine.h"

#include <memory>
#include <mutex>

namespace Tovrel::Network::TCP {

class IOHandler;
class TCPLink;

// The engine of one connector: hands its links' events to the installed handler. Every closed
// link forces a full collection of the managed heap, handler or not.
class IOEngine : public AsyncIOEngine {
public:
    using Collector = void (*)();

    // An empty handler drops the events raised after it.
    void SetHandler(std::shared_ptr<IOHandler> handler);
    void DoOnConnected(const std::shared_ptr<TCPLink>& link);
    void DoOnSent(const std::shared_ptr<TCPLink>& link);
    void DoOnReceived(const std::shared_ptr<TCPLink>& link);
    void DoOnDisconnected(const std::shared_ptr<TCPLink>& link);
    void RemoveActiveLinkHandle(Orvex::ManagedSocket* handle) { activeLinkHandles_.Remove(handle); }

    // The forced collection, which tests replace to count it.
    static void SetCollector(Collector collector);

private:
    std::shared_ptr<IOHandler> GetHandler();

    ActiveLinkHandles activeLinkHandles_;
    // Set on the main thread while completion threads raise events.
    std::mutex m_HandlerMutex;
    std::shared_ptr<IOHandler> handler_;
};

} // namespace Tovrel::Network::TCP
