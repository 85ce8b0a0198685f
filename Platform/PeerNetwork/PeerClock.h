// Platform/PeerNetwork/PeerClock.h
#pragma once
// The networking kit's clock: whole milliseconds of the core's monotonic time since its first
// reading in this process, or since the first on the monotonic clock's current source. Received time
// stamps are converted into it, so they compare directly.
#include <cstdint>

namespace Orvex {

uint64_t GetPeerTimeMs();
// The next reading starts the clock at 0 again; for tests.
void ResetPeerClock();

} // namespace Orvex
