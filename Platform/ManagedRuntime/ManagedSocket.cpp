// Platform/ManagedRuntime/ManagedSocket.cpp
// Over Asio: a proactor whose close completes pending operations with operation_aborted, which is
// what the socket's users expect of a close.
#include "Platform/ManagedRuntime/ManagedSocket.h"

#include "Platform/ManagedRuntime/ManagedSocketService.h"

#include <asio.hpp>
#include <poll.h>

#include <algorithm>
#include <cerrno>
#include <chrono>

namespace Orvex {
namespace {

// Wraps an Asio TCP socket for asynchronous connect, receive and send, plus a blocking poll for
// readability. The Begin methods start an operation under the mutex and return; its handler later
// maps the error code and calls the completion, holding a shared pointer to the socket meanwhile.
// Close ends the socket for good, and later Begin calls answer false. Names go through ResolveIPv4
// first, since BeginConnect takes only a numeric IPv4 address.
ManagedSocket::EndPoint ToEndPoint(const asio::ip::tcp::endpoint& endPoint) {
    return {endPoint.address().to_string(), endPoint.port()};
}

class AsioSocket final : public ManagedSocket {
public:
    explicit AsioSocket(asio::io_context& context) : m_Socket(context) {}

    bool BeginConnect(const std::string& address, uint16_t port, Completion completion) override {
        std::error_code code;
        const asio::ip::address parsed = asio::ip::make_address_v4(address, code);
        std::lock_guard<std::mutex> lock(m_Mutex);
        // On false nothing was started and the completion is not called. Only m_Closed is checked,
        // as a fresh socket is not open yet and async_connect opens it.
        if (code || m_Closed)
            return false;
        m_Socket.async_connect(asio::ip::tcp::endpoint(parsed, port),
                               [self = shared_from_this(), completion](const std::error_code& result) {
                                   completion(ToManagedSocketError(result), 0);
                               });
        return true;
    }

    bool BeginReceive(uint8_t* data, size_t length, Completion completion) override {
        std::lock_guard<std::mutex> lock(m_Mutex);
        if (m_Closed || !m_Socket.is_open())
            return false;
        // The buffer is not copied, so the caller must keep it valid until the completion. Asio
        // does not run the handler inside this call, so a completion may start the next receive
        // without meeting the mutex still held here.
        m_Socket.async_read_some(asio::buffer(data, length), Bind(std::move(completion)));
        return true;
    }

    bool BeginSend(const uint8_t* data, size_t length, Completion completion) override {
        std::lock_guard<std::mutex> lock(m_Mutex);
        if (m_Closed || !m_Socket.is_open())
            return false;
        // May send fewer bytes than given; the completion's count tells how far it got, and the
        // rest needs another send.
        m_Socket.async_write_some(asio::buffer(data, length), Bind(std::move(completion)));
        return true;
    }

    void Close() override {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_Closed = true;
        std::error_code ignored;
        m_Socket.close(ignored);
    }

    bool PollRead(int64_t microseconds, bool& failed) override {
        int handle = -1;
        {
            // Locked only to fetch the handle: holding the mutex through the wait would block
            // Close and the Begin methods for as long.
            std::lock_guard<std::mutex> lock(m_Mutex);
            if (!m_Closed && m_Socket.is_open())
                handle = m_Socket.native_handle();
        }
        failed = handle < 0;
        if (failed)
            return false;
        pollfd entry{handle, POLLIN, 0};
        const int ready = PollFor(entry, microseconds);
        failed = ready < 0 || (entry.revents & POLLNVAL) != 0;
        // A hang-up or error counts as readable, because a read would then return at once. A
        // timeout gives false with failed unset.
        return ready > 0 && (entry.revents & (POLLIN | POLLHUP | POLLERR)) != 0;
    }

    int32_t Available() override {
        std::lock_guard<std::mutex> lock(m_Mutex);
        std::error_code code;
        const size_t count = m_Closed ? 0 : m_Socket.available(code);
        // -1 marks a closed socket or a failed query, as distinct from 0 for an open one with
        // nothing waiting.
        return m_Closed || code ? -1 : static_cast<int32_t>(count);
    }

    EndPoint GetRemoteEndPoint() override {
        std::lock_guard<std::mutex> lock(m_Mutex);
        std::error_code code;
        const asio::ip::tcp::endpoint endPoint = m_Socket.remote_endpoint(code);
        // A socket that is not connected yields an error code, answered with a default EndPoint.
        return code ? EndPoint{} : ToEndPoint(endPoint);
    }

    EndPoint GetLocalEndPoint() override {
        std::lock_guard<std::mutex> lock(m_Mutex);
        std::error_code code;
        const asio::ip::tcp::endpoint endPoint = m_Socket.local_endpoint(code);
        return code ? EndPoint{} : ToEndPoint(endPoint);
    }

private:
    // To the microsecond, as the link's open check asks for a microsecond. The collector stops
    // threads with signals: an interrupted wait goes on for the time left.
    static int PollFor(pollfd& entry, int64_t microseconds) {
        using Clock = std::chrono::steady_clock;
        // Fixed once, so interruptions do not lengthen the wait: 5000 microseconds interrupted
        // after 2000 go on for 3000.
        const Clock::time_point deadline = Clock::now() + std::chrono::microseconds(microseconds);
        for (;;) {
            // Held at zero because ppoll rejects a negative time; a deadline already passed still
            // gets one look at the socket.
            const auto left = std::max(std::chrono::duration_cast<std::chrono::nanoseconds>(deadline - Clock::now()),
                                       std::chrono::nanoseconds(0));
            const timespec wait{static_cast<time_t>(left.count() / 1000000000),
                                static_cast<long>(left.count() % 1000000000)};
            const int ready = ::ppoll(&entry, 1, &wait, nullptr);
            if (ready >= 0 || errno != EINTR)
                return ready;
        }
    }

    // The socket stays alive until its last completion has run.
    std::function<void(const std::error_code&, size_t)> Bind(Completion completion) {
        return [self = shared_from_this(), completion = std::move(completion)](const std::error_code& result,
                                                                               size_t count) {
            completion(ToManagedSocketError(result), count);
        };
    }

    // Asio's socket object is not safe for concurrent calls; completions run on two threads.
    std::mutex m_Mutex;
    // Tells a closed socket from one not yet connected, since is_open is false for both.
    bool m_Closed = false;
    asio::ip::tcp::socket m_Socket;
};

} // namespace

std::string ManagedSocket::ResolveIPv4(const std::string& host) {
    asio::io_context context;
    asio::ip::tcp::resolver resolver(context);
    std::error_code code;
    // Blocks the calling thread until the lookup ends. The empty service leaves the port at 0, and
    // only the address is used.
    const auto found = resolver.resolve(asio::ip::tcp::v4(), host, "", code);
    if (code || found.empty())
        return {};
    // The first address found, as dotted text that BeginConnect can parse.
    return found.begin()->endpoint().address().to_string();
}

std::shared_ptr<ManagedSocket> ManagedSocket::CreateTcp() {
    // Must be owned by a shared_ptr from the start, as shared_from_this in the Begin methods
    // relies on it.
    return std::make_shared<AsioSocket>(GetManagedSocketContext());
}

} // namespace Orvex
