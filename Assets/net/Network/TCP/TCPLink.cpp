// Assets/net/Network/TCP/TCPLink.cpp
#include "Assets/net/Network/TCP/TCPLink.h"

#include "Assets/net/Logging/Log.h"
#include "Assets/net/Network/SeekOrigin.h"
#include "Assets/net/Network/TCP/AsyncResultDisconnect.h"
#include "Assets/net/Network/TCP/AsyncResultRecv.h"
#include "Assets/net/Network/TCP/AsyncResultSend.h"
#include "Assets/net/Network/TCP/IOEngine.h"
#include "Assets/net/Network/TCP/LinkTrace.h"
#include "Platform/ManagedRuntime/ManagedException.h"

#include <cstring>

namespace Tovrel::Network::TCP {

using Logging::Log;
using Lock = std::lock_guard<std::recursive_mutex>;

std::shared_ptr<TCPLink> TCPLink::Create(std::shared_ptr<Orvex::ManagedSocket> handle,
                                         std::shared_ptr<IOEngine> engine) {
    if (!handle) {
        Log::Error("[Link::Link()] Invalid socket handle");
        Orvex::RaiseManagedException(Orvex::ManagedException::NewCore(Orvex::kCoreException, ""));
    }
    if (!engine) {
        Log::Error("[Link::Link()] engine_ == null");
        Orvex::RaiseManagedException(Orvex::ManagedException::NewCore(Orvex::kCoreException, ""));
    }
    return std::shared_ptr<TCPLink>(new TCPLink(std::move(handle), std::move(engine)));
}

TCPLink::TCPLink(std::shared_ptr<Orvex::ManagedSocket> handle, std::shared_ptr<IOEngine> engine)
    : handle_(std::move(handle)),
      engine_(std::move(engine)),
      readStream_(0),
      remoteEndPoint_(handle_->GetRemoteEndPoint()),
      localEndPoint_(handle_->GetLocalEndPoint()) {}

// Nobody holds the link any more, so no completion is pending and no handler can be given it:
// the socket is closed without a closed event.
TCPLink::~TCPLink() {
    writeBuffers_.clear();
    recvSeqBuffer_.clear();
    if (!closed_)
        handle_->Close();
}

bool TCPLink::Send(std::span<const uint8_t> data) {
    LinkTrace::InfoWithTime("[TCP.Link] Send ");
    if (data.data() == nullptr) {
        Log::Error("[TCP.Link.Send()] data == null.");
        return false;
    }
    if (data.empty()) {
        Log::Error("[TCP.Link.Send()] data.Length == 0.");
        return false;
    }
    Lock lock(m_LinkLock);
    if (closed_)
        return false;
    Send2(std::make_shared<std::vector<uint8_t>>(data.begin(), data.end()));
    return true;
}

void TCPLink::Send2(Bytes data) {
    LinkTrace::InfoWithTime("[TCP.Link] Send2 ");
    Lock lock(m_LinkLock);
    const uint32_t length = static_cast<uint32_t>(data->size());
    writeBuffers_.emplace_back(std::move(data), length, 0);
    if (writeBuffers_.size() == 1 && !InternalSend(writeBuffers_.front()))
        writeBuffers_.pop_front();
}

bool TCPLink::InternalSend(const Buffer& buffer) {
    LinkTrace::InfoWithTime("[TCP.Link] InternalSend ");
    if (buffer.IsEmpty()) {
        Log::Error("[Link.InternalSend] buffer is empty.");
        return false;
    }
    Lock socketLock(handle_->GetMonitor());
    if (closed_)
        return false;
    const auto record = std::make_shared<AsyncResultSend>(handle_, shared_from_this());
    if (IOEngine::AddWriteIO(record, buffer.Data(), buffer.Pos(), buffer.Len()))
        return true;
    IOEngine::PostStatus(0, record);
    return false;
}

void TCPLink::OnSendCompleted(uint32_t numberOfBytesTransferred) {
    LinkTrace::InfoWithTime("[TCP.Link] OnSendCompleted ");
    if (numberOfBytesTransferred == 0) {
        Close();
        return;
    }
    LinkTrace::InfoWithTime("[TCP.Link] DoOnSent ");
    engine_->DoOnSent(shared_from_this());

    Lock lock(m_LinkLock);
    if (writeBuffers_.empty())
        return;
    writeBuffers_.front().Consume(numberOfBytesTransferred);
    if (writeBuffers_.front().IsEmpty())
        writeBuffers_.pop_front();
    if (!writeBuffers_.empty() && !InternalSend(writeBuffers_.front()))
        writeBuffers_.pop_front();
}

bool TCPLink::Recv(uint32_t len) {
    Log::Info("[TCP.Link] Recv");
    Lock lock(m_LinkLock);
    Lock socketLock(handle_->GetMonitor());
    if (closed_)
        return false;
    const auto buffer = std::make_shared<std::vector<uint8_t>>(len);
    const auto record = std::make_shared<AsyncResultRecv>(handle_, buffer, recvSeqCounter_++, shared_from_this());
    if (IOEngine::AddReadIO(record, buffer))
        return true;
    IOEngine::PostStatus(0, record);
    return false;
}

void TCPLink::OnReceiveCompleted(uint64_t seq, const Bytes& buffer, uint32_t numberOfBytesTransferred) {
    Log::Info("[TCP.Link] OnReceiveCompleted");
    Lock lock(m_LinkLock);
    if (onClosedCalled_)
        return;
    if (numberOfBytesTransferred == 0) {
        Close();
        return;
    }
    if (seq != recvSeqCurrent_) {
        recvSeqBuffer_[seq].assign(buffer->begin(), buffer->begin() + numberOfBytesTransferred);
        return;
    }
    recvSeqCurrent_ = seq + 1;
    DoOnReceived(buffer->data(), numberOfBytesTransferred);
    // A handler that closed the link gets nothing more.
    while (!onClosedCalled_ && !recvSeqBuffer_.empty() && recvSeqBuffer_.begin()->first == recvSeqCurrent_) {
        const std::vector<uint8_t> early = std::move(recvSeqBuffer_.begin()->second);
        recvSeqBuffer_.erase(recvSeqBuffer_.begin());
        ++recvSeqCurrent_;
        DoOnReceived(early.data(), static_cast<uint32_t>(early.size()));
    }
}

void TCPLink::DoOnReceived(const uint8_t* buffer, uint32_t size) {
    LinkTrace::InfoWithTime("[TCP.Link] DoOnReceived ");
    const int64_t position = readStream_.GetPosition();
    readStream_.Seek(0, SeekOrigin::End);
    readStream_.Write(buffer, static_cast<int32_t>(size), 0, static_cast<int32_t>(size));
    readStream_.SetPosition(position);
    engine_->DoOnReceived(shared_from_this());
    // What the owner consumed is never read again; keeping it would grow the stream for the
    // link's whole life.
    CompactReadStream(readStream_);
}

void TCPLink::CompactReadStream(MemStream& stream) {
    const int64_t position = stream.GetPosition();
    if (position == 0)
        return;
    const int64_t unread = stream.Length() - position;
    uint8_t* bytes = stream.GetBuffer();
    std::memmove(bytes, bytes + position, static_cast<size_t>(unread));
    stream.SetLength(unread);
    stream.SetPosition(0);
}

void TCPLink::Close() {
    Log::Info("[TCP.Link] Close");
    InternalClose();
}

bool TCPLink::InternalClose() {
    Log::Info("[TCP.Link] InternalClose");
    Lock lock(m_LinkLock);
    Lock socketLock(handle_->GetMonitor());
    if (closed_)
        return false;
    closed_ = true;
    IOEngine::PostStatus(0, std::make_shared<AsyncResultDisconnect>(handle_, shared_from_this()));
    handle_->Close();
    return true;
}

void TCPLink::OnLinkClosed() {
    Log::Info("[TCP.Link] OnLinkClosed");
    Lock lock(m_LinkLock);
    if (onClosedCalled_)
        return;
    onClosedCalled_ = true;
    engine_->DoOnDisconnected(shared_from_this());
    DoOnClosed();
}

void TCPLink::DoOnClosed() {
    Log::Info("[TCP.Link] DoOnClosed");
    engine_->RemoveActiveLinkHandle(handle_.get());
}

void TCPLink::OnLinkOpened() {
    Log::Info("[TCP.Link] OnLinkOpened");
    Lock lock(m_LinkLock);
    Log::Info("[TCP.Link] DoOnOpened");
    engine_->DoOnConnected(shared_from_this());
}

bool TCPLink::IsConnected() {
    bool failed = false;
    const bool readable = handle_->PollRead(1, failed);
    if (failed)
        return false;
    return !readable || handle_->Available() > 0;
}

std::shared_ptr<void> TCPLink::GetData() {
    Lock lock(m_LinkLock);
    return data_.lock();
}

void TCPLink::SetData(std::weak_ptr<void> data) {
    Lock lock(m_LinkLock);
    data_ = std::move(data);
}

} // namespace Tovrel::Network::TCP
