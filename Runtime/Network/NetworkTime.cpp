#include "Runtime/Network/NetworkTime.h"

#include "Runtime/Core/Utilities/MonotonicClock.h"

#include <optional>

namespace Orvex {
namespace {

// Read on the main thread only, as every script call is.
std::optional<double> g_Origin;

} // namespace

double GetNetworkTime() {
    const double now = GetMonotonicTimeSeconds();
    if (!g_Origin)
        g_Origin = now;
    return now - *g_Origin;
}

void ResetNetworkTime() {
    g_Origin.reset();
}

} // namespace Orvex
