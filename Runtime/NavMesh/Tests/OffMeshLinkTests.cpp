// Runtime/NavMesh/Tests/OffMeshLinkTests.cpp
#include "Runtime/NavMesh/Core/dtNavMesh.h"
#include "Runtime/NavMesh/OffMeshLink.h"
#include "Runtime/NavMesh/Tests/NavigationSceneFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace Orvex {
namespace {

struct LinkFixture : NavigationSceneFixture {
    void SetUp() override {
        NavigationSceneFixture::SetUp();
        loadScene(newAsset());
        start = addObject(Vector3f(2.0f, 0.0f, 2.0f))->GetTransformComponent();
        end = addObject(Vector3f(10.0f, 0.0f, 10.0f))->GetTransformComponent();
    }
    OffMeshLink* addLink(uint32_t layer, bool autoUpdate) {
        auto* link = addComponent<OffMeshLink>(Vector3f(0.0f, 0.0f, 0.0f));
        link->SetEnds(start, end);
        link->SetNavMeshLayer(layer);
        link->SetAutoUpdatePositions(autoUpdate);
        link->InvalidateRuntimeLink();
        frame();
        return link;
    }
    const DynamicOffMeshLink* recordOf(const OffMeshLink* link) {
        return manager->GetNavMesh()->dynamicLinkFor(link->GetRuntimeLink());
    }
    Transform* start = nullptr;
    Transform* end = nullptr;
};

TEST_F(LinkFixture, BuildsARuntimeLinkBetweenItsEndsButNotOnTheUnwalkableLayer) {
    const OffMeshLink* walkable = addLink(0, false);
    ASSERT_NE(walkable->GetRuntimeLink(), 0u);
    EXPECT_TRUE(walkable->IsRegistered());
    EXPECT_EQ(recordOf(walkable)->end[0], 10.0f);
    EXPECT_EQ(recordOf(walkable)->userId, uint32_t(walkable->GetInstanceID()));
    const OffMeshLink* unwalkable = addLink(OffMeshLink::kNotWalkableLayer, false);
    EXPECT_EQ(unwalkable->GetRuntimeLink(), 0u);
    frame();
    EXPECT_EQ(unwalkable->GetRuntimeLink(), 0u);
}

TEST_F(LinkFixture, FollowsAnEndThatMovedByTheLinksRadius) {
    const OffMeshLink* link = addLink(0, true);
    ASSERT_NE(link->GetRuntimeLink(), 0u);
    const float radius = recordOf(link)->radius;
    ASSERT_EQ(radius, 0.5f);
    end->SetPosition(Vector3f(10.3f, 0.0f, 10.0f));
    frame();
    EXPECT_EQ(recordOf(link)->end[0], 10.0f) << "less than the radius away";
    end->SetPosition(Vector3f(10.5f, 0.0f, 10.0f));
    time->SetTimeScale(0.0f);
    frame();
    ASSERT_NE(recordOf(link), nullptr);
    EXPECT_EQ(recordOf(link)->end[0], 10.5f) << "rebuilt at the next frame, even while time stands still";
}

TEST_F(LinkFixture, AnInactiveLinkKeepsItsMarkUntilActive) {
    OffMeshLink* link = addLink(0, false);
    GameObject* holder = link->GetGameObject();
    holder->SetActive(false);
    EXPECT_EQ(link->GetRuntimeLink(), 0u);
    link->OnLoaded(0);
    ASSERT_TRUE(link->IsRegistered()) << "a loaded runtime link registers even while inactive";
    frame();
    EXPECT_EQ(link->GetRuntimeLink(), 0u);
    EXPECT_TRUE(link->IsDirty());
    holder->SetActive(true);
    frame();
    EXPECT_NE(link->GetRuntimeLink(), 0u);
    EXPECT_FALSE(link->IsDirty());
}

TEST_F(LinkFixture, UnloadingForgetsTheLinkAndLoadingBuildsItAgain) {
    const OffMeshLink* link = addLink(0, false);
    ASSERT_NE(link->GetRuntimeLink(), 0u);
    loadScene(newAsset());
    EXPECT_TRUE(link->IsDirty());
    frame();
    EXPECT_NE(link->GetRuntimeLink(), 0u);
    EXPECT_EQ(recordOf(link)->start[0], 2.0f);
}

} // namespace
} // namespace Orvex
