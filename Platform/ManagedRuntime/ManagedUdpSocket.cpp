// Platform/ManagedRuntime/ManagedUdpSocket.cpp
#include "Platform/ManagedRuntime/ManagedUdpSocket.h"

#include "Platform/ManagedRuntime/ManagedSocketService.h"

#include <asio.hpp>
#include "Runtime/Core/Utilities/Log.h"

#include <array>
#include <cstddef>
#include <mutex>

namespace Orvex {
namespace {

// SendTo compares the address with this as text, so another spelling would go to SendOne and be
// refused as off loopback.
constexpr const char* kLimitedBroadcast = "255.255.255.255";
constexpr uint32_t kLoopbackNetwork = 127;

// Guards g_BroadcastGroup, which all sockets share. No socket's own mutex is held while this one
// is taken.
std::mutex g_GroupMutex;
std::vector<std::string> g_BroadcastGroup;

void ReportRefused(const char* what, const std::string& address) {
    ReportErrorFormat(0, "A datagram socket may not %s %s: only loopback addresses are allowed", what,
                      address.c_str());
}

} // namespace

// Defined here so that asio stays out of the header. The mutex covers the socket and the three
// flags.
struct ManagedUdpSocket::State {
    explicit State(asio::io_context& context) : socket(context) {}
    // Asio's socket object is not safe for concurrent calls; completions run on two threads.
    std::mutex mutex;
    asio::ip::udp::socket socket;
    bool closed = false;
    bool broadcast = false;
    // One receive at a time, since buffer and sender belong to the pending receive and asio fills
    // them without taking the mutex.
    bool receiving = false;
    std::array<uint8_t, kMaxDatagram> buffer{};
    asio::ip::udp::endpoint sender;
};

bool ManagedUdpSocket::IsLoopback(const std::string& address) {
    std::error_code code;
    const asio::ip::address_v4 parsed = asio::ip::make_address_v4(address, code);
    return !code && (parsed.to_uint() >> 24) == kLoopbackNetwork;
}

void ManagedUdpSocket::SetBroadcastGroup(const std::vector<std::string>& addresses) {
    // Built in a local list before the lock is taken, so a concurrent broadcast sees either the
    // whole old group or the whole new one, and logging happens outside the lock.
    std::vector<std::string> group;
    for (const std::string& address : addresses) {
        if (IsLoopback(address))
            group.push_back(address);
        else
            ReportRefused("broadcast to", address);
    }
    std::lock_guard<std::mutex> lock(g_GroupMutex);
    g_BroadcastGroup = std::move(group);
}

std::vector<std::string> ManagedUdpSocket::GetBroadcastGroup() {
    std::lock_guard<std::mutex> lock(g_GroupMutex);
    // Returns a copy made under the lock, which lets SendTo walk the group while it is being
    // replaced.
    return g_BroadcastGroup;
}

std::shared_ptr<ManagedUdpSocket> ManagedUdpSocket::Open(const std::string& address, uint16_t port) {
    // Comes before make_address_v4 below, whose overload without an error code throws on text that
    // is not an IPv4 address.
    if (!IsLoopback(address)) {
        ReportRefused("bind to", address);
        return nullptr;
    }
    auto state = std::make_unique<State>(GetManagedSocketContext());
    std::error_code code;
    const asio::ip::udp::endpoint local(asio::ip::make_address_v4(address), port);
    state->socket.open(asio::ip::udp::v4(), code);
    if (!code)
        state->socket.bind(local, code);
    if (code) {
        ReportErrorFormat(0, "A datagram socket cannot bind %s:%u: %s", address.c_str(), unsigned(port),
                          code.message().c_str());
        return nullptr;
    }
    // The constructor is private, so make_shared cannot reach it. The shared_ptr must own the
    // socket before BeginReceive may call shared_from_this.
    return std::shared_ptr<ManagedUdpSocket>(new ManagedUdpSocket(std::move(state)));
}

ManagedUdpSocket::ManagedUdpSocket(std::unique_ptr<State> state) : m_State(std::move(state)) {}

// A pending receive holds a reference to the socket, so this cannot run until that completion has
// let go of it.
ManagedUdpSocket::~ManagedUdpSocket() {
    Close();
}

void ManagedUdpSocket::SetBroadcast(bool enabled) {
    std::lock_guard<std::mutex> lock(m_State->mutex);
    m_State->broadcast = enabled;
}

bool ManagedUdpSocket::SendTo(const uint8_t* data, size_t length, const std::string& address, uint16_t port) {
    if (address != kLimitedBroadcast)
        return SendOne(data, length, address, port);
    {
        // The lock ends with this block because SendOne takes the same mutex, which is not
        // recursive.
        std::lock_guard<std::mutex> lock(m_State->mutex);
        if (!m_State->broadcast || m_State->closed)
            return false;
    }
    bool sent = true;
    // SendOne stands before "&& sent" so that one failed member does not keep the datagram from
    // the rest. The result is true when all sends worked, and so for an empty group as well.
    for (const std::string& member : GetBroadcastGroup())
        sent = SendOne(data, length, member, port) && sent;
    return sent;
}

bool ManagedUdpSocket::SendOne(const uint8_t* data, size_t length, const std::string& address, uint16_t port) {
    if (!IsLoopback(address)) {
        ReportRefused("send to", address);
        return false;
    }
    // The send runs under the mutex, so Close waits for it and cannot close the socket halfway
    // through.
    std::lock_guard<std::mutex> lock(m_State->mutex);
    if (m_State->closed)
        return false;
    std::error_code code;
    m_State->socket.send_to(asio::buffer(data, length),
                            asio::ip::udp::endpoint(asio::ip::make_address_v4(address), port), 0, code);
    return !code;
}

bool ManagedUdpSocket::BeginReceive(ReceiveCompletion completion) {
    std::lock_guard<std::mutex> lock(m_State->mutex);
    if (m_State->closed || m_State->receiving)
        return false;
    m_State->receiving = true;
    // The socket stays alive until its completion has run.
    m_State->socket.async_receive_from(
        asio::buffer(m_State->buffer), m_State->sender,
        [self = shared_from_this(), completion = std::move(completion)](const std::error_code& result, size_t count) {
            State& state = *self->m_State;
            EndPoint from;
            std::vector<uint8_t> payload;
            {
                // Copied out, since a receive begun once this one is over reuses the buffer.
                std::lock_guard<std::mutex> lock(state.mutex);
                // Cleared before the completion is called, so that the completion itself can begin
                // the next receive.
                state.receiving = false;
                if (!result) {
                    from = {state.sender.address().to_string(), state.sender.port()};
                    payload.assign(state.buffer.begin(), state.buffer.begin() + std::ptrdiff_t(count));
                }
            }
            // Called with the mutex released, since the completion may call back into this socket.
            // After an error the count is 0 and the end point is empty.
            completion(ToManagedSocketError(result), payload.data(), payload.size(), from);
        });
    return true;
}

void ManagedUdpSocket::Close() {
    std::lock_guard<std::mutex> lock(m_State->mutex);
    // Set under the mutex, so sends and receives that come later return false. Closing the asio
    // socket cancels a pending receive, whose completion then runs on a completion thread, not
    // inside this call.
    m_State->closed = true;
    std::error_code ignored;
    m_State->socket.close(ignored);
}

ManagedUdpSocket::EndPoint ManagedUdpSocket::GetLocalEndPoint() {
    std::lock_guard<std::mutex> lock(m_State->mutex);
    std::error_code code;
    // A closed socket has no local end point and yields the empty one. For a socket opened on port
    // 0 this tells which port the system chose.
    const asio::ip::udp::endpoint endPoint = m_State->socket.local_endpoint(code);
    return code ? EndPoint{} : EndPoint{endPoint.address().to_string(), endPoint.port()};
}

} // namespace Orvex
