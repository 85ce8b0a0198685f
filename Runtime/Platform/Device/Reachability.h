// Runtime/Platform/Device/Reachability.h
#pragma once
#include <cstdint>

namespace Orvex {

// Whether the internet can be reached and how, judged from the interface of the default route.

enum ReachabilityFlag : uint32_t {
    kReachabilityReachable = 1u << 0,
    kReachabilityConnectionRequired = 1u << 1,
    // The route leaves through the carrier's data network.
    kReachabilityCarrierNetwork = 1u << 2,
};

enum InternetReachability : int32_t {
    kNotReachable = 0,
    kReachableViaCarrierDataNetwork = 1,
    kReachableViaLocalAreaNetwork = 2,
};

int32_t GetInternetReachability();
int32_t ReachabilityFromFlags(uint32_t flags);
// Reachable when an IPv4 default route leaves through an interface that is up and running; false
// when the routing table cannot be read.
bool ReadDefaultRouteFlags(uint32_t& flags);

} // namespace Orvex
