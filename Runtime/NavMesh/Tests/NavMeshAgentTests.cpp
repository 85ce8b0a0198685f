// Runtime/NavMesh/Tests/NavMeshAgentTests.cpp
#include "Runtime/Core/Math/Quaternion.h"
#include "Runtime/NavMesh/Crowd/CrowdSimulation.h"
#include "Runtime/NavMesh/NavMeshAgent.h"
#include "Runtime/NavMesh/Tests/NavigationSceneFixture.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/Transform.h"
#include "Runtime/Testing/ConsoleCapture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace Orvex {
namespace {

// Tests agents from joining the crowd to writing their motion back to the transform. The fixture
// adds an agent to a scene object and reaches both sides of it: the transform that the scene sees
// and the crowd member that the simulation moves. Tests change one side and check the other,
// either through whole frames or by calling WriteBackTransform directly. memberOf needs a loaded
// navmesh and an agent that has joined, since it goes through the manager's crowd and the agent's
// handle.
struct AgentFixture : NavigationSceneFixture {
    NavMeshAgent* addAgent(const Vector3f& position, const Vector3f& scale = Vector3f(1.0f, 1.0f, 1.0f)) {
        return addComponent<NavMeshAgent>(position, scale);
    }
    Transform& transformOf(NavMeshAgent* agent) { return *agent->GetGameObject()->GetTransformComponent(); }
    CrowdMember& memberOf(NavMeshAgent* agent) { return manager->GetCrowd()->member(agent->GetCrowdHandle()); }
};

TEST_F(AgentFixture, JoinsTheCrowdScaledAndFollowsScaleChanges) {
    loadScene(newAsset());
    NavMeshAgent* agent = addAgent(Vector3f(4.0f, 0.0f, 4.0f), Vector3f(2.0f, 1.0f, 3.0f));
    ASSERT_TRUE(agent->IsInCrowd());
    // The radius follows the larger horizontal scale and the height the vertical one: 0.5 x 3 =
    // 1.5 and 2 x 1 = 2. After the change below they are 0.5 x 4 = 2 and 2 x 0.5 = 1.
    EXPECT_EQ(memberOf(agent).radius, 1.5f);
    EXPECT_EQ(memberOf(agent).height, 2.0f);
    transformOf(agent).SetLocalScale(Vector3f(4.0f, 0.5f, 1.0f));
    EXPECT_EQ(memberOf(agent).radius, 2.0f) << "through the transform's message";
    EXPECT_EQ(memberOf(agent).height, 1.0f);
}

TEST_F(AgentFixture, ClampsItsPriorityIntoAnImportance) {
    loadScene(newAsset());
    NavMeshAgent* agent = addAgent(Vector3f(4.0f, 0.0f, 4.0f));
    struct Case {
        int32_t priority, stored, importance;
    };
    // The priority is clamped to 0..99 and the importance is 99 minus the result: 120 is stored as
    // 99 and gives 0, -5 is stored as 0 and gives 99, 50 gives 49.
    for (const Case& c : {Case{120, 99, 0}, Case{-5, 0, 99}, Case{50, 50, 49}}) {
        agent->SetAvoidancePriority(c.priority);
        agent->UpdateCrowdParameters();
        EXPECT_EQ(agent->GetAvoidancePriority(), c.stored) << c.priority;
        EXPECT_EQ(memberOf(agent).importance, c.importance) << c.priority;
    }
    // Type 0 must clear the avoidance bit from the update flags and still yield a valid preset
    // index.
    agent->SetObstacleAvoidanceType(0);
    const CrowdMemberParams params = agent->GetCrowdParameters();
    EXPECT_EQ(params.updateFlags & kCrowdUpdateAvoidance, 0);
    EXPECT_EQ(params.presetIndex, 0);
}

TEST_F(AgentFixture, ExplainsWhyItCannotJoinOrBeSent) {
    ConsoleCapture console;
    // Added before any scene is loaded, so the agent exists but has no crowd to join.
    NavMeshAgent* homeless = addAgent(Vector3f(4.0f, 0.0f, 4.0f));
    EXPECT_NE(console.GetText().find("Failed to create agent because there is no valid NavMesh"), std::string::npos);
    EXPECT_FALSE(homeless->SetDestination(Vector3f(1.0f, 0.0f, 1.0f)));
    EXPECT_NE(console.GetText().find("\"SetDestination\" can only be called on an active agent that has been "
                                     "placed on a NavMesh."),
              std::string::npos);
    EXPECT_EQ(homeless->GetRemainingDistance(), std::numeric_limits<float>::infinity());
    EXPECT_NE(console.GetText().find("\"GetRemainingDistance\" can only be called"), std::string::npos);
    loadScene(newAsset());
    EXPECT_TRUE(homeless->IsInCrowd()) << "a registered agent joins at the next load";
    // Emptied so that the message looked for below can only come from the second agent.
    console.Clear();
    NavMeshAgent* far = addAgent(Vector3f(100.0f, 0.0f, 100.0f));
    EXPECT_FALSE(far->IsInCrowd());
    EXPECT_NE(console.GetText().find("Failed to create agent because it is not close enough to the NavMesh"),
              std::string::npos);
}

TEST_F(AgentFixture, WalksToItsDestinationThroughTheHookAndStopsThere) {
    loadScene(newAsset());
    NavMeshAgent* agent = addAgent(Vector3f(1.0f, 0.0f, 1.0f));
    ASSERT_TRUE(agent->SetDestination(Vector3f(14.0f, 0.0f, 13.0f)));
    for (int i = 0; i < 200; ++i)
        frame();
    const Vector3f at = transformOf(agent).GetPosition();
    // The straight way is about 17.7 units long, so ending within 0.05 shows that the agent
    // arrived and did not overshoot.
    EXPECT_LT(std::hypot(at.x - 14.0f, at.z - 13.0f), 0.05f);
    EXPECT_FALSE(agent->IsStopping()) << "a stopping distance of 0 never stops";
    // Yaw 0 faces +z and grows toward +x; the goal lies 13 along x and 12 along z, a heading of
    // roughly 47 degrees.
    const float yaw = QuaternionToEuler(transformOf(agent).GetRotation()).y;
    EXPECT_GT(yaw, 0.0f) << "it turned toward +x from +z";
}

TEST_F(AgentFixture, AMoveFromOutsideTeleportsButItsOwnWriteBackDoesNot) {
    loadScene(newAsset());
    NavMeshAgent* agent = addAgent(Vector3f(1.0f, 0.0f, 1.0f));
    // No frame is run before the checks, so the move has to reach the crowd through the
    // transform's own message.
    transformOf(agent).SetPosition(Vector3f(6.0f, 0.0f, 5.0f));
    EXPECT_EQ(memberOf(agent).position[0], 6.0f);
    EXPECT_EQ(memberOf(agent).position[2], 5.0f);
    memberOf(agent).position[0] = 7.0f;
    // Serves as a marker: if the write-back were taken for a move from outside, the agent would be
    // teleported and this distance would not be expected to survive.
    memberOf(agent).remainingDistance = 3.0f;
    agent->WriteBackTransform(0.05f);
    EXPECT_EQ(transformOf(agent).GetPosition().x, 7.0f);
    EXPECT_EQ(memberOf(agent).remainingDistance, 3.0f) << "no teleport after its own write-back";
}

TEST_F(AgentFixture, TurnsNoFasterThanItsAngularSpeed) {
    loadScene(newAsset());
    NavMeshAgent* agent = addAgent(Vector3f(8.0f, 0.0f, 8.0f));
    const float target = 170.0f * 3.1415927f / 180.0f;
    int32_t steps = 0;
    // The cap of 200 ends the loop even if the agent never reaches the heading; the last check
    // then turns that into a failure.
    while (steps < 200 && std::fabs(agent->GetCurrentYaw() - target) > 0.01f) {
        // A slow walk along the heading of 170 degrees from +z.
        memberOf(agent).velocity[0] = 0.05f * std::sin(target);
        memberOf(agent).velocity[2] = 0.05f * std::cos(target);
        agent->WriteBackTransform(0.05f);
        ++steps;
    }
    // 170 degrees in no less than 1.4 seconds is at least 28 steps of 0.05, a mean rate of about
    // 121 degrees per second at most.
    EXPECT_GE(float(steps) * 0.05f, 1.4f);
    EXPECT_LT(steps, 200);
}

} // namespace
} // namespace Orvex
