// Assets/net/Network/TCP/TCPLink.h
#pragma once
#include "Assets/net/Network/Buffer.h"
#include "Assets/net/Network/MemStream.h"
#include "Platform/ManagedRuntime/ManagedSocket.h"

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <span>
#include <vector>

namespace Tovrel::Network::TCP {

class IOEngine;

// One open TCP connection: a write queue whose sends complete one after another, receives put
// back in the order they were posted, a read stream of the bytes not yet consumed, and a close
// that raises the closed event once however often and by whomever it is asked.
// Locks: the link lock is always taken before the socket's monitor; events other than the sent
// event run under the link lock, which is re-entrant, so handlers may call Recv, Send and Close.
class TCPLink : public std::enable_shared_from_this<TCPLink> {
public:
    using Bytes = std::shared_ptr<std::vector<uint8_t>>;
    using EndPoint = Orvex::ManagedSocket::EndPoint;

    // A missing socket or engine is an error trace and the managed runtime's exception.
    static std::shared_ptr<TCPLink> Create(std::shared_ptr<Orvex::ManagedSocket> handle,
                                           std::shared_ptr<IOEngine> engine);
    ~TCPLink();
    TCPLink(const TCPLink&) = delete;
    TCPLink& operator=(const TCPLink&) = delete;

    // Queues a copy. False for missing or empty data and on a closed link, which would never
    // send it.
    bool Send(std::span<const uint8_t> data);
    // Posts one receive of at most `len` bytes; false on a closed link or a refused start, which
    // closes the link.
    bool Recv(uint32_t len);
    void Close();
    // Probes the socket: readable with nothing available means the peer has closed.
    bool IsConnected();
    // Read under the link lock only, that is inside the received event; locks nothing itself.
    MemStream& LockReadStream() { return readStream_; }
    void UnlockReadStream() {}
    // The owner's object, held weakly: the owner holds the link.
    std::shared_ptr<void> GetData();
    void SetData(std::weak_ptr<void> data);
    const EndPoint& GetRemoteEndPoint() const { return remoteEndPoint_; }
    const EndPoint& GetLocalEndPoint() const { return localEndPoint_; }

    // Called by the engine's records.
    void OnLinkOpened();
    void OnReceiveCompleted(uint64_t seq, const Bytes& buffer, uint32_t numberOfBytesTransferred);
    void OnSendCompleted(uint32_t numberOfBytesTransferred);
    void OnLinkClosed();

    // Drops the consumed bytes before the position, so that the stream holds only unread bytes.
    static void CompactReadStream(MemStream& stream);

private:
    TCPLink(std::shared_ptr<Orvex::ManagedSocket> handle, std::shared_ptr<IOEngine> engine);

    void Send2(Bytes data);
    bool InternalSend(const Buffer& buffer);
    bool InternalClose();
    void DoOnReceived(const uint8_t* buffer, uint32_t size);
    void DoOnClosed();

    std::recursive_mutex m_LinkLock;
    std::shared_ptr<Orvex::ManagedSocket> handle_;
    std::shared_ptr<IOEngine> engine_;
    bool closed_ = false;
    bool onClosedCalled_ = false;
    std::deque<Buffer> writeBuffers_;
    MemStream readStream_;
    uint64_t recvSeqCurrent_ = 0;
    uint64_t recvSeqCounter_ = 0;
    std::map<uint64_t, std::vector<uint8_t>> recvSeqBuffer_;
    std::weak_ptr<void> data_;
    EndPoint remoteEndPoint_;
    EndPoint localEndPoint_;
};

} // namespace Tovrel::Network::TCP
