// Assets/net/Network/TCP/AsyncResultDisconnect.h
#pragma once
#include "Assets/net/Network/TCP/AsyncResult.h"

namespace Tovrel::Network::TCP {

class TCPLink;

// A link's close, posted by the link itself so that its closed event takes the common path.
class AsyncResultDisconnect : public AsyncResult {
public:
    AsyncResultDisconnect(std::shared_ptr<Orvex::ManagedSocket> handle, std::shared_ptr<TCPLink> link)
        : AsyncResult(std::move(handle)), link_(std::move(link)) {}
    void Process(uint32_t numberOfBytesTransferred) override;

private:
    std::shared_ptr<TCPLink> link_;
};

} // namespace Tovrel::Network::TCP
