// Platform/AppFramework/NetworkInterfaces.cpp
#include "Platform/AppFramework/NetworkInterfaces.h"

#include <ifaddrs.h>
#include <linux/if_packet.h>
#include <net/if.h>
#include <sys/socket.h>

#include <cstring>

namespace Orvex {

// An address is written only on Success; every other return leaves the caller's array as it was.
NetworkInterfaces::Status NetworkInterfaces::LinkAddress(const std::string& name, std::array<uint8_t, 6>& address) {
    // An index of 0 means the name matches no interface, which separates NoSuchInterface from an
    // interface that is known but yields no usable address (Failed).
    if (if_nametoindex(name.c_str()) == 0)
        return Status::NoSuchInterface;
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0)
        return Status::Failed;
    Status status = Status::Failed;
    for (const ifaddrs* entry = list; entry != nullptr; entry = entry->ifa_next) {
        // An interface appears once per address family and an entry may have no address, so the
        // null test comes before the family is read.
        if (entry->ifa_addr == nullptr || entry->ifa_addr->sa_family != AF_PACKET || name != entry->ifa_name)
            continue;
        const auto* link = reinterpret_cast<const sockaddr_ll*>(entry->ifa_addr);
        if (link->sll_halen != address.size())
            continue;
        std::memcpy(address.data(), link->sll_addr, address.size());
        status = Status::Success;
        break;
    }
    freeifaddrs(list);
    return status;
}

} // namespace Orvex
