// Assets/net/Tests/InsertionOrderedMapTests.cpp
#include "Assets/net/Wave/InsertionOrderedMap.h"

#include <gtest/gtest.h>

#include <vector>

namespace Tovrel::Wave {
namespace {

// Small and large maps are searched differently; both keep first-insertion order.
TEST(InsertionOrderedMap, KeepsFirstInsertionOrderAndReplacesInPlace) {
    for (int size : {3, 32, 33, 200}) {
        InsertionOrderedMap<int16_t, int32_t> map;
        std::vector<int16_t> order;
        for (int i = 0; i < size; ++i) {
            const auto key = static_cast<int16_t>((i * 37) % 1000 - 500);
            map.Set(key, i);
            order.push_back(key);
        }
        map.Set(order[0], -1);
        map.Set(order.back(), -2);
        ASSERT_EQ(map.Count(), size_t(size)) << size;
        std::vector<int16_t> seen;
        for (const auto& [key, value] : map)
            seen.push_back(key);
        EXPECT_EQ(seen, order) << size;
        EXPECT_EQ(*map.Find(order[0]), -1) << size;
        EXPECT_EQ(*map.Find(order.back()), -2) << size;
        EXPECT_EQ(*map.Find(order[size / 2]), size / 2) << size;
        EXPECT_EQ(map.Find(int16_t(999)), nullptr) << size;
        map.Clear();
        EXPECT_TRUE(map.Empty());
        EXPECT_EQ(map.Find(order[0]), nullptr) << size;
        map.Set(7, 1);
        EXPECT_EQ(*map.Find(7), 1) << size;
    }
}

} // namespace
} // namespace Tovrel::Wave
