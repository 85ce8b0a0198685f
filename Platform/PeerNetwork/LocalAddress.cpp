// Platform/PeerNetwork/LocalAddress.cpp
#include "Platform/PeerNetwork/LocalAddress.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

namespace Orvex {
namespace {

// Takes the first kept slot, or the fallback when the list is empty or could not be read.
std::string FirstInterfaceAddressOr(const char* fallback) {
    char slots[kMaxInterfaceAddresses][kInterfaceAddressSlot];
    return GetInterfaceAddresses(slots) > 0 ? std::string(slots[0]) : std::string(fallback);
}

} // namespace

int GetInterfaceAddresses(char (&slots)[kMaxInterfaceAddresses][kInterfaceAddressSlot]) {
    // Clears all slots up front, so those past the returned count read as empty strings even when
    // the call fails.
    std::memset(slots, 0, sizeof(slots));
    ifaddrs* interfaces = nullptr;
    if (getifaddrs(&interfaces) != 0) {
        perror("Error getting interface addresses");
        return 0;
    }
    int count = 0;
    for (ifaddrs* entry = interfaces; entry != nullptr && count < kMaxInterfaceAddresses; entry = entry->ifa_next) {
        // An interface may be listed without an address, so the null test has to come before the
        // family is read. The family test in turn makes the cast below valid.
        if (entry->ifa_addr == nullptr || (entry->ifa_flags & IFF_UP) == 0 || entry->ifa_addr->sa_family != AF_INET)
            continue;
        const auto* address = reinterpret_cast<const sockaddr_in*>(entry->ifa_addr);
        if (inet_ntop(AF_INET, &address->sin_addr, slots[count], kInterfaceAddressSlot) == nullptr) {
            printf("%s: inet_ntop failed!\n", entry->ifa_name);
            continue;
        }
        // The loopback's slot is taken by the next address.
        if (std::strcmp(slots[count], "127.0.0.1") == 0) {
            // Wiped because no later address may come to overwrite it, and the slot would then
            // still show the loopback.
            std::memset(slots[count], 0, kInterfaceAddressSlot);
            continue;
        }
        ++count;
    }
    // Releases the whole list at once. The results were copied out as text, so nothing points into
    // it any more.
    freeifaddrs(interfaces);
    return count;
}

std::string GetLocalIP(const char* probeAddress) {
    const int sock = socket(AF_INET, SOCK_DGRAM, 0);
    if (sock < 0) {
        perror("GetLocalIP: Error setting socket");
        return "0.0.0.0";
    }
    // Connecting a datagram socket sends no packet; it makes the system choose a route and bind
    // the matching local address, which getsockname then reads back.
    sockaddr_in probe{};
    probe.sin_family = AF_INET;
    probe.sin_port = htons(80);
    if (inet_pton(AF_INET, probeAddress, &probe.sin_addr) != 1 ||
        connect(sock, reinterpret_cast<const sockaddr*>(&probe), sizeof(probe)) != 0) {
        // Reported before close, which could overwrite errno.
        perror("GetLocalIP: Error during connect");
        close(sock);
        return FirstInterfaceAddressOr("0.0.0.0");
    }
    sockaddr_in local{};
    socklen_t length = sizeof(local);
    if (getsockname(sock, reinterpret_cast<sockaddr*>(&local), &length) != 0) {
        perror("GetLocalIP: Error using getsockname");
        close(sock);
        return FirstInterfaceAddressOr("0.0.0.0");
    }
    close(sock);
    char text[INET_ADDRSTRLEN] = {};
    inet_ntop(AF_INET, &local.sin_addr, text, sizeof(text));
    return text;
}

} // namespace Orvex
