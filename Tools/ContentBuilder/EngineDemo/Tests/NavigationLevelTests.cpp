// Tools/ContentBuilder/EngineDemo/Tests/NavigationLevelTests.cpp
// The navigation level, written by the content builder and loaded back as a level file: its
// settings load the navmesh into the navigation manager, the carving obstacle is cut out of the
// tiles it stands over, and the two walkers, sent across, walk round it to their targets.
#include "Runtime/NavMesh/NavMeshAgent.h"
#include "Runtime/NavMesh/NavMeshManager.h"
#include "Runtime/NavMesh/NavMeshObstacle.h"
#include "Runtime/NavMesh/NavMeshSettings.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/Managers/ManagerContext.h"
#include "Runtime/ObjectModel/Managers/TimeManager.h"
#include "Runtime/ObjectModel/ObjectDestruction.h"
#include "Runtime/ObjectModel/PlayerLoopHooks.h"
#include "Runtime/ObjectModel/Transform.h"
#include "Tools/ContentBuilder/EngineDemo/NavigationLevel.h"
#include "Tools/ContentBuilder/EngineDemo/Tests/PlayedLevelTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace Orvex {
namespace NavigationLevelTests {
namespace {

// The level's objects, by path ID.
enum NavigationLevelPathID : int32_t {
    kNavMeshAsset = 1,
    kSettings,
    // Each game object takes two IDs, hence the steps of 2: walker A is 3, walker B is 5, and so
    // on to the carving obstacle at 15. The components named below follow from 17. These numbers
    // must match the order in which the builder writes the level.
    kWalkerAObject,
    kWalkerBObject = kWalkerAObject + 2,
    kLinkObject = kWalkerBObject + 2,
    kLinkStartObject = kLinkObject + 2,
    kLinkEndObject = kLinkStartObject + 2,
    kCrowdObstacleObject = kLinkEndObject + 2,
    kCarvingObstacleObject = kCrowdObstacleObject + 2,
    kWalkerA = kCarvingObstacleObject + 2,
    kWalkerB,
    kLink,
    kCrowdObstacle,
    kCarvingObstacle,
    // IDs start at 1 without gaps, so the last one, 21, is also the count.
    kLevelObjectCount = kCarvingObstacle,
};

class NavigationLevelTest : public PlayedLevelTest {
protected:
    NavigationLevelTest() : PlayedLevelTest(kLevelObjectCount) {}
    // Runs before the base destructor, so the managers are still in their slots while the level's
    // objects go.
    ~NavigationLevelTest() override {
        for (NavigationLevelPathID pathID : {kWalkerAObject, kWalkerBObject, kLinkObject, kLinkStartObject,
                                             kLinkEndObject, kCrowdObstacleObject, kCarvingObstacleObject})
            DestroyObjectHighLevel(Find(pathID), true);
        // The slot is emptied before the settings are destroyed, so the context never holds a
        // pointer to a dead object. The navmesh asset goes after the settings.
        SetManagerInContext(kNavMeshSettingsSlot, nullptr);
        DestroySingleObject(Find(kSettings));
        DestroySingleObject(Find(kNavMeshAsset));
    }
};

TEST_F(NavigationLevelTest, TheWalkersGoRoundTheCarvingObstacleToTheirTargets) {
    ASSERT_TRUE(WriteNavigationLevel(GetLevelPath()));
    Load();
    auto* settings = dynamic_cast<NavMeshSettings*>(Find(kSettings));
    ASSERT_NE(settings, nullptr);
    // The test puts the loaded settings in their manager slot itself, and the fixture's destructor
    // takes them out again.
    SetManagerInContext(kNavMeshSettingsSlot, settings);
    ASSERT_NE(GetNavMeshManager()->GetCrowd(), nullptr) << "the settings loaded the navmesh";
    NavMeshAgent* walkers[2] = {dynamic_cast<NavMeshAgent*>(Find(kWalkerA)),
                                dynamic_cast<NavMeshAgent*>(Find(kWalkerB))};
    auto* carving = dynamic_cast<NavMeshObstacle*>(Find(kCarvingObstacle));
    ASSERT_TRUE(walkers[0] != nullptr && walkers[1] != nullptr && carving != nullptr);
    EXPECT_TRUE(carving->IsCarving());
    const Vector3f targets[2] = {Vector3f(15.0f, 0.0f, 8.0f), Vector3f(8.0f, 0.0f, 1.0f)};
    TimeManager& time = *GetTimeManager();
    // Frames then advance by the fixed step and not by the clock. At the fixture's 0.02 s, the 400
    // frames below make 8 s of walking on a machine of any speed.
    time.SetSteppedFrames(true);
    // Time moves on first, so the navigation hook runs with the new frame's time.
    auto frame = [&] {
        time.Update();
        CallPlayerLoopHook(GetPlayerLoopHooks().navigationUpdate);
    };
    frame();
    for (int a = 0; a < 2; ++a) {
        ASSERT_TRUE(walkers[a]->IsInCrowd()) << a;
        ASSERT_TRUE(walkers[a]->SetDestination(targets[a])) << a;
    }
    // The smallest distance seen over both walkers and all the frames; it starts high so that the
    // first real distance replaces it.
    float closest = 100.0f;
    for (int i = 0; i < 400; ++i) {
        frame();
        for (int a = 0; a < 2; ++a) {
            const Vector3f p = walkers[a]->GetGameObject()->GetTransformComponent()->GetPosition();
            // The larger of the x and z offsets is the distance that fits a square box: it is
            // below the half size exactly when the point lies inside. With a half size of 1,
            // offsets of 0.2 and 1.5 give 1.5, which is outside, though x alone is within the box.
            closest = std::min(closest, std::max(std::fabs(p.x - kCarvingObstacleX), std::fabs(p.z - kCarvingObstacleZ)));
        }
    }
    for (int a = 0; a < 2; ++a) {
        const Vector3f p = walkers[a]->GetGameObject()->GetTransformComponent()->GetPosition();
        // Arrival is judged on the ground plane only, leaving height out, and only after the last
        // frame. Ending 0.06 off in x and 0.05 off in z gives about 0.08, which passes.
        EXPECT_LT(std::hypot(p.x - targets[a].x, p.z - targets[a].z), 0.1f) << a;
    }
    EXPECT_GE(closest, kCarvingObstacleHalfSize) << "no walker crossed the carved box";
}

} // namespace
} // namespace NavigationLevelTests
} // namespace Orvex
