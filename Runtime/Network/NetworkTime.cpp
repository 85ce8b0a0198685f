/*
 * Turns the peer clock's milliseconds into seconds: a reading of 1500 becomes 1.5.
 */
#include "Runtime/Network/NetworkTime.h"

#include "Platform/PeerNetwork/PeerClock.h"

namespace Orvex {

double GetNetworkTime() {
    return static_cast<double>(GetPeerTimeMs()) / 1000.0;
}

void ResetNetworkTime() {
    ResetPeerClock();
}

} // namespace Orvex
