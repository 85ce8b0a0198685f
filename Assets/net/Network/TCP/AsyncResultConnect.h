// Assets/net/Network/TCP/AsyncResultConnect.h
#pragma once
#include "Assets/net/Network/TCP/AsyncResult.h"

namespace Tovrel::Network::TCP {

class IOEngine;

// A finished connect: processing it builds the link on the socket and raises its opened event.
class AsyncResultConnect : public AsyncResult {
public:
    AsyncResultConnect(std::shared_ptr<Orvex::ManagedSocket> handle, std::shared_ptr<IOEngine> engine)
        : AsyncResult(std::move(handle)), engine_(std::move(engine)) {}
    void Process(uint32_t numberOfBytesTransferred) override;

private:
    std::shared_ptr<IOEngine> engine_;
};

} // namespace Tovrel::Network::TCP
