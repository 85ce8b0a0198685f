#include "Platform/AppFramework/DefaultRoute.h"

#include "Runtime/Core/Utilities/FileUtilities.h"

#include <linux/netlink.h>
#include <linux/rtnetlink.h>
#include <net/if.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <string>

namespace Orvex {

namespace {

// NLMSG_OK with the length compared as signed: a message longer than the bytes left ends the walk,
// and the remainder can go below zero without wrapping.
bool IsWholeMessage(const nlmsghdr* message, int length) {
    return length >= static_cast<int>(sizeof(nlmsghdr)) && message->nlmsg_len >= sizeof(nlmsghdr) &&
           static_cast<int64_t>(message->nlmsg_len) <= length;
}

// Closes the socket on every way out.
class SocketHolder {
public:
    explicit SocketHolder(int descriptor) : m_Descriptor(descriptor) {}
    SocketHolder(const SocketHolder&) = delete;
    SocketHolder& operator=(const SocketHolder&) = delete;
    ~SocketHolder() {
        if (m_Descriptor >= 0)
            close(m_Descriptor);
    }
    int Get() const { return m_Descriptor; }

private:
    int m_Descriptor;
};

bool SendRouteDump(int descriptor) {
    struct {
        nlmsghdr header;
        rtmsg route;
    } request{};
    request.header.nlmsg_len = NLMSG_LENGTH(sizeof(rtmsg));
    request.header.nlmsg_type = RTM_GETROUTE;
    request.header.nlmsg_flags = NLM_F_REQUEST | NLM_F_DUMP;
    request.header.nlmsg_seq = 1;
    request.route.rtm_family = AF_INET;
    return send(descriptor, &request, request.header.nlmsg_len, 0) ==
           static_cast<ssize_t>(request.header.nlmsg_len);
}

// The output interface of a main-table default route, 0 when the message is not one.
int DefaultRouteInterface(const nlmsghdr* message) {
    if (message->nlmsg_type != RTM_NEWROUTE || message->nlmsg_len < NLMSG_LENGTH(sizeof(rtmsg)))
        return 0;
    const rtmsg* route = static_cast<const rtmsg*>(NLMSG_DATA(message));
    if (route->rtm_dst_len != 0 || route->rtm_type != RTN_UNICAST)
        return 0;
    uint32_t table = route->rtm_table;
    int interfaceIndex = 0;
    int length = static_cast<int>(RTM_PAYLOAD(message));
    for (const rtattr* attribute = RTM_RTA(route); RTA_OK(attribute, length);
         attribute = RTA_NEXT(attribute, length)) {
        if (RTA_PAYLOAD(attribute) < sizeof(uint32_t))
            continue;
        uint32_t value = 0;
        std::memcpy(&value, RTA_DATA(attribute), sizeof(value));
        if (attribute->rta_type == RTA_OIF)
            interfaceIndex = static_cast<int>(value);
        else if (attribute->rta_type == RTA_TABLE)
            table = value;
    }
    return table == RT_TABLE_MAIN ? interfaceIndex : 0;
}

// Reads the dump to its end; answers the first default route's interface, 0 when there is none,
// -1 when the kernel's answer cannot be read.
int FindDefaultRouteInterface(int descriptor) {
    alignas(nlmsghdr) char buffer[16384];
    int found = 0;
    for (;;) {
        sockaddr_nl sender{};
        socklen_t senderLength = sizeof(sender);
        const ssize_t received = recvfrom(descriptor, buffer, sizeof(buffer), 0,
                                          reinterpret_cast<sockaddr*>(&sender), &senderLength);
        if (received <= 0)
            return -1;
        // Only the kernel answers for the routing table.
        if (sender.nl_pid != 0)
            continue;
        int length = static_cast<int>(received);
        for (const nlmsghdr* message = reinterpret_cast<const nlmsghdr*>(buffer);
             IsWholeMessage(message, length); message = NLMSG_NEXT(message, length)) {
            if (message->nlmsg_type == NLMSG_DONE)
                return found;
            if (message->nlmsg_type == NLMSG_ERROR)
                return -1;
            if (found == 0)
                found = DefaultRouteInterface(message);
        }
    }
}

bool IsInterfaceRunning(const char* name) {
    const SocketHolder probe(socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0));
    if (probe.Get() < 0)
        return false;
    // A longer name is no interface's; a shorter one is copied whole, terminator included.
    const size_t length = std::strlen(name);
    if (length >= IFNAMSIZ)
        return false;
    ifreq request{};
    std::memcpy(request.ifr_name, name, length + 1);
    if (ioctl(probe.Get(), SIOCGIFFLAGS, &request) != 0)
        return false;
    return (request.ifr_flags & IFF_UP) != 0 && (request.ifr_flags & IFF_RUNNING) != 0;
}

// Mobile broadband devices declare themselves in the device type of their interface.
bool IsCarrierInterface(const char* name) {
    std::string events;
    if (!ReadFileToString(events, std::string("/sys/class/net/") + name + "/uevent"))
        return false;
    return events.find("DEVTYPE=wwan\n") != std::string::npos;
}

} // namespace

bool ReadDefaultRoute(DefaultRoute& route) {
    const SocketHolder socketHolder(socket(AF_NETLINK, SOCK_RAW | SOCK_CLOEXEC, NETLINK_ROUTE));
    if (socketHolder.Get() < 0)
        return false;
    const timeval timeout{1, 0};
    setsockopt(socketHolder.Get(), SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof(timeout));
    if (!SendRouteDump(socketHolder.Get()))
        return false;
    const int interfaceIndex = FindDefaultRouteInterface(socketHolder.Get());
    if (interfaceIndex < 0)
        return false;
    route = DefaultRoute();
    char name[IF_NAMESIZE] = {};
    if (interfaceIndex == 0 || if_indextoname(static_cast<unsigned>(interfaceIndex), name) == nullptr ||
        !IsInterfaceRunning(name))
        return true;
    route.interfaceRunning = true;
    route.carrierInterface = IsCarrierInterface(name);
    return true;
}

} // namespace Orvex
