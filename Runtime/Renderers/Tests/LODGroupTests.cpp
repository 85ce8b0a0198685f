/*
 * Checks how LOD groups pick a level by distance and how they bind renderers to it. The selection
 * tests register a bare group with a manager of their own and read the mask and fade computed for
 * a camera. The component tests attach groups to game objects, go through the global manager and
 * read the outcome from the renderers' scene nodes. In those, new levels take effect through
 * SyncWithManager, and nodes are read only after the renderer update list has been processed.
 */
#include "Runtime/Renderers/LODGroup.h"

#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/ObjectDestruction.h"
#include "Runtime/ObjectModel/Transform.h"
#include "Runtime/Renderers/LODGroupManager.h"
#include "Runtime/Renderers/MeshRenderer.h"
#include "Runtime/Renderers/RendererScene.h"
#include "Runtime/Renderers/Tests/RendererTestEnvironment.h"
#include "Runtime/Testing/ConsoleCapture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Orvex {
namespace {

std::vector<LOD> Levels(std::initializer_list<float> heights) {
    std::vector<LOD> lods;
    for (const float height : heights)
        lods.push_back(LOD{height, {}});
    return lods;
}

// A manager of its own over groups without game objects: their reference point is the origin.
class LODSelectionTest : public RendererTest {
protected:
    void SetUp() override {
        RendererTest::SetUp();
        // The group has no game object to take a position from, so Register passes the reference
        // point and size by hand.
        m_Group = static_cast<LODGroup*>(Object::Produce(LODGroup::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    }
    void TearDown() override {
        m_Group->SetLODGroupIndex(-1); // not the global manager's
        DestroyObjectHighLevel(m_Group, true);
        RendererTest::TearDown();
    }
    // The group's mask and fade for a perspective camera of field of view 90 (scale 2) at the distance.
    std::pair<uint8_t, float> Select(float distance, bool orthographic = false, float orthoSize = 5.0f) {
        LODParameters camera;
        camera.cameraPosition = Vector3f(0, 0, distance);
        // The scale is twice the tangent of half the angle: 2 x tan 45° = 2.
        camera.fieldOfView = 90.0f;
        camera.isOrthographic = orthographic;
        camera.orthoSize = orthoSize;
        // The outputs start with values the manager should overwrite, so an entry it skipped would
        // be noticed.
        std::vector<uint8_t> masks(static_cast<size_t>(m_Manager.GetLODGroupCount()), 0xff);
        std::vector<float> fades(masks.size(), -1.0f);
        m_Manager.CalculateLODMasks(camera, masks.data(), fades.data());
        EXPECT_EQ(masks[0], 0) << "entry 0 is reserved";
        EXPECT_EQ(fades[0], 0.0f);
        // Each selection test registers one group, so the last entry is that group's.
        return {masks.back(), fades.back()};
    }
    void Register(std::vector<LOD> lods, float transition = 0.0f) {
        m_Group->SetLODs(std::move(lods));
        m_Group->SetScreenRelativeTransitionHeight(transition);
        // Added last, because the entry's switching distances come from the levels and transition
        // height set above. With size 1 a level's distance is 1 / height.
        m_Manager.AddLODGroup(*m_Group, Vector3f::zero, 1.0f);
    }

    LODGroupManager m_Manager;
    LODGroup* m_Group = nullptr;
};

TEST_F(LODSelectionTest, SelectsTheFirstLevelWhoseDistanceLiesBeyondTheCamera) {
    Register(Levels({0.6f, 0.3f, 0.1f}));
    // The first group gets index 1, as entry 0 is reserved.
    EXPECT_EQ(m_Group->GetLODGroupIndex(), 1);
    struct Case {
        float distance;
        uint8_t mask;
    };
    // Relative distance is twice the distance; the levels switch at 1.667, 3.333 and 10.
    for (const Case& c : {Case{0.8f, 0b001}, Case{1.0f, 0b010}, Case{4.9f, 0b100}, Case{5.1f, 0}}) {
        // The distances double to 1.6, 2, 9.8 and 10.2, which fall before 1.667, before 3.333,
        // before 10 and past the last level.
        const auto [mask, fade] = Select(c.distance);
        EXPECT_EQ(mask, c.mask) << c.distance;
        EXPECT_EQ(fade, c.mask != 0 ? 1.0f : 0.0f) << c.distance;
    }
    m_Manager.SetLODBias(2.0f);
    // The bias divides the relative distance: 2 x 1.6 / 2 = 1.6 is still under 1.667, while 1.7 on
    // the next line is past it.
    EXPECT_EQ(Select(1.6f).first, 0b001) << "a bias of 2 keeps level 0 twice as far";
    EXPECT_EQ(Select(1.7f).first, 0b010);
    m_Manager.SetLODBias(1.0f);
    m_Manager.SetMaximumLODLevel(1);
    // The relative distance of 0.2 would pick level 0 if the maximum allowed it.
    EXPECT_EQ(Select(0.1f).first, 0b010) << "level 0 is below the maximum LOD level";
    m_Manager.SetMaximumLODLevel(0);
    // Orthographic: 2 x size / bias against the distances, wherever the camera is.
    EXPECT_EQ(Select(1000.0f, true, 0.5f).first, 0b001);
    // Twice the size 1 is 2, between 1.667 and 3.333, even with the camera at the reference point.
    // The size 0.5 above gives 1 and so level 0, although that camera is 1000 away.
    EXPECT_EQ(Select(0.0f, true, 1.0f).first, 0b010);
}

TEST_F(LODSelectionTest, TheTransitionBandShowsTwoLevelsWithAFade) {
    Register(Levels({0.6f, 0.3f, 0.1f}), 0.05f);
    EXPECT_NEAR(m_Manager.GetEntry(1).fadeDistance, 1.0f / 0.55f - 1.0f / 0.6f, 1e-6f);
    EXPECT_NEAR(m_Manager.GetEntry(1).fadeDistance, 0.1515f, 1e-4f);
    // The relative distance is 1.6, and level 0 ends at 1.6667 with a band of 0.1515 before it.
    // Both levels show, and the fade is the part of the band still ahead: (1.6667 - 1.6) / 0.1515
    // = 0.44.
    const auto [mask, fade] = Select(0.8f);
    EXPECT_EQ(mask, 0b011);
    EXPECT_NEAR(fade, 0.44f, 0.001f);
    // The relative distance 1.0 lies before the band begins, at about 1.515, so level 0 shows
    // alone at full fade.
    EXPECT_EQ(Select(0.5f), (std::pair<uint8_t, float>(0b001, 1.0f))) << "outside the band";
}

TEST_F(LODSelectionTest, LevelsPastTheEighthAreNeverSelected) {
    // The ninth level would reach 10,000; the eighth stops at 5.
    Register(Levels({0.9f, 0.8f, 0.7f, 0.6f, 0.5f, 0.4f, 0.3f, 0.2f, 0.0001f}));
    // The eighth height gives 1 / 0.2 = 5, and the entry keeps the square, 25.
    EXPECT_EQ(m_Manager.GetEntry(1).maxDistanceSqr, 25.0f);
    // The relative distance is 50: past the eighth level, but well within what the ninth would
    // cover.
    EXPECT_EQ(Select(25.0f), (std::pair<uint8_t, float>(0, 0.0f)));
    // Only levels 0 to 7 can be selected, so a maximum of 8 rules out all of them.
    m_Manager.SetMaximumLODLevel(8);
    EXPECT_EQ(Select(0.0f), (std::pair<uint8_t, float>(0, 0.0f))) << "a maximum of 8 selects nothing";
}

TEST_F(LODSelectionTest, AZeroHeightIsShownAtAnyDistance) {
    Register(Levels({0.5f, 0.0f}));
    // The distance 1 / height has no finite value for a height of 0, so the last level has no far
    // end; here the relative distance is 2,000,000.
    EXPECT_EQ(Select(1e6f).first, 0b010);
}

class LODGroupTest : public RendererTest {
protected:
    LODGroup& AddGroup(GameObject& gameObject) {
        std::string error;
        auto* group = static_cast<LODGroup*>(gameObject.ProduceAndAttachComponent(LODGroup::kClassID, error));
        // A fatal assertion cannot be used in a function that returns a value, so this one reports
        // the error text and carries on.
        EXPECT_NE(group, nullptr) << error;
        return *group;
    }
    // Levels of the heights 0.6, 0.3, 0.1 listing the renderers given per level, applied at once.
    void SetLevels(LODGroup& group, const std::vector<std::vector<const Renderer*>>& levels) {
        // There are three levels to fill, so callers may pass at most three lists; levels without
        // a list stay empty.
        std::vector<LOD> lods = Levels({0.6f, 0.3f, 0.1f});
        for (size_t level = 0; level < levels.size(); ++level)
            for (const Renderer* renderer : levels[level])
                lods[level].renderers.push_back(LODRenderer{PPtr<Renderer>(renderer->GetInstanceID())});
        group.SetLODs(lods);
        group.SyncWithManager();
    }
    const SceneNode& NodeOf(const Renderer& renderer) {
        // A renderer added or changed since the last update reaches its scene node only when the
        // list is processed, so this comes before the lookup.
        Renderer::ProcessUpdateList();
        return GetRendererScene().GetNodes()[static_cast<size_t>(renderer.GetSceneHandle())];
    }
};

TEST_F(LODGroupTest, ANewGroupHasThreeEmptyLevelsAndAManagerEntry) {
    LODGroup& group = AddGroup(MakeObject());
    ASSERT_EQ(group.GetLODs().size(), 3u);
    EXPECT_EQ(group.GetLODs()[0].screenRelativeHeight, 0.6f);
    EXPECT_EQ(group.GetLODs()[2].screenRelativeHeight, 0.1f);
    EXPECT_TRUE(group.GetLODs()[1].renderers.empty());
    EXPECT_EQ(group.GetSize(), 1.0f);
    EXPECT_EQ(group.GetLocalReferencePoint(), Vector3f::zero);
    // A new group is appended at the end of the manager's entries.
    EXPECT_EQ(group.GetLODGroupIndex(), GetLODGroupManager().GetLODGroupCount() - 1);
    EXPECT_GE(group.GetLODGroupIndex(), 1);
}

TEST_F(LODGroupTest, ARendererInTwoLevelsIsBoundOnceWithBothBits) {
    Mesh& cube = MakeCube();
    MeshRenderer& early = MakeMeshRenderer(&cube);
    // Puts the first renderer into the scene before the group binds it, while the second enters
    // afterwards, so both orders are covered.
    Renderer::ProcessUpdateList();
    MeshRenderer& late = MakeMeshRenderer(&cube);
    LODGroup& group = AddGroup(MakeObject());
    SetLevels(group, {{&early, &late}, {}, {&early, &late}});
    // Four listings name two renderers, and each is bound once. Levels 0 and 2 set bits 0 and 2,
    // which gives 0b101.
    EXPECT_EQ(group.GetBoundRenderers().size(), 2u);
    for (const Renderer* renderer : {&early, &late}) {
        EXPECT_EQ(NodeOf(*renderer).lodMask, 0b101u) << "in the scene before and after the binding";
        EXPECT_EQ(NodeOf(*renderer).lodGroupIndex, static_cast<uint32_t>(group.GetLODGroupIndex()));
    }
}

TEST_F(LODGroupTest, ARendererOfTwoGroupsStaysWithTheFirstAndIsReported) {
    Mesh& cube = MakeCube();
    MeshRenderer& renderer = MakeMeshRenderer(&cube);
    renderer.GetGameObject()->SetName("Rock");
    GameObject& first = MakeObject();
    first.SetName("Near");
    GameObject& second = MakeObject();
    second.SetName("Far");
    LODGroup& near = AddGroup(first);
    SetLevels(near, {{&renderer}});
    // Capturing starts after the first group has bound the renderer, so the text comes from the
    // second group's attempt.
    ConsoleCapture console;
    LODGroup& far = AddGroup(second);
    SetLevels(far, {{}, {&renderer}});
    EXPECT_NE(console.GetText().find("Renderer 'Rock' is registered with more than one LODGroup ('Far' and 'Near')."),
              std::string::npos)
        << console.GetText();
    EXPECT_EQ(NodeOf(renderer).lodGroupIndex, static_cast<uint32_t>(near.GetLODGroupIndex()));
    // The second group lists the renderer in level 1, so a mask of 0b001 shows that the first
    // group's binding was left alone.
    EXPECT_EQ(NodeOf(renderer).lodMask, 0b001u);
    EXPECT_TRUE(far.GetBoundRenderers().empty());
}

TEST_F(LODGroupTest, DisabledGroupsShowNothingAndInactiveOnesLetGo) {
    Mesh& cube = MakeCube();
    MeshRenderer& renderer = MakeMeshRenderer(&cube);
    GameObject& holder = MakeObject();
    LODGroup& group = AddGroup(holder);
    const int32_t entries = GetLODGroupManager().GetLODGroupCount();
    group.SetEnabled(false);
    SetLevels(group, {{&renderer}});
    // A disabled group gives up its manager entry but still holds its renderers: they keep their
    // level mask and point at the reserved entry 0.
    EXPECT_EQ(group.GetLODGroupIndex(), 0);
    EXPECT_EQ(GetLODGroupManager().GetLODGroupCount(), entries - 1);
    EXPECT_EQ(NodeOf(renderer).lodGroupIndex, 0u) << "index 0 selects nothing";
    EXPECT_EQ(NodeOf(renderer).lodMask, 0b001u);

    group.SetEnabled(true);
    group.SyncWithManager();
    EXPECT_EQ(GetLODGroupManager().GetLODGroupCount(), entries);
    holder.Deactivate(0);
    // Deactivation goes further than disabling: the index becomes -1, and the renderers are
    // released with an empty mask and no group.
    EXPECT_EQ(group.GetLODGroupIndex(), -1);
    EXPECT_EQ(GetLODGroupManager().GetLODGroupCount(), entries - 1);
    EXPECT_EQ(NodeOf(renderer).lodGroupIndex, 0u);
    EXPECT_EQ(NodeOf(renderer).lodMask, 0u) << "drawn as an ordinary renderer";
    EXPECT_EQ(renderer.GetLODGroup(), nullptr);
}

TEST_F(LODGroupTest, RemovalMovesTheLastGroupIntoTheHole) {
    Mesh& cube = MakeCube();
    MeshRenderer& renderer = MakeMeshRenderer(&cube);
    GameObject& first = MakeObject();
    AddGroup(first);
    AddGroup(MakeObject());
    LODGroup& last = AddGroup(MakeObject());
    SetLevels(last, {{&renderer}});
    // Remembers the slot of the first group, which the last group should take over.
    const int32_t hole = static_cast<LODGroup*>(first.QueryComponentExactType(LODGroup::kClassID))->GetLODGroupIndex();
    // Called for its side effect: the renderer's node now exists with the old index, so the
    // removal below has to correct it in place.
    NodeOf(renderer);
    first.Deactivate(0);
    EXPECT_EQ(last.GetLODGroupIndex(), hole);
    EXPECT_EQ(NodeOf(renderer).lodGroupIndex, static_cast<uint32_t>(hole));
    EXPECT_EQ(GetLODGroupManager().GetEntry(hole).group, &last);
}

TEST_F(LODGroupTest, MovesUpdateTheReferencePointAndScalesTheDistances) {
    GameObject& holder = MakeObject();
    LODGroup& group = AddGroup(holder);
    const int32_t index = group.GetLODGroupIndex();
    const LODGroupManager& manager = GetLODGroupManager();
    EXPECT_NEAR(manager.GetEntry(index).distances[0], 1.0f / 0.6f, 1e-6f);
    holder.GetTransformComponent()->SetLocalPosition(Vector3f(3, 0, 0));
    EXPECT_EQ(manager.GetEntry(index).position, Vector3f(3, 0, 0));
    // A move changes only the position; the switching distances depend on size and scale.
    EXPECT_NEAR(manager.GetEntry(index).distances[0], 1.0f / 0.6f, 1e-6f);
    // The axis of -4 counts by its magnitude, so level 0 now ends at 4 / 0.6, four times as far as
    // before.
    holder.GetTransformComponent()->SetLocalScale(Vector3f(1, -4, 2));
    EXPECT_NEAR(manager.GetEntry(index).distances[0], 4.0f / 0.6f, 1e-5f) << "the largest axis of the scale";
}

TEST_F(LODGroupTest, ConsistencyKeepsEightLevels) {
    LODGroup& group = AddGroup(MakeObject());
    group.SetLODs(Levels({0.9f, 0.8f, 0.7f, 0.6f, 0.5f, 0.4f, 0.3f, 0.2f, 0.1f}));
    group.CheckConsistency();
    ASSERT_EQ(group.GetLODs().size(), 8u);
    // The surplus level is dropped from the end: 0.1 goes and 0.2 becomes the last.
    EXPECT_EQ(group.GetLODs().back().screenRelativeHeight, 0.2f);
}

} // namespace
} // namespace Orvex
