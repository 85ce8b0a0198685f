#include "Platform/PeerNetwork/PeerClock.h"

#include "Runtime/Core/Utilities/MonotonicClock.h"

#include <optional>

namespace Orvex {
namespace {

// Read on the main thread only: the kit has no thread of its own.
std::optional<double> g_Origin;

} // namespace

uint64_t GetPeerTimeMs() {
    const double now = GetMonotonicTimeSeconds();
    if (!g_Origin)
        g_Origin = now;
    return static_cast<uint64_t>((now - *g_Origin) * 1000.0);
}

void ResetPeerClock() {
    g_Origin.reset();
}

} // namespace Orvex
