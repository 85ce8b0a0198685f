// Assets/net/Network/TCP/IOHandler.h
#pragma once
#include <memory>

namespace Tovrel::Network::TCP {

class TCPLink;

// What an engine tells its owner about its links, in slot order.
class IOHandler {
public:
    virtual ~IOHandler() = default;
    virtual void OnOpened(const std::shared_ptr<TCPLink>& link) = 0;
    virtual void OnClosed(const std::shared_ptr<TCPLink>& link) = 0;
    virtual void OnSent(const std::shared_ptr<TCPLink>& link) = 0;
    virtual void OnReceived(const std::shared_ptr<TCPLink>& link) = 0;
};

} // namespace Tovrel::Network::TCP
