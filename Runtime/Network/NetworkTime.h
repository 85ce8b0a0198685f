// Runtime/Network/NetworkTime.h
#pragma once
// The network clock scripts read as Network.time: seconds in double precision on the core's
// monotonic clock, from its first reading. It ignores the time scale, so a paused game's network
// time runs on; the legacy networking's peers will later agree on its origin.

namespace Orvex {

double GetNetworkTime();
// The next reading starts the clock at 0 again; for tests.
void ResetNetworkTime();

} // namespace Orvex
