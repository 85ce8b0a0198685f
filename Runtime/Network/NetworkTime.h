// Runtime/Network/NetworkTime.h
#pragma once
// The network clock scripts read as Network.time: the networking kit's millisecond clock in
// seconds. It ignores the time scale, so a paused game's network time runs on; time stamps that
// peers send are converted into it on arrival.

namespace Orvex {

double GetNetworkTime();
// The next reading starts the clock at 0 again; for tests.
void ResetNetworkTime();

} // namespace Orvex
