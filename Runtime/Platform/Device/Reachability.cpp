/*
 * Turns the default route into flags and the flags into one reachability answer; an unreadable
 * route counts as not reachable.
 */
#include "Runtime/Platform/Device/Reachability.h"

#include "Platform/AppFramework/DefaultRoute.h"

namespace Orvex {

// The order of tests decides mixed flags: reachable with carrier wins even when a connection is
// required. So 1 gives local network, 3 not reachable, and 5 or 7 carrier.
int32_t ReachabilityFromFlags(uint32_t flags) {
    if ((flags & kReachabilityReachable) == 0)
        return kNotReachable;
    if ((flags & kReachabilityCarrierNetwork) != 0)
        return kReachableViaCarrierDataNetwork;
    if ((flags & kReachabilityConnectionRequired) != 0)
        return kNotReachable;
    return kReachableViaLocalAreaNetwork;
}

bool ReadDefaultRouteFlags(uint32_t& flags) {
    DefaultRoute route;
    if (!ReadDefaultRoute(route))
        return false;
    flags = 0;
    if (route.interfaceRunning)
        flags |= kReachabilityReachable;
    if (route.interfaceRunning && route.carrierInterface)
        flags |= kReachabilityCarrierNetwork;
    return true;
}

int32_t GetInternetReachability() {
    uint32_t flags = 0;
    return ReadDefaultRouteFlags(flags) ? ReachabilityFromFlags(flags) : kNotReachable;
}

} // namespace Orvex
