#include "Platform/PeerNetwork/PeerClock.h"

#include "Runtime/Core/Utilities/MonotonicClock.h"

#include <optional>

namespace Orvex {
namespace {

// The first reading on the clock source in force; read on the main thread only, as the kit has no
// thread of its own.
struct Origin {
    double seconds = 0.0;
    uint32_t sourceChanges = 0;
};
std::optional<Origin> g_Origin;

} // namespace

uint64_t GetPeerTimeMs() {
    const uint32_t sourceChanges = GetMonotonicClockSourceChanges();
    const double now = GetMonotonicTimeSeconds();
    if (!g_Origin || g_Origin->sourceChanges != sourceChanges)
        g_Origin = Origin{now, sourceChanges};
    return static_cast<uint64_t>((now - g_Origin->seconds) * 1000.0);
}

void ResetPeerClock() {
    g_Origin.reset();
}

} // namespace Orvex
