// Platform/ManagedRuntime/ManagedUdpSocket.h
#pragma once
#include "Platform/ManagedRuntime/ManagedSocket.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Orvex {

// The class library's IPv4 datagram socket, kept to the loopback network 127.0.0.0/8: a bind or a
// send to any other address is refused and logged. On this platform the limited broadcast address
// stands for the broadcast group of the settings, a few loopback addresses: with broadcasting on,
// a send to 255.255.255.255 goes to each of them, and to no one without a group. A receive begins
// at once and completes on the socket completion threads; closing completes it with kAborted.
class ManagedUdpSocket : public std::enable_shared_from_this<ManagedUdpSocket> {
public:
    using Error = ManagedSocket::Error;
    using EndPoint = ManagedSocket::EndPoint;
    // Longer datagrams are cut to this.
    static constexpr size_t kMaxDatagram = 1472;
    // The payload is valid during the call only.
    using ReceiveCompletion =
        std::function<void(Error error, const uint8_t* data, size_t count, const EndPoint& from)>;

    // Bound to the address and port; null, with a log line, off loopback or when the bind fails.
    static std::shared_ptr<ManagedUdpSocket> Open(const std::string& address, uint16_t port);
    // The settings' broadcast group; an address off loopback is left out with a log line.
    static void SetBroadcastGroup(const std::vector<std::string>& addresses);
    static std::vector<std::string> GetBroadcastGroup();
    // Dotted IPv4 text within 127.0.0.0/8.
    static bool IsLoopback(const std::string& address);

    ~ManagedUdpSocket();
    ManagedUdpSocket(const ManagedUdpSocket&) = delete;
    ManagedUdpSocket& operator=(const ManagedUdpSocket&) = delete;

    void SetBroadcast(bool enabled);
    // Sends at once. False, with a log line for a refused address, when the socket is closed, the
    // address is off loopback, a broadcast is not enabled, or the send failed; a broadcast to an
    // empty group is true.
    bool SendTo(const uint8_t* data, size_t length, const std::string& address, uint16_t port);
    // One receive; false when the socket is closed or a receive is pending, and the completion then
    // never runs.
    bool BeginReceive(ReceiveCompletion completion);
    void Close();
    EndPoint GetLocalEndPoint();

    struct State;

private:
    explicit ManagedUdpSocket(std::unique_ptr<State> state);
    bool SendOne(const uint8_t* data, size_t length, const std::string& address, uint16_t port);

    std::unique_ptr<State> m_State;
};

} // namespace Orvex
