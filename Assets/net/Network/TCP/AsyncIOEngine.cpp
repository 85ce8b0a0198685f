// Assets/net/Network/TCP/AsyncIOEngine.cpp
#include "Assets/net/Network/TCP/AsyncIOEngine.h"

#include "Assets/net/Logging/Log.h"
#include "Assets/net/Network/TCP/AsyncResult.h"
#include "Assets/net/Network/TCP/LinkTrace.h"
#include "Platform/ManagedRuntime/ManagedException.h"
#include "Platform/ManagedRuntime/ManagedSocket.h"

namespace Tovrel::Network {

using Logging::Log;
using TCP::LinkTrace;

bool AsyncIOEngine::PostStatus(uint32_t numberOfBytesTransferred, const std::shared_ptr<AsyncResult>& asyncResult) {
    LinkTrace::Info("[AsyncIOEngine] PostStatus {0}", numberOfBytesTransferred);
    OnStatusPosted(numberOfBytesTransferred, asyncResult);
    return true;
}

void AsyncIOEngine::OnStatusPosted(uint32_t numberOfBytesTransferred, const std::shared_ptr<AsyncResult>& asyncResult) {
    Log::Info("[AsyncIOEngine] OnStatusPosted");
    OnIOCompleted(numberOfBytesTransferred, asyncResult);
}

bool AsyncIOEngine::AddReadIO(const std::shared_ptr<AsyncResult>& asyncResult, const Bytes& data) {
    Log::Info("[AsyncIOEngine] AddReadIO");
    if (!asyncResult || !asyncResult->Handle())
        return false;
    if (!data)
        Orvex::RaiseManagedException(nullptr);
    if (data->empty())
        return false;
    return asyncResult->Handle()->BeginReceive(
        data->data(), data->size(), [asyncResult, data](Orvex::ManagedSocket::Error error, size_t count) {
            OnReceiveCompleted(asyncResult, error != Orvex::ManagedSocket::kNone, count);
        });
}

bool AsyncIOEngine::AddWriteIO(const std::shared_ptr<AsyncResult>& asyncResult, const Bytes& data, uint32_t offset,
                               uint32_t len) {
    LinkTrace::InfoWithTime("[AsyncIOEngine] AddWriteIO ");
    if (!asyncResult) {
        Log::Error("asyncResult == null");
        return false;
    }
    if (!asyncResult->Handle()) {
        Log::Error("asyncResult.Handle == null");
        return false;
    }
    if (!data)
        Orvex::RaiseManagedException(nullptr);
    if (data->empty()) {
        Log::Error("0 >= data.Length");
        return false;
    }
    const bool begun = asyncResult->Handle()->BeginSend(
        data->data() + offset, len, [asyncResult, data](Orvex::ManagedSocket::Error error, size_t count) {
            OnSendCompleted(asyncResult, error != Orvex::ManagedSocket::kNone, count);
        });
    if (!begun)
        Log::Debug("[AsyncIOEngine] AddWriteIO: the socket refused the send");
    return begun;
}

void AsyncIOEngine::OnIOCompleted(uint32_t numberOfBytesTransferred, const std::shared_ptr<AsyncResult>& asyncResult) {
    LinkTrace::InfoWithTime("[AsyncIOEngine] OnIOCompleted {0}  ", numberOfBytesTransferred);
    try {
        asyncResult->Process(numberOfBytesTransferred);
    } catch (...) {
        Log::Error(LinkTrace::CaughtText());
    }
}

void AsyncIOEngine::OnReceiveCompleted(const std::shared_ptr<AsyncResult>& asyncResult, bool failed, size_t count) {
    Log::Info("[AsyncIOEngine] OnReceiveCompleted");
    // A receive that fails to complete (a closed socket, a broken connection) is the link's close.
    OnIOCompleted(failed ? 0 : static_cast<uint32_t>(count), asyncResult);
}

void AsyncIOEngine::OnSendCompleted(const std::shared_ptr<AsyncResult>& asyncResult, bool failed, size_t count) {
    LinkTrace::InfoWithTime("[AsyncIOEngine] OnSendCompleted ");
    // A failed send completes as zero bytes, which closes the link, so that its buffer is not
    // left at the head of the queue waiting for a completion that never comes.
    if (failed)
        Log::Debug("[AsyncIOEngine] OnSendCompleted: the send failed");
    OnIOCompleted(failed ? 0 : static_cast<uint32_t>(count), asyncResult);
}

} // namespace Tovrel::Network
