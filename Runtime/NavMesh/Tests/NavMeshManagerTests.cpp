// Runtime/NavMesh/Tests/NavMeshManagerTests.cpp
#include "Runtime/NavMesh/Core/Tests/NavMeshTestMeshes.h"
#include "Runtime/NavMesh/Core/dtNavMeshQuery.h"
#include "Runtime/NavMesh/Crowd/CrowdSimulation.h"
#include "Runtime/NavMesh/NavMeshManager.h"
#include "Runtime/NavMesh/NavMeshSettings.h"
#include "Runtime/NavMesh/Tests/NavigationSceneFixture.h"
#include "Runtime/ObjectModel/Managers/ManagerContext.h"
#include "Runtime/ObjectModel/Managers/TimeManager.h"
#include "Runtime/ObjectModel/PlayerLoopHooks.h"
#include "Runtime/ObjectModel/Serialize/TypeTree.h"
#include "Runtime/ObjectModel/Serialize/TypeTreeTransfer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace Orvex {
namespace {

using ManagerFixture = NavigationSceneFixture;

// The frame at the end has to run through with neither a crowd nor a query present.
TEST_F(ManagerFixture, ASceneWithoutANavMeshHasNoCrowd) {
    loadScene(nullptr);
    EXPECT_EQ(manager->GetCrowd(), nullptr);
    EXPECT_EQ(manager->GetCrowdQuery(), nullptr);
    frame();
}

TEST_F(ManagerFixture, LoadingRebindsOneCrowdAndNarrowsItsPresets) {
    NavMesh* first = newAsset();
    loadScene(first);
    // Kept to compare after the second load: the manager must keep this crowd and change only the
    // mesh under it.
    CrowdSimulation* crowd = manager->GetCrowd();
    ASSERT_NE(crowd, nullptr);
    EXPECT_EQ(manager->GetNavMesh(), first->GetNavMesh());
    struct Case {
        int32_t preset;
        uint8_t sectors, rings, refinements;
    };
    // Each case lists preset, sectors, rings and refinement steps. Presets 0 and 4 expect the same
    // values, and the bias is the same for all five.
    for (const Case& c : {Case{0, 7, 3, 3}, Case{1, 5, 2, 1}, Case{2, 5, 2, 2}, Case{3, 7, 2, 3}, Case{4, 7, 3, 3}}) {
        const AvoidancePreset& preset = crowd->avoidancePreset(c.preset);
        EXPECT_EQ(preset.sectorCount, c.sectors) << c.preset;
        EXPECT_EQ(preset.ringCount, c.rings) << c.preset;
        EXPECT_EQ(preset.refineSteps, c.refinements) << c.preset;
        EXPECT_EQ(preset.biasTowardDesired, 0.7f) << c.preset;
    }
    NavMesh* second = newAsset();
    loadScene(second);
    EXPECT_EQ(manager->GetCrowd(), crowd) << "the crowd is rebound, not made again";
    EXPECT_EQ(manager->GetNavMesh(), second->GetNavMesh());
}

TEST_F(ManagerFixture, DestroyingTheAssetInUseUnloadsAndAnotherDoesNot) {
    NavMesh* used = newAsset();
    NavMesh* other = newAsset();
    // Gives the second asset runtime data of its own, so the test destroys a fully built mesh that
    // merely is not the one in use.
    other->CreateRuntimeData();
    loadScene(used);
    ASSERT_NE(manager->GetCrowd(), nullptr);
    DestroySingleObject(other);
    // The destroyed asset is taken out of the fixture's list so that no dangling pointer stays
    // there; it was made second, hence index 1.
    assets.erase(assets.begin() + 1);
    EXPECT_NE(manager->GetCrowd(), nullptr);
    DestroySingleObject(used);
    assets.clear();
    EXPECT_EQ(manager->GetCrowd(), nullptr);
}

TEST_F(ManagerFixture, TheHookStepsTheCrowdOnlyWhileTimeRuns) {
    loadScene(newAsset());
    CrowdSimulation& crowd = *manager->GetCrowd();
    const float start[3] = {1.0f, 0.0f, 1.0f}, goal[3] = {14.0f, 0.0f, 1.0f};
    int32_t walker = -1;
    // The member is created straight in the crowd without an agent component, so its position
    // shows the simulation step alone.
    ASSERT_TRUE(crowd.createMember(walker, start, CrowdMemberParams()));
    const float extents[3] = {1.0f, 1.0f, 1.0f};
    dtPolyHandle goalPoly = 0;
    float onMesh[3];
    // A destination is a polygon plus a point on it, so the goal is first looked up on the mesh
    // with the walker's own filter.
    crowd.mainQuery()->findNearestPoly(goal, extents, &crowd.memberFilter(walker), &goalPoly, onMesh);
    ASSERT_TRUE(crowd.requestDestination(walker, goalPoly, onMesh));
    for (int i = 0; i < 10; ++i)
        frame();
    const float walked = crowd.member(walker).position[0];
    // The walker started at x = 1, so ten frames must carry it more than half a unit.
    EXPECT_GT(walked, 1.5f);
    time->SetTimeScale(0.0f);
    for (int i = 0; i < 10; ++i)
        frame();
    // Exact equality is meant: with a time scale of 0 the same ten frames may not shift the walker
    // at all.
    EXPECT_EQ(crowd.member(walker).position[0], walked);
}

TEST_F(ManagerFixture, SettingsStoreTheirNavMeshReference) {
    TypeTree tree;
    GenerateTypeTree(*settings, tree, 0);
    ASSERT_EQ(tree.m_Type, "NavMeshSettings");
    // An assertion rather than an expectation, because front() below needs a child to exist.
    ASSERT_EQ(tree.m_Children.size(), 1u);
    const TypeTree& field = tree.m_Children.front();
    EXPECT_EQ(field.m_Name, "m_NavMesh");
    EXPECT_EQ(field.m_Type, "PPtr<NavMesh>");
    ASSERT_EQ(field.m_Children.size(), 2u);
    EXPECT_EQ(field.m_Children.front().m_Name, "m_FileID");
}

// Stands in for a component: the registry needs only a pointer to it and the address of its index.
struct FakeComponent {
    int32_t index = -1;
};

TEST(ComponentRegistry, RemovalMovesTheLastIntoTheGap) {
    ComponentRegistry<FakeComponent> registry(kMemNavigation);
    FakeComponent a, b, c;
    for (FakeComponent* component : {&a, &b, &c})
        registry.Register(component, &component->index);
    EXPECT_EQ(c.index, 2);
    // a, b and c hold 0, 1 and 2. Removing a puts c into slot 0 and rewrites its index through the
    // stored address, while b keeps 1. Order is therefore not preserved.
    registry.Unregister(&a.index);
    EXPECT_EQ(a.index, -1);
    EXPECT_EQ(c.index, 0);
    EXPECT_EQ(registry[0], &c);
    ASSERT_EQ(registry.size(), 2u);
    registry.Unregister(&b.index);
    EXPECT_EQ(b.index, -1);
    EXPECT_EQ(registry.size(), 1u);
    // The index is already -1 here, which the registry has to recognise before touching a slot.
    registry.Unregister(&b.index);
    EXPECT_EQ(registry.size(), 1u) << "an unregistered component changes nothing";
}

} // namespace
} // namespace Orvex
