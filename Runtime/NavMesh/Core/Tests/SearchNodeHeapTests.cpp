// Runtime/NavMesh/Core/Tests/SearchNodeHeapTests.cpp
#include "Runtime/NavMesh/Core/SearchNodeHeap.h"
#include "Runtime/NavMesh/Core/SearchNodePool.h"

#include <gtest/gtest.h>

namespace Orvex {
namespace {

TEST(SearchNodeHeap, TiesNeverMoveUpAndEqualChildrenSendTheNodeLeft) {
    SearchNode nodes[4] = {};
    const float totals[4] = {1.0f, 2.0f, 2.0f, 2.0f};
    for (int i = 0; i < 4; ++i)
        nodes[i].total = totals[i];
    SearchNodeHeap heap(8);
    ASSERT_TRUE(heap.valid());
    for (SearchNode& node : nodes)
        heap.push(&node);
    // The third node, pushed under the second with the same total, stays below it.
    EXPECT_EQ(heap.at(1), &nodes[1]);
    EXPECT_EQ(heap.at(2), &nodes[2]);
    EXPECT_EQ(heap.at(3), &nodes[3]);
    EXPECT_EQ(heap.pop(), &nodes[0]);
    // The last node trickled down from the root past two equal children: the left one rose.
    EXPECT_EQ(heap.at(0), &nodes[1]);
    EXPECT_EQ(heap.at(1), &nodes[3]);
}

TEST(SearchNodePool, FindsNodesByHandleUntilFull) {
    SearchNodePool pool(4, 2);
    ASSERT_TRUE(pool.valid());
    SearchNode* first = pool.obtain(0x1234);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(pool.obtain(0x1234), first);
    for (dtPolyHandle h : {1u, 2u, 3u})
        EXPECT_NE(pool.obtain(h), nullptr);
    EXPECT_EQ(pool.obtain(4), nullptr);
    EXPECT_EQ(pool.find(2)->handle, 2u);
    pool.clear();
    EXPECT_EQ(pool.find(2), nullptr);
}

} // namespace
} // namespace Orvex
