// Platform/ManagedRuntime/ManagedSocket.h
#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

namespace Orvex {

// The class library's IPv4 stream socket: connect, receive and send begin at once and complete
// on the runtime's socket completion threads, which the collector knows; closing completes every
// pending operation with kAborted. The operations are virtual so that tests can script what a
// real socket cannot be made to do.
class ManagedSocket : public std::enable_shared_from_this<ManagedSocket> {
public:
    enum Error : int32_t { kNone = 0, kRefused, kAborted, kFailed };
    struct EndPoint {
        std::string address;
        uint16_t port = 0;
    };
    // A zero count with kNone is the peer's orderly close.
    using Completion = std::function<void(Error error, size_t count)>;

    // A real socket over the completion threads, which start with the first one.
    static std::shared_ptr<ManagedSocket> CreateTcp();
    // The host's first IPv4 address as text, for BeginConnect; empty when it has none.
    static std::string ResolveIPv4(const std::string& host);

    virtual ~ManagedSocket() = default;

    // False when the operation cannot begin (an unparsable address, a closed socket); the
    // completion then never runs. Buffers must stay valid until their completion.
    virtual bool BeginConnect(const std::string& address, uint16_t port, Completion completion) = 0;
    virtual bool BeginReceive(uint8_t* data, size_t length, Completion completion) = 0;
    virtual bool BeginSend(const uint8_t* data, size_t length, Completion completion) = 0;
    virtual void Close() = 0;
    // Readable within the wait, or closed by the peer; false with `failed` set on a closed socket.
    virtual bool PollRead(int64_t microseconds, bool& failed) = 0;
    // Bytes that a receive would take now; -1 on a closed socket.
    virtual int32_t Available() = 0;
    virtual EndPoint GetRemoteEndPoint() = 0;
    virtual EndPoint GetLocalEndPoint() = 0;

    // The socket's monitor, which its users take around their own steps.
    std::recursive_mutex& GetMonitor() { return m_Monitor; }

private:
    std::recursive_mutex m_Monitor;
};

} // namespace Orvex
