// Tools/MasterServer/ServicePeer.h
#pragma once
// What every service here starts with: a peer on the bind address and port that takes in as many
// connections as it has.
#include "Platform/PeerNetwork/Peer.h"

namespace Orvex {

inline bool StartServicePeer(Peer& peer, const char* bindAddress, uint16_t port, uint16_t maxConnections) {
    if (!peer.Startup(maxConnections, port, bindAddress))
        return false;
    peer.SetMaximumIncomingConnections(maxConnections);
    return true;
}

} // namespace Orvex
