// Assets/net/Network/TCP/AsyncResultSend.h
#pragma once
#include "Assets/net/Network/TCP/AsyncResult.h"

namespace Tovrel::Network::TCP {

class TCPLink;

// One send of the head of a link's write queue.
class AsyncResultSend : public AsyncResult {
public:
    AsyncResultSend(std::shared_ptr<Orvex::ManagedSocket> handle, std::shared_ptr<TCPLink> link)
        : AsyncResult(std::move(handle)), link_(std::move(link)) {}
    void Process(uint32_t numberOfBytesTransferred) override;

private:
    std::shared_ptr<TCPLink> link_;
};

} // namespace Tovrel::Network::TCP
