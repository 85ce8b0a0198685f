// Runtime/NavMesh/Crowd/Tests/CrowdRequestTests.cpp
#include "Runtime/NavMesh/Core/NavGeometry.h"
#include "Runtime/NavMesh/Crowd/Tests/CrowdTestScene.h"

#include <gtest/gtest.h>

namespace Orvex {
namespace {

// Drives single walkers, and once a group of nine, through the life of a destination request: it
// is queued when asked for, handled inside step(), and gone from requestCount() once the corridor
// has its new target. Requests are made through CrowdTestScene::sendTo or nudgeDestination, and
// the corridor is read only after a step, since nothing reaches it sooner. A member has one
// pending request at most, so here the first target at z = 1 is lost and z = 15 is what arrives.
TEST(CrowdRequests, ASecondRequestBeforeAStepReplacesTheFirst) {
    CrowdTestScene scene(2, 8, 8.0f);
    const int32_t walker = scene.addMember(1.0f, 1.0f);
    ASSERT_TRUE(scene.sendTo(walker, 15.0f, 1.0f));
    ASSERT_TRUE(scene.sendTo(walker, 1.0f, 15.0f));
    EXPECT_EQ(scene.crowd.requestCount(), 1);
    EXPECT_EQ(scene.crowd.member(walker).state, MemberState::Moving);
    scene.crowd.step(0.05f);
    EXPECT_EQ(scene.crowd.requestCount(), 0);
    EXPECT_EQ(scene.crowd.member(walker).corridor.target()[2], 15.0f);
}

TEST(CrowdRequests, ARequestWaitsWhileEverySearchSlotIsBusy) {
    // Corner-to-corner searches over 32 × 32 cells take several steps each.
    CrowdTestScene scene(2, 16, 16.0f);
    // Nine walkers against the queue's eight search slots, so one request finds no slot in the
    // first step.
    std::vector<int32_t> walkers;
    for (int i = 0; i < 9; ++i) {
        walkers.push_back(scene.addMember(0.5f + float(i) * 0.1f, 0.5f));
        ASSERT_TRUE(scene.sendTo(walkers.back(), 31.5f, 31.5f));
    }
    scene.crowd.step(0.05f);
    EXPECT_EQ(scene.crowd.requestCount(), 9);
    const CrowdMember& last = scene.crowd.member(walkers.back());
    EXPECT_EQ(last.corridor.count(), 1) << "the ninth keeps its old corridor";
    // Starts at 1 to count the step already taken above. The limit of 200 lets a request that
    // never completes fail the check below instead of hanging the test.
    int32_t steps = 1;
    while (scene.crowd.requestCount() > 0 && steps < 200) {
        scene.crowd.step(0.05f);
        ++steps;
    }
    EXPECT_EQ(scene.crowd.requestCount(), 0);
    EXPECT_GT(steps, 2);
    EXPECT_EQ(last.corridor.target()[0], 31.5f);
    EXPECT_GT(last.corridor.count(), 30);
}

TEST(CrowdRequests, ANudgeSlidesTheEndOfTheCorridor) {
    CrowdTestScene scene(2, 8, 8.0f);
    const int32_t walker = scene.addMember(1.0f, 1.0f);
    ASSERT_TRUE(scene.sendTo(walker, 10.0f, 1.0f));
    scene.crowd.step(0.05f);
    const int32_t before = scene.crowd.member(walker).corridor.count();
    float moved[3];
    // polyAt fills `moved` with the point on the mesh, and the nudge needs that point and its
    // polygon as a pair.
    const dtPolyHandle poly = scene.polyAt(walker, 13.0f, 3.0f, moved);
    ASSERT_TRUE(scene.crowd.nudgeDestination(walker, poly, moved));
    EXPECT_EQ(scene.crowd.requestCount(), 1);
    scene.crowd.step(0.05f);
    EXPECT_EQ(scene.crowd.requestCount(), 0);
    EXPECT_EQ(scene.crowd.member(walker).corridor.target()[0], 13.0f);
    EXPECT_EQ(scene.crowd.member(walker).corridor.target()[2], 3.0f);
    EXPECT_GT(scene.crowd.member(walker).corridor.count(), before);
}

TEST(CrowdRequests, ClearingADestinationDropsItsRequestAndStopsTheMember) {
    CrowdTestScene scene(2, 8, 8.0f);
    const int32_t walker = scene.addMember(1.0f, 1.0f);
    ASSERT_TRUE(scene.sendTo(walker, 15.0f, 15.0f));
    // The state turns Idle at once, while the step that follows shows that the dropped request
    // neither lengthens the corridor nor moves the walker.
    scene.crowd.clearDestination(walker);
    EXPECT_EQ(scene.crowd.member(walker).state, MemberState::Idle);
    scene.crowd.step(0.05f);
    EXPECT_EQ(scene.crowd.requestCount(), 0);
    EXPECT_EQ(scene.crowd.member(walker).corridor.count(), 1);
    EXPECT_EQ(scene.crowd.member(walker).position[0], 1.0f);
}

} // namespace
} // namespace Orvex
