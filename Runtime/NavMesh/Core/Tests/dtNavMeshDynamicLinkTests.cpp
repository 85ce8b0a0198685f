// Runtime/NavMesh/Core/Tests/dtNavMeshDynamicLinkTests.cpp
#include "Runtime/NavMesh/Core/NavAlloc.h"
#include "Runtime/NavMesh/Core/Tests/NavMeshTestMeshes.h"
#include "Runtime/NavMesh/Core/dtNavMeshQuery.h"
#include "Runtime/NavMesh/Core/dtQueryFilter.h"

#include <gtest/gtest.h>

namespace Orvex {
namespace {

const float kStart[3] = {1.0f, 0.0f, 1.0f};
const float kEnd[3] = {3.0f, 0.0f, 3.0f};

TEST(dtNavMeshRuntimeLinks, PoolGrowsAndReusesRemovedSlots) {
    NavMeshPtr mesh = LoadGridMesh(1, 1, 2, 4.0f);
    std::vector<dtPolyHandle> links;
    for (int i = 0; i < 5; ++i) {
        links.push_back(mesh->addDynamicLink(kStart, kEnd, uint32_t(i), 1, 0));
        ASSERT_NE(links.back(), 0u) << i;
    }
    EXPECT_EQ(mesh->linkStore(0).dynamicLinks.capacity, 8);
    const uint32_t counter = mesh->changeCounter();
    mesh->removeDynamicLink(links[2]);
    EXPECT_EQ(mesh->changeCounter(), counter + 1);
    EXPECT_EQ(mesh->addDynamicLink(kStart, kEnd, 9, 0, 0), links[2]);
    uint32_t id = 0;
    EXPECT_EQ(mesh->connectionUserId(links[2], id), 0x40000000u);
    EXPECT_EQ(id, 9u);
}

TEST(dtNavMeshRuntimeLinks, NegativeCostOverrideReadsAsNone) {
    NavMeshPtr mesh = LoadGridMesh(1, 1, 2, 4.0f);
    const dtPolyHandle link = mesh->addDynamicLink(kStart, kEnd, 0, 1, 0);
    ASSERT_NE(link, 0u);
    struct Case { float cost; float stored; };
    for (const Case& c : {Case{-0.5f, -1.0f}, Case{0.0f, 0.0f}, Case{2.5f, 2.5f}}) {
        EXPECT_EQ(mesh->setConnectionCostOverride(link, c.cost), 0x40000000u);
        EXPECT_EQ(mesh->dynamicLinkFor(link)->costOverride, c.stored) << c.cost;
    }
    EXPECT_EQ(mesh->setConnectionCostOverride(mesh->tileHandleOf(mesh->tileAtIndex(0)) | 1, 1.0f), 0x80000000u);
}

TEST(dtNavMeshRuntimeLinks, FailsWithoutTilesOrSnapping) {
    NavMeshPtr empty = MakeEmptyMesh(2, 4.0f);
    EXPECT_EQ(empty->addDynamicLink(kStart, kEnd, 0, 1, 0), 0u);
    NavMeshPtr mesh = LoadGridMesh(1, 1, 2, 4.0f);
    const float high[3] = {3.0f, 3.0f, 3.0f};
    EXPECT_EQ(mesh->addDynamicLink(kStart, high, 0, 1, 0), 0u);
    const float beyond[3] = {5.0f, 0.0f, 1.0f};
    EXPECT_EQ(mesh->addDynamicLink(kStart, beyond, 0, 1, 0), 0u);
}

// With the navigation memory exhausted a pool cannot grow: the addition fails with 0 and leaves
// the links already made as they were, whether the runtime link pool or the link pool was full.
TEST(dtNavMeshRuntimeLinks, APoolThatCannotGrowFailsTheAddition) {
    struct Case {
        const char* what;
        int32_t bothWays;
        int32_t made;
    };
    // Four one-way links fill the runtime link pool; one both-ways link fills the link pool with
    // its four links while three runtime link slots stay free.
    const Case cases[] = {{"runtime link pool", 0, 4}, {"link pool", 1, 1}};
    for (const Case& c : cases) {
        NavMeshPtr mesh = LoadGridMesh(1, 1, 2, 4.0f);
        std::vector<dtPolyHandle> links;
        for (int32_t i = 0; i < c.made; ++i)
            links.push_back(mesh->addDynamicLink(kStart, kEnd, uint32_t(i), c.bothWays, 0));
        const TileLinkStore& store = mesh->linkStore(0);
        ASSERT_EQ(c.bothWays == 0 ? store.dynamicLinks.freeHead : store.links.freeHead, -1) << c.what;
        const int32_t usedHead = store.usedHead;
        navSetAllocationFailsForTesting(true);
        const dtPolyHandle refused = mesh->addDynamicLink(kStart, kEnd, 9, c.bothWays, 0);
        navSetAllocationFailsForTesting(false);
        EXPECT_EQ(refused, 0u) << c.what;
        EXPECT_EQ(store.usedHead, usedHead) << c.what;
        EXPECT_EQ(store.dynamicLinks.capacity, 4) << c.what;
        const dtPolyHandle start = mesh->tileHandleOf(mesh->tileAtIndex(0));
        for (dtPolyHandle link : links) {
            ASSERT_NE(link, 0u) << c.what;
            uint32_t id = 0;
            EXPECT_EQ(mesh->connectionUserId(link, id), 0x40000000u) << c.what;
            EXPECT_TRUE(mesh->isRuntimeLinkedTo(start, link)) << c.what;
        }
    }
}

// Two tiles with a gap between them, joined by a runtime link that the search then takes.
TEST(dtNavMeshRuntimeLinks, PathSearchCrossesARuntimeLink) {
    NavMeshPtr mesh = MakeEmptyMesh(2, 4.0f);
    InsertOwnedTile(*mesh, WriteNavMeshTile(MakeGridTile(0, 0, 1, 4.0f)));
    InsertOwnedTile(*mesh, WriteNavMeshTile(MakeGappedNeighbourTile()));
    const float from[3] = {3.8f, 0.0f, 2.0f}, to[3] = {4.7f, 0.0f, 2.0f};
    const dtPolyHandle link = mesh->addDynamicLink(from, to, 7, 1, 0);
    ASSERT_NE(link, 0u);
    const dtPolyHandle a = mesh->tileHandleOf(mesh->tileAtIndex(0));
    const dtPolyHandle b = mesh->tileHandleOf(mesh->tileAtIndex(1));
    EXPECT_TRUE(mesh->isRuntimeLinkedTo(a, link));

    dtNavMeshQuery* query = newNavMeshQuery(mesh.get(), 64);
    dtQueryFilter filter;
    const float start[3] = {1.0f, 0.0f, 2.0f}, goal[3] = {7.0f, 0.0f, 2.0f};
    ASSERT_EQ(query->beginPathSearch(a, b, start, goal, &filter), 0x20000000u);
    EXPECT_EQ(query->continuePathSearch(100, nullptr), 0x40000000u);
    dtPolyHandle path[8];
    int32_t count = 0;
    EXPECT_EQ(query->endPathSearch(path, &count, 8), 0x40000000u);
    ASSERT_EQ(count, 3);
    EXPECT_EQ(path[1], link);
    float points[12];
    uint8_t flags[4];
    int32_t pointCount = 0;
    query->computeStraightPath(start, goal, path, count, points, flags, nullptr, &pointCount, 4);
    ASSERT_GE(pointCount, 3);
    EXPECT_EQ(flags[1], 4);
    EXPECT_FLOAT_EQ(points[3], 3.8f);

    // Without the link the islands are apart again.
    mesh->removeDynamicLink(link);
    ASSERT_EQ(query->beginPathSearch(a, b, start, goal, &filter), 0x20000000u);
    query->continuePathSearch(100, nullptr);
    EXPECT_EQ(query->endPathSearch(path, &count, 8), 0x40000040u);
    deleteNavMeshQuery(query);
}

} // namespace
} // namespace Orvex

namespace Orvex {
namespace {

// Four polygons and two polygon bits leave runtime links no handle: the addition gives back its
// record and answers 0 rather than naming a polygon.
TEST(dtNavMeshRuntimeLinks, NoHandleLeftGivesBackTheRecord) {
    NavMeshPtr mesh = MakeConfiguredMesh(1, 4.0f, 1, 4);
    ASSERT_NE(mesh, nullptr);
    ASSERT_EQ(InsertOwnedTile(*mesh, WriteNavMeshTile(MakeGridTile(0, 0, 2, 4.0f))), 0x40000000u);
    const uint32_t counter = mesh->changeCounter();
    EXPECT_EQ(mesh->addDynamicLink(kStart, kEnd, 0, 1, 0), 0u);
    EXPECT_EQ(mesh->linkStore(0).dynamicLinks.freeHead, 0);
    EXPECT_EQ(mesh->linkStore(0).usedHead, -1);
    EXPECT_EQ(mesh->changeCounter(), counter);
}

} // namespace
} // namespace Orvex
