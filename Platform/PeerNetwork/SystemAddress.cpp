/*
 * Converts between dotted IPv4 text and the stored address, which stays in network byte order both
 * ways.
 */
#include "Platform/PeerNetwork/SystemAddress.h"

#include <arpa/inet.h>

namespace Orvex {

bool SystemAddress::FromText(const char* ip, uint16_t portNumber, SystemAddress& address) {
    in_addr parsed{};
    if (ip == nullptr || inet_pton(AF_INET, ip, &parsed) != 1)
        return false;
    // Reached only after a successful parse, so a failure leaves the caller's address unchanged.
    address.binaryAddress = parsed.s_addr;
    address.port = portNumber;
    return true;
}

std::string SystemAddress::ToString(bool withPort) const {
    in_addr raw{};
    raw.s_addr = binaryAddress;
    char text[INET_ADDRSTRLEN] = {};
    inet_ntop(AF_INET, &raw, text, sizeof(text));
    std::string result = text;
    if (withPort)
        result += ":" + std::to_string(port);
    return result;
}

} // namespace Orvex
