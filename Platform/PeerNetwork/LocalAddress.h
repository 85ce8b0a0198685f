// Platform/PeerNetwork/LocalAddress.h
#pragma once
// This device's IPv4 addresses from the operating system, not from the kit's peer: the address
// the system would send from, and the interfaces' own addresses.
#include <string>

namespace Orvex {

constexpr int kMaxInterfaceAddresses = 10;
constexpr int kInterfaceAddressSlot = 16;

// The address a datagram to probeAddress would leave from (nothing is sent); without a route, the
// first interface address, else "0.0.0.0".
std::string GetLocalIP(const char* probeAddress);
// Up to ten addresses of interfaces that are up, in the system's order, dotted text in 16-byte
// zero-padded slots; the loopback address 127.0.0.1 is never kept. Answers the count.
int GetInterfaceAddresses(char (&slots)[kMaxInterfaceAddresses][kInterfaceAddressSlot]);

} // namespace Orvex
