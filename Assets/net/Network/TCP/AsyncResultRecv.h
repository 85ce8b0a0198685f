// Assets/net/Network/TCP/AsyncResultRecv.h
#pragma once
#include "Assets/net/Network/TCP/AsyncResult.h"

#include <vector>

namespace Tovrel::Network::TCP {

class TCPLink;

// One posted receive: its buffer, and the sequence number that puts its bytes back in the order
// the receives were posted.
class AsyncResultRecv : public AsyncResult {
public:
    using Bytes = std::shared_ptr<std::vector<uint8_t>>;
    AsyncResultRecv(std::shared_ptr<Orvex::ManagedSocket> handle, Bytes buffer, uint64_t ioSeq,
                    std::shared_ptr<TCPLink> link)
        : AsyncResult(std::move(handle)), buffer_(std::move(buffer)), ioSeq_(ioSeq), link_(std::move(link)) {}
    void Process(uint32_t numberOfBytesTransferred) override;
    const Bytes& GetBuffer() const { return buffer_; }

private:
    Bytes buffer_;
    uint64_t ioSeq_;
    std::shared_ptr<TCPLink> link_;
};

} // namespace Tovrel::Network::TCP
