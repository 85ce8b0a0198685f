// Runtime/NavMesh/Crowd/Tests/CrowdPhasesTests.cpp
#include "Runtime/NavMesh/Core/NavGeometry.h"
#include "Runtime/NavMesh/Core/dtNavMeshQuery.h"
#include "Runtime/NavMesh/Crowd/CrowdPhases.h"
#include "Runtime/NavMesh/Crowd/SpatialHashGrid.h"
#include "Runtime/NavMesh/Crowd/Tests/CrowdTestScene.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace Orvex {
namespace {

// Members of a crowd driven phase by phase; every member is in the active list, in slot order.
struct PhaseFixture : testing::Test {
    // Tile size over cells gives the side of a cell: 8 / 4 = 2 units, the same as in
    // LinkPhaseFixture with 4 / 2.
    explicit PhaseFixture(int32_t cells = 4, float tileSize = 8.0f) : scene(1, cells, tileSize) {}

    int32_t add(float x, float z, CrowdMemberParams params = CrowdMemberParams()) {
        const int32_t handle = scene.addMember(x, z, params);
        EXPECT_GE(handle, 0);
        active.push_back(handle);
        return handle;
    }
    CrowdMember& member(int32_t handle) { return scene.crowd.member(handle); }
    // The result points into `active` and `positions`, so it has to be made anew after another
    // add, which may move either array. The positions are copies from the time of this call.
    StepContext context() {
        positions.resize(active.size() * 3);
        for (size_t k = 0; k < active.size(); ++k)
            navCopy(&positions[k * 3], member(active[k]).position);
        return {&scene.crowd.avoidancePreset(0), &grid, &scene.crowd.memberFilter(0), &member(0),
                &scene.crowd.linkTraversal(0), &scene.crowd.obstacle(0), active.data(), nullptr,
                int32_t(active.size()), 0, positions.data()};
    }
    MemberRange all() const { return {0, int32_t(active.size())}; }
    // Every member in one grid cell, so that gathering gives them all.
    void fillOneCell() {
        ASSERT_TRUE(grid.configure(64));
        grid.reset(1000.0f, 1000.0f);
        // The id is the index in `active`, not a handle. With cells of 1000 the point (1, 1) falls
        // in cell (0, 0).
        for (size_t k = 0; k < active.size(); ++k)
            grid.insert(uint16_t(k), 1.0f, 1.0f, 1.0f, 1.0f);
    }
    // The member's corridor ends at (x, z) in its own polygon.
    void targetWithin(int32_t handle, float x, float z) {
        const float target[3] = {x, 0.0f, z};
        const dtPolyHandle poly = member(handle).corridor.firstPolygon();
        // The corridor and the state are set by hand, since no path search runs in these tests.
        member(handle).corridor.assign(target, *scene.crowd.mainQuery(), &poly, 1, false);
        member(handle).state = MemberState::Moving;
    }

    CrowdTestScene scene;
    SpatialHashGrid grid;
    std::vector<int32_t> active;
    std::vector<float> positions;
};

TEST_F(PhaseFixture, NeighboursAreTheEightSoonestToMeet) {
    const int32_t self = add(1.0f, 4.0f);
    member(self).velocity[0] = 1.0f;
    for (int i = 0; i < 10; ++i)
        add(1.0f + 1.1f + 0.2f * float(i), 4.0f);  // keys 0.1, 0.3, ... 1.9 s
    add(1.0f + 3.5f, 4.0f);                          // 2.5 s
    CrowdMemberParams minor;
    // Its distance of 0.2 would give it key 0 and the first place if it counted, so the ids below
    // would shift.
    minor.importance = -1;
    add(1.0f, 4.2f, minor);                          // touching, but less important
    fillOneCell();
    collectNearbyMembers(member(self), context());
    ASSERT_EQ(member(self).neighbourCount, 8);
    for (int32_t k = 0; k < 8; ++k) {
        EXPECT_EQ(member(self).neighbours[k].id, 1 + k);
        EXPECT_NEAR(member(self).neighbours[k].key, 0.1f + 0.2f * float(k), 1e-4f);
    }
}

// The centres are about 0.85 apart, less than the two radii together. No velocity is set, so the
// key cannot come from an approach.
TEST_F(PhaseFixture, ATouchingNeighbourAlwaysCountsWithKeyZero) {
    const int32_t self = add(4.0f, 4.0f);
    add(4.6f, 4.6f);
    fillOneCell();
    collectNearbyMembers(member(self), context());
    ASSERT_EQ(member(self).neighbourCount, 1);
    EXPECT_EQ(member(self).neighbours[0].key, 0.0f);
}

TEST_F(PhaseFixture, BrakesOnlyWhenItCannotStopInTime) {
    CrowdMemberParams params;
    params.radius = 0.5f;
    struct Case {
        float maxSpeed, cruiseSpeed;
        uint8_t braking;
    };
    // Both walkers go at 2 with 0.9 left, and they differ in maxSpeed alone. Stopping over that
    // distance takes a deceleration of 2 * 2 / (2 * 0.9), about 2.22, so a step of 0.1 s takes
    // 0.22 off the speed and leaves about 1.78.
    const Case cases[] = {{3.0f, 3.0f, 0}, {2.0f, 2.0f - 2.0f * 2.0f * 0.1f / (2.0f * 0.9f), 1}};
    for (const Case& c : cases) {
        params.maxSpeed = c.maxSpeed;
        const int32_t walker = add(1.0f, 1.0f, params);
        targetWithin(walker, 1.9f, 1.0f);
        member(walker).velocity[0] = 2.0f;
        // The range covers the newest walker alone; the one from the case before stays in the
        // crowd but is not computed again.
        computeDesiredVelocities({int32_t(active.size()) - 1, 1}, context(), 0.1f);
        EXPECT_FLOAT_EQ(member(walker).cruiseSpeed, c.cruiseSpeed) << c.maxSpeed;
        EXPECT_EQ(member(walker).braking, c.braking) << c.maxSpeed;
        // The target lies straight along x, so the whole cruise speed shows in this component.
        EXPECT_FLOAT_EQ(member(walker).desiredVelocity[0], c.cruiseSpeed) << c.maxSpeed;
    }
}

// At speed 1 a step of 0.1 s covers 0.1, twice the 0.05 left. The comparisons are exact because
// the member has to stand on the target itself, not near it.
TEST_F(PhaseFixture, ArrivesOnItsTargetWithinAStep) {
    const int32_t walker = add(1.0f, 1.0f);
    targetWithin(walker, 1.05f, 1.0f);
    member(walker).velocity[0] = 1.0f;
    computeDesiredVelocities(all(), context(), 0.1f);
    EXPECT_EQ(member(walker).position[0], 1.05f);
    EXPECT_EQ(member(walker).velocity[0], 0.0f);
    EXPECT_EQ(member(walker).cruiseSpeed, 0.0f);
    EXPECT_EQ(member(walker).braking, 1);
}

// Members with the same position have no direction between them to be pushed along, so their
// desired way has to give one. For the way (1, 0), (z, -x) is (0, -1) and (-z, x) is (0, 1), so
// they part along z and x stays exactly 4.
TEST_F(PhaseFixture, MembersOnOneSpotArePushedApartSideways) {
    const int32_t a = add(4.0f, 4.0f), b = add(4.0f, 4.0f);
    for (int32_t h : {a, b})
        member(h).desiredVelocity[0] = 1.0f;
    fillOneCell();
    const StepContext ctx = context();
    // Both lists of neighbours have to be filled before the overlaps are resolved from them.
    collectNearbyMembers(member(a), ctx);
    collectNearbyMembers(member(b), ctx);
    resolveOverlaps(ctx);
    EXPECT_LT(member(a).position[2], 4.0f) << "the lower slot turns to (z, -x) of its way";
    EXPECT_GT(member(b).position[2], 4.0f) << "the higher one to (-z, x)";
    EXPECT_EQ(member(a).position[0], 4.0f);
}

// The expected numbers let the traversal's progress grow by 0.25 a step. After 40 steps it is
// exactly 10, which does not end the crossing yet; the 41st brings 10.25 and does. All these
// values are exact in binary, so the step count does not hang on rounding.
TEST_F(PhaseFixture, ALinkOfTenAtSpeedOneIsCrossedInTheFortyFirstStep) {
    CrowdMemberParams params;
    params.radius = 0.5f;
    params.maxSpeed = 1.0f;
    const int32_t walker = add(1.0f, 1.0f, params);
    LinkTraversal& traversal = scene.crowd.linkTraversal(walker);
    traversal = {{1.0f, 0.0f, 1.0f}, {2.0f, 0.0f, 1.0f}, {12.0f, 0.0f, 1.0f}, 0x1234u, 0.0f, 10.0f};
    member(walker).state = MemberState::OnLink;
    const StepContext ctx = context();
    int32_t steps = 0;
    // The link handle goes back to 0 when the crossing ends; the limit of 100 keeps a failure from
    // looping forever.
    while (traversal.link != 0 && steps < 100) {
        advanceLinkTraversals(ctx, scene.crowd, 0.125f);
        ++steps;
        if (steps == 1) {
            EXPECT_FLOAT_EQ(member(walker).position[0], 1.0f + 0.25f / 1.125f) << "approaching the link start";
            EXPECT_EQ(member(walker).velocity[0], 1.0f);
        }
    }
    EXPECT_EQ(steps, 41);
    EXPECT_EQ(member(walker).state, MemberState::Moving);
    // Progress is not cut at 10, so the last position is about 12.28, a little beyond the link's
    // end at 12.
    EXPECT_FLOAT_EQ(member(walker).position[0], 2.0f + 10.0f * (10.25f - 1.125f) / (10.0f - 1.125f));
}

// A grid of two cells of 2 units a side with a runtime link from (1, 1) to (3, 3).
struct LinkPhaseFixture : PhaseFixture {
    LinkPhaseFixture() : PhaseFixture(2, 4.0f) {}
    void SetUp() override {
        const float start[3] = {1.0f, 0.0f, 1.0f}, end[3] = {3.0f, 0.0f, 3.0f};
        link = scene.mesh->addDynamicLink(start, end, 0, 1, 0);
        // A fatal failure in SetUp keeps the test body from running, so the tests can rely on a
        // link.
        ASSERT_NE(link, 0u);
    }
    // A member in cell (0, 0) whose corners end at the link's start.
    int32_t addAtLink() {
        const int32_t walker = add(0.5f, 0.5f);
        const dtMeshTile* tile = scene.mesh->tileAtIndex(0);
        const dtPolyHandle base = scene.mesh->tileHandleOf(tile);
        // Polygon handles are the tile's handle with the polygon's index in the low bits, so
        // `base` itself is polygon 0. The link stands between the polygons it joins, as enterLink
        // expects.
        const dtPolyHandle path[3] = {base, link, base | 3};
        const float target[3] = {3.5f, 0.0f, 3.5f};
        CrowdMember& m = member(walker);
        m.corridor.assign(target, *scene.crowd.mainQuery(), path, 3, false);
        // The corners stop at the first link start, so of the three allowed one comes back, at (1,
        // 1).
        m.corridor.computeCorners(m.cornerPoints, m.cornerFlags, m.cornerPolys, &m.cornerCount, 3,
                                  *scene.crowd.mainQuery());
        m.state = MemberState::Moving;
        return walker;
    }
    dtPolyHandle link = 0;
};

TEST_F(LinkPhaseFixture, AMemberWaitsForAnOccupiedLinkThenCrossesIt) {
    const int32_t holder = add(3.5f, 0.5f);
    const int32_t walker = addAtLink();
    ASSERT_EQ(member(walker).cornerCount, 1);
    // The holder is put on the link by hand: its traversal, its state and the crowd's record of
    // occupied links have to agree.
    scene.crowd.linkTraversal(holder).link = link;
    member(holder).state = MemberState::OnLink;
    scene.crowd.occupyLink(link);
    startLinkTraversals(context(), scene.crowd);
    EXPECT_EQ(member(walker).state, MemberState::AtLink);
    // All three polygons are still there, so waiting has not entered the link and a later call can
    // try again.
    EXPECT_EQ(member(walker).corridor.count(), 3);

    scene.crowd.finishLinkTraversal(holder);
    startLinkTraversals(context(), scene.crowd);
    EXPECT_EQ(member(walker).state, MemberState::OnLink);
    EXPECT_EQ(scene.crowd.linkTraversal(walker).link, link);
    // From (1, 1) to (3, 3) the length is the root of 2 * 2 + 2 * 2.
    EXPECT_NEAR(scene.crowd.linkTraversal(walker).length, std::sqrt(8.0f), 1e-3f);
    EXPECT_TRUE(scene.crowd.isLinkOccupied(link));
    EXPECT_EQ(scene.crowd.remainingDistance(walker), std::numeric_limits<float>::infinity());

    // The walker is still on the link at this point, so the release has to give the link back as
    // well.
    int32_t released = walker;
    scene.crowd.releaseMember(released);
    EXPECT_FALSE(scene.crowd.isLinkOccupied(link)) << "releasing a member frees its link";
}

} // namespace
} // namespace Orvex
