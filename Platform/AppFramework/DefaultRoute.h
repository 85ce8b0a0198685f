// Platform/AppFramework/DefaultRoute.h
#pragma once

namespace Orvex {

// The interface that carries the IPv4 default route of the main routing table, as the kernel
// reports it.
struct DefaultRoute {
    // The route exists and its interface is up and running.
    bool interfaceRunning = false;
    // That interface declares itself a mobile broadband (carrier) device.
    bool carrierInterface = false;
};

// False when the routing table cannot be read. A table without a default route, or one whose
// interface is not running, reads as true with both fields false.
bool ReadDefaultRoute(DefaultRoute& route);

} // namespace Orvex
