// Assets/net/Network/TCP/AsyncIOEngine.h
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

namespace Orvex {
class ManagedSocket;
}

namespace Tovrel::Network {

class AsyncResult;

// Begins socket operations and turns every outcome, a platform completion or one posted here,
// into the record's Process. It holds no state.
class AsyncIOEngine {
public:
    using Bytes = std::shared_ptr<std::vector<uint8_t>>;

    // Runs the record's Process on the calling thread before it returns; always true.
    static bool PostStatus(uint32_t numberOfBytesTransferred, const std::shared_ptr<AsyncResult>& asyncResult);
    // False when the receive cannot begin; a missing array is a null-reference error.
    static bool AddReadIO(const std::shared_ptr<AsyncResult>& asyncResult, const Bytes& data);
    // Sends `len` bytes from `offset`; the array stays alive until the completion.
    static bool AddWriteIO(const std::shared_ptr<AsyncResult>& asyncResult, const Bytes& data, uint32_t offset,
                           uint32_t len);
    // A failure inside Process is caught and written as an error trace.
    static void OnIOCompleted(uint32_t numberOfBytesTransferred, const std::shared_ptr<AsyncResult>& asyncResult);

private:
    static void OnStatusPosted(uint32_t numberOfBytesTransferred, const std::shared_ptr<AsyncResult>& asyncResult);
    static void OnReceiveCompleted(const std::shared_ptr<AsyncResult>& asyncResult, bool failed, size_t count);
    static void OnSendCompleted(const std::shared_ptr<AsyncResult>& asyncResult, bool failed, size_t count);
};

} // namespace Tovrel::Network
