/*
 * Checks that gates start closed, change one at a time and are ignored outside the buffer.
 */
#include "Platform/OcclusionKit/PortalStates.h"

#include <gtest/gtest.h>

namespace Orvex {
namespace {

TEST(PortalStates, KeepsOneBitAGateAndIgnoresGatesBeyondTheBuffer) {
    PortalStates states(2);
    for (int32_t portal = 0; portal < 16; ++portal)
        EXPECT_FALSE(states.IsPortalOpen(portal)) << "closed at first: " << portal;
    states.SetPortalOpen(3, true);
    states.SetPortalOpen(9, true);
    states.SetPortalOpen(10, true);
    // Gate 10 shares a byte with gate 9, so closing it must leave its neighbour open.
    states.SetPortalOpen(10, false);
    // Two bytes hold gates 0 to 15, which makes 16 the first one outside.
    for (const int32_t outside : {-1, 16, 1000}) {
        states.SetPortalOpen(outside, true);
        EXPECT_FALSE(states.IsPortalOpen(outside)) << outside;
    }
    for (int32_t portal = 0; portal < 16; ++portal)
        EXPECT_EQ(states.IsPortalOpen(portal), portal == 3 || portal == 9) << portal;
}

} // namespace
} // namespace Orvex
