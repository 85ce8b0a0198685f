// Runtime/NavMesh/Tests/NavMeshObstacleTests.cpp
#include "Runtime/NavMesh/Crowd/CrowdSimulation.h"
#include "Runtime/NavMesh/NavMeshAgent.h"
#include "Runtime/NavMesh/NavMeshObstacle.h"
#include "Runtime/NavMesh/Tests/NavigationSceneFixture.h"
#include "Runtime/ObjectModel/MessageRecord.h"
#include "Runtime/ObjectModel/MessageRecords.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace Orvex {
namespace {

// Tests obstacles in their two roles, as cylinders that the crowd avoids and as shapes carved out
// of the navmesh. The fixture adds an obstacle to a scene object and reaches its transform and its
// crowd record. Tests move or turn the transform, then check the record or ask whether the carve
// is out of date. recordOf needs a loaded navmesh and an obstacle that is in the crowd, which a
// carving one is not.
struct ObstacleFixture : NavigationSceneFixture {
    NavMeshObstacle* addObstacle(const Vector3f& position, const Vector3f& scale = Vector3f(1.0f, 1.0f, 1.0f)) {
        return addComponent<NavMeshObstacle>(position, scale);
    }
    const CrowdObstacle& recordOf(const NavMeshObstacle* obstacle) {
        return manager->GetCrowd()->obstacle(obstacle->GetCrowdHandle());
    }
    Transform& transformOf(NavMeshObstacle* obstacle) { return *obstacle->GetGameObject()->GetTransformComponent(); }
};

TEST_F(ObstacleFixture, IsAScaledCylinderThatFollowsItsTransform) {
    loadScene(newAsset());
    NavMeshObstacle* obstacle = addObstacle(Vector3f(5.0f, 0.0f, 6.0f), Vector3f(3.0f, 2.0f, 1.0f));
    ASSERT_TRUE(obstacle->IsInCrowd());
    // The radius is half the larger horizontal scale, 0.5 x 3, and the height twice the vertical
    // scale, 2 x 2.
    EXPECT_EQ(recordOf(obstacle).radius, 1.5f);
    EXPECT_EQ(recordOf(obstacle).height, 4.0f);
    EXPECT_EQ(recordOf(obstacle).position[2], 6.0f);
    transformOf(obstacle).SetPosition(Vector3f(7.0f, 0.0f, 6.0f));
    EXPECT_EQ(recordOf(obstacle).position[0], 7.0f);
    const Vector3f velocity(0.5f, 0.0f, -1.0f);
    // The message carries the address of the velocity, so the local has to live until the call
    // returns.
    obstacle->GetGameObject()->SendMessage(kOnDidVelocityChange,
                                           MessagePayload::Address(kMessageParameterVelocity, &velocity));
    EXPECT_EQ(recordOf(obstacle).velocity[2], -1.0f) << "the physics step's velocity reaches the crowd";
}

TEST_F(ObstacleFixture, JoinsAtTheNextLoadAndLeavesAtAnUnload) {
    // Nothing is loaded yet, so the obstacle has no crowd to enter and must wait for the load.
    NavMeshObstacle* obstacle = addObstacle(Vector3f(5.0f, 0.0f, 6.0f));
    EXPECT_FALSE(obstacle->IsInCrowd());
    loadScene(newAsset());
    EXPECT_TRUE(obstacle->IsInCrowd());
    // Joining at a load also has to leave the forced flag set, so that the obstacle is carved into
    // the new mesh regardless of movement.
    EXPECT_NE(obstacle->GetCarveFlags() & NavMeshObstacle::kCarveForced, 0);
    manager->UnloadNavMesh();
    EXPECT_FALSE(obstacle->IsInCrowd());
}

TEST_F(ObstacleFixture, SmallMovesAddUpAgainstTheCarvedPose) {
    loadScene(newAsset());
    NavMeshObstacle* obstacle = addObstacle(Vector3f(5.0f, 0.0f, 5.0f));
    obstacle->SetMoveThreshold(0.5f);
    Matrix4x4f shape;
    Vector3f halfSize;
    // Called for its effect: it makes the current pose the one that later moves are measured
    // against. The returned shape is not used.
    obstacle->GetCarveShape(shape, halfSize);
    EXPECT_FALSE(obstacle->NeedsCarveUpdate());
    transformOf(obstacle).SetPosition(Vector3f(5.3f, 0.0f, 5.0f));
    EXPECT_FALSE(obstacle->NeedsCarveUpdate());
    // Only 0.3 from the previous position but 0.6 from the carved one at x = 5, which passes the
    // threshold of 0.5.
    transformOf(obstacle).SetPosition(Vector3f(5.6f, 0.0f, 5.0f));
    EXPECT_TRUE(obstacle->NeedsCarveUpdate());
}

// Half size (1, 1, 1), scale 1: a turn of a swings a corner by a^2 x 3 x 3 against 0.25.
TEST_F(ObstacleFixture, ATurnCountsByHowFarItsCornersSwing) {
    loadScene(newAsset());
    struct Case {
        float angle;
        bool recarve;
    };
    // 0.25 is the threshold squared. A turn of 0.1 gives 0.01 x 9 = 0.09 and stays below it; 0.2
    // gives 0.04 x 9 = 0.36 and asks for a new carve.
    for (const Case& c : {Case{0.1f, false}, Case{0.2f, true}}) {
        NavMeshObstacle* obstacle = addObstacle(Vector3f(5.0f, 0.0f, 5.0f));
        obstacle->SetRadius(1.0f);
        obstacle->SetHeight(1.0f);
        obstacle->SetMoveThreshold(0.5f);
        Matrix4x4f shape;
        Vector3f halfSize;
        obstacle->GetCarveShape(shape, halfSize);
        ASSERT_EQ(halfSize.y, 1.0f);
        // A turn about the y axis, built from the half angle as quaternions require. The position
        // is unchanged, so the rotation alone decides.
        transformOf(obstacle).SetRotation(Quaternionf(0.0f, std::sin(c.angle * 0.5f), 0.0f, std::cos(c.angle * 0.5f)));
        EXPECT_EQ(obstacle->NeedsCarveUpdate(), c.recarve) << c.angle;
    }
}

TEST_F(ObstacleFixture, AgentsWalkRoundACarvingObstacleToTheirTargets) {
    loadScene(newAsset());
    // A 4 x 4 box over the corner where the four tiles meet, carved out of all of them.
    NavMeshObstacle* obstacle = addObstacle(Vector3f(8.0f, 0.0f, 8.0f));
    obstacle->SetRadius(2.0f);
    obstacle->SetCarving(true);
    // Run again by hand after the settings have changed; the checks that follow expect the
    // obstacle to be carving and out of the crowd.
    obstacle->OnLoaded(0);
    ASSERT_TRUE(obstacle->IsCarving());
    EXPECT_FALSE(obstacle->IsInCrowd()) << "a carving obstacle leaves the crowd";
    frame();
    // Both straight ways lead through the box's centre at (8, 8), so neither agent can arrive
    // without a detour.
    const Vector3f starts[2] = {Vector3f(1.0f, 0.0f, 8.0f), Vector3f(8.0f, 0.0f, 15.0f)};
    const Vector3f targets[2] = {Vector3f(15.0f, 0.0f, 8.0f), Vector3f(8.0f, 0.0f, 1.0f)};
    NavMeshAgent* agents[2];
    for (int a = 0; a < 2; ++a) {
        agents[a] = addComponent<NavMeshAgent>(starts[a]);
        ASSERT_TRUE(agents[a]->SetDestination(targets[a]));
    }
    float closest = 100.0f;
    for (int i = 0; i < 300; ++i) {
        frame();
        for (NavMeshAgent* agent : agents) {
            const Vector3f p = agent->GetGameObject()->GetTransformComponent()->GetPosition();
            // The larger of the two axis distances measures against a square: (10, 8) gives 2 and
            // lies on the edge, (9.5, 9) gives 1.5 and lies inside. The minimum over all frames
            // therefore reveals any crossing.
            closest = std::min(closest, std::max(std::fabs(p.x - 8.0f), std::fabs(p.z - 8.0f)));
        }
    }
    for (int a = 0; a < 2; ++a) {
        const Vector3f p = agents[a]->GetGameObject()->GetTransformComponent()->GetPosition();
        EXPECT_LT(std::hypot(p.x - targets[a].x, p.z - targets[a].z), 0.1f) << a;
    }
    EXPECT_GE(closest, 2.0f) << "no agent crossed the box";
}

} // namespace
} // namespace Orvex
