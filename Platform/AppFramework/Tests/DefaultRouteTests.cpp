#include "Platform/AppFramework/DefaultRoute.h"

#include <gtest/gtest.h>

namespace Orvex {
namespace {

// The machine's routing table is whatever it is; only what any table may read as is checked.
TEST(DefaultRoute, ThisMachinesRouteReadsConsistently) {
    DefaultRoute route;
    route.interfaceRunning = true;
    route.carrierInterface = true;
    if (!ReadDefaultRoute(route))
        GTEST_SKIP() << "the routing table cannot be read here";
    if (!route.interfaceRunning) {
        EXPECT_FALSE(route.carrierInterface) << "a carrier is judged only for a running interface";
    }
    DefaultRoute again;
    ASSERT_TRUE(ReadDefaultRoute(again));
    EXPECT_EQ(again.interfaceRunning, route.interfaceRunning);
}

} // namespace
} // namespace Orvex
