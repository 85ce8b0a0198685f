// Platform/PeerNetwork/SystemAddress.h
#pragma once
// Where a peer is: an IPv4 address in network byte order and a port. All bits set is unassigned;
// the connection index is the kit's own and plays no part in equality.
#include <cstdint>
#include <string>

namespace Orvex {

struct SystemAddress {
    uint32_t binaryAddress = 0xFFFFFFFFu;
    uint16_t port = 0xFFFF;
    uint16_t systemIndex = 0xFFFF;

    static SystemAddress Unassigned() { return {}; }
    // Nothing when the text is not a dotted IPv4 address.
    static bool FromText(const char* ip, uint16_t port, SystemAddress& address);

    bool IsUnassigned() const { return binaryAddress == 0xFFFFFFFFu && port == 0xFFFF; }
    // Dotted text, with ":port" when asked.
    std::string ToString(bool withPort = true) const;

    bool operator==(const SystemAddress& other) const {
        return binaryAddress == other.binaryAddress && port == other.port;
    }
};

} // namespace Orvex
