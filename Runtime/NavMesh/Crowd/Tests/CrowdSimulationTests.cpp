// Runtime/NavMesh/Crowd/Tests/CrowdSimulationTests.cpp
#include "Runtime/NavMesh/Core/NavGeometry.h"
#include "Runtime/NavMesh/Crowd/CrowdPhases.h"
#include "Runtime/NavMesh/Crowd/SpatialHashGrid.h"
#include "Runtime/NavMesh/Crowd/Tests/CrowdTestScene.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace Orvex {
namespace {

// Runs whole crowds through CrowdTestScene and checks what can be seen from outside: slot handles,
// positions, velocities and job counts. Members and obstacles are created first, given
// destinations where they have to walk, and then stepped at 0.05 s. The scene starts with four
// member slots, so the fifth member makes the storage grow, and the grid has to grow with it to 4
// * (8 + 4) = 48 items.
TEST(CrowdSimulation, AFifthMemberDoublesTheSlotsAndTheGrid) {
    CrowdTestScene scene(1, 4, 8.0f);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(scene.addMember(1.0f + i, 1.0f), i);
    EXPECT_EQ(scene.crowd.memberCapacity(), 4);
    EXPECT_EQ(scene.addMember(6.0f, 6.0f), 4);
    EXPECT_EQ(scene.crowd.memberCapacity(), 8);
    EXPECT_EQ(scene.crowd.grid()->itemCapacity(), 4 * (8 + 4));
}

TEST(CrowdSimulation, RefusesAMemberOffTheMeshAndReusesItsSlot) {
    CrowdTestScene scene(1, 4, 8.0f);
    EXPECT_EQ(scene.addMember(1.0f, 1.0f), 0);
    // (40, 40) lies far outside the single 8-unit tile. The refusal must not use up a slot, which
    // is why the next member gets 1 and not 2.
    EXPECT_EQ(scene.addMember(40.0f, 40.0f), -1);
    EXPECT_EQ(scene.addMember(2.0f, 2.0f), 1);
    int32_t released = 0;
    scene.crowd.releaseMember(released);
    // The handle is passed by reference and reset, so the caller is not left with the number of a
    // slot that will be reused.
    EXPECT_EQ(released, -1);
    EXPECT_EQ(scene.addMember(3.0f, 3.0f), 0) << "the last released slot comes first";
}

TEST(CrowdSimulation, ReusesAReleasedObstacleSlot) {
    CrowdTestScene scene(1, 4, 8.0f);
    int32_t first = -1, second = -1, third = -1;
    ASSERT_TRUE(scene.crowd.createObstacle(first));
    ASSERT_TRUE(scene.crowd.createObstacle(second));
    scene.crowd.releaseObstacle(first);
    ASSERT_TRUE(scene.crowd.createObstacle(third));
    EXPECT_EQ(third, 0);
    EXPECT_EQ(scene.crowd.obstaclesInUse(), 2);
}

TEST(CrowdSimulation, AMemberWalksToItsDestinationAndStops) {
    CrowdTestScene scene(2, 8, 8.0f);
    const int32_t walker = scene.addMember(1.0f, 1.0f);
    ASSERT_TRUE(scene.sendTo(walker, 14.5f, 13.5f));
    // 200 steps of 0.05 s are 10 s for a straight distance of about 18.4 units.
    for (int step = 0; step < 200; ++step)
        scene.crowd.step(0.05f);
    const CrowdMember& member = scene.crowd.member(walker);
    EXPECT_LT(std::hypot(member.position[0] - 14.5f, member.position[2] - 13.5f), 0.05f);
    EXPECT_EQ(member.velocity[0], 0.0f);
    EXPECT_EQ(member.velocity[2], 0.0f);
    EXPECT_FLOAT_EQ(scene.crowd.remainingDistance(walker), 0.0f);
}

TEST(CrowdSimulation, TwoMembersPassingHeadOnKeepApart) {
    CrowdTestScene scene(2, 8, 8.0f);
    const int32_t a = scene.addMember(1.0f, 8.0f), b = scene.addMember(15.0f, 8.0f);
    ASSERT_TRUE(scene.sendTo(a, 15.0f, 8.0f));
    ASSERT_TRUE(scene.sendTo(b, 1.0f, 8.0f));
    float closest = 100.0f;
    // The gap is measured after each step because the closest approach comes midway, and the final
    // positions would not show it.
    for (int step = 0; step < 200; ++step) {
        scene.crowd.step(0.05f);
        closest = std::min(closest, navDistXZ(scene.crowd.member(a).position, scene.crowd.member(b).position));
    }
    EXPECT_GT(closest, 0.8f) << "two radii of 0.5, less a little overlap the push clears";
    EXPECT_LT(std::fabs(scene.crowd.member(a).position[0] - 15.0f), 0.1f);
    EXPECT_LT(std::fabs(scene.crowd.member(b).position[0] - 1.0f), 0.1f);
}

TEST(CrowdSimulation, AStepOfNoTimeOrNoNumberDoesNothing) {
    CrowdTestScene scene(1, 4, 8.0f);
    const int32_t walker = scene.addMember(1.0f, 1.0f);
    ASSERT_TRUE(scene.sendTo(walker, 7.0f, 7.0f));
    for (int step = 0; step < 10; ++step)
        scene.crowd.step(0.05f);
    // Has to be a copy: a reference would follow the member and compare it with itself. Only the
    // two arrays compared below are filled in.
    const CrowdMember before = [&] {
        const CrowdMember& m = scene.crowd.member(walker);
        CrowdMember copy;
        navCopy(copy.position, m.position);
        navCopy(copy.previousPosition, m.previousPosition);
        return copy;
    }();
    // NaN is false in every ordered comparison and infinity is greater than 0, so a plain test for
    // dt <= 0 would let both through.
    for (float dt : {0.0f, -0.05f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()}) {
        scene.crowd.step(dt);
        const CrowdMember& after = scene.crowd.member(walker);
        for (int k = 0; k < 3; ++k) {
            EXPECT_EQ(after.position[k], before.position[k]) << dt;
            EXPECT_EQ(after.previousPosition[k], before.previousPosition[k]) << dt;
        }
    }
}

TEST(CrowdSimulation, SplitsTheStepIntoJobsOfFiftyOrMore) {
    struct Case {
        int32_t members, workers, jobs;
    };
    // Without workers, or below 50 members, there is one job. The other rows fit the smallest of
    // members / 50, 4 * (workers + 1) and 16: 120 members give 2, and 1000 members with 2 workers
    // give 12.
    const Case cases[] = {{1000, 0, 1}, {49, 4, 1}, {120, 1, 2}, {1000, 1, 8}, {1000, 2, 12}, {1000, 8, 16}};
    for (const Case& c : cases)
        EXPECT_EQ(CrowdSimulation::stepJobCount(c.members, c.workers), c.jobs) << c.members << " " << c.workers;
}

} // namespace
} // namespace Orvex
