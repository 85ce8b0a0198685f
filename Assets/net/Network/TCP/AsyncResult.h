// Assets/net/Network/TCP/AsyncResult.h
#pragma once
#include <cstdint>
#include <memory>

namespace Orvex {
class ManagedSocket;
}

namespace Tovrel::Network {

// One socket operation of a link: every outcome, a platform completion or a result the library
// posts itself, reaches the link through Process.
class AsyncResult {
public:
    explicit AsyncResult(std::shared_ptr<Orvex::ManagedSocket> handle) : handle_(std::move(handle)) {}
    virtual ~AsyncResult() = default;

    const std::shared_ptr<Orvex::ManagedSocket>& Handle() const { return handle_; }
    virtual void Process(uint32_t numberOfBytesTransferred) = 0;

private:
    std::shared_ptr<Orvex::ManagedSocket> handle_;
};

} // namespace Tovrel::Network
