/*
 * Checks that an occlusion portal component drives its gate in the scene's portal states, and that
 * an occlusion area takes its defaults from Reset. The portal test fills fake occlusion data with
 * instance IDs and user IDs and then rebuilds the scene, which resolves those IDs and gives the
 * portal its gate index. From then on, activating or deactivating the game object changes the gate
 * directly.
 */
#include "Runtime/Renderers/OcclusionPortal.h"

#include "Platform/OcclusionKit/PortalStates.h"
#include "Runtime/Core/Utilities/ModuleInterfaceRegistry.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/ObjectDestruction.h"
#include "Runtime/Renderers/MeshRenderer.h"
#include "Runtime/Renderers/OcclusionArea.h"
#include "Runtime/Renderers/RendererScene.h"
#include "Runtime/Renderers/Tests/FakeOcclusionData.h"
#include "Runtime/Renderers/Tests/RendererTestEnvironment.h"

#include <gtest/gtest.h>

#include <string>

namespace Orvex {
namespace {

// Portal components on game objects; the data's one static object is a mesh renderer.
class OcclusionPortalTest : public RendererTest {
protected:
    void SetUp() override {
        RendererTest::SetUp();
        InstallModuleInterface<SceneOcclusion>(&m_Occlusion);
    }
    void TearDown() override {
        // The fake data is withdrawn first, so the rebuild that follows finds none and the scene
        // lets go of what it took from this fixture before m_Occlusion is destroyed.
        InstallModuleInterface<SceneOcclusion>(nullptr);
        m_Scene.RequestRebuild();
        m_Scene.RebuildIfNeeded();
        RendererTest::TearDown();
    }
    OcclusionPortal& AddPortal(bool open) {
        GameObject& holder = MakeObject();
        std::string error;
        auto* portal = static_cast<OcclusionPortal*>(holder.ProduceAndAttachComponent(OcclusionPortal::kClassID, error));
        EXPECT_NE(portal, nullptr) << error;
        // The state is set before the scene knows the portal, so it reaches a gate only when a
        // rebuild connects the two.
        portal->SetOpen(open);
        return *portal;
    }
    // Needs existing portal states, so it may be called only after a rebuild that made them.
    bool GateOpen() const { return m_Scene.GetPortalStates()->IsPortalOpen(0); }

    // The scene is global and outlives the fixture, which is why TearDown has to clear it for the
    // next test.
    RendererScene& m_Scene = GetRendererScene();
    FakeSceneOcclusion m_Occlusion;
};

TEST_F(OcclusionPortalTest, TheGateFollowsTheAuthorsStateWhileTheObjectIsActive) {
    MeshRenderer& wall = MakeMeshRenderer(&MakeCube());
    // Puts the wall into the scene, so that the rebuild can match the data's static object to it.
    Renderer::ProcessUpdateList();
    m_Occlusion.m_Renderers.push_back(wall.GetInstanceID());
    m_Occlusion.m_Tome.m_ObjectUserIDs = {0};
    OcclusionPortal& door = AddPortal(false);
    OcclusionPortal& unnamed = AddPortal(false);
    m_Occlusion.m_Portals.push_back(door.GetInstanceID());
    // User IDs count through the renderer entries first and the portal entries after them. With
    // one renderer, ID 0 is the wall and ID 1 is portal entry 0, the door.
    m_Occlusion.m_Tome.m_PortalUserIDs = {1};
    m_Scene.Rebuild();
    ASSERT_NE(m_Scene.GetPortalStates(), nullptr);
    EXPECT_EQ(door.GetPortalIndex(), 0);
    EXPECT_FALSE(GateOpen()) << "closed at set-up";

    GameObject& holder = *door.GetGameObject();
    // A closed portal on an inactive object must not go on hiding what lies behind it, so the gate
    // opens although the stored state is still closed.
    holder.Deactivate(0);
    EXPECT_TRUE(door.IsOpen()) << "an inactive portal counts as open";
    EXPECT_TRUE(GateOpen()) << "deactivation opens the gate";
    holder.Activate();
    EXPECT_FALSE(GateOpen()) << "activation closes it again";

    // This portal is missing from the data's portal list, so it keeps index -1, and its own state
    // changes have no gate to act on.
    unnamed.GetGameObject()->Deactivate(0);
    unnamed.GetGameObject()->Activate();
    EXPECT_EQ(unnamed.GetPortalIndex(), -1);
    EXPECT_FALSE(GateOpen()) << "a portal the data does not name touches no gate";
}

TEST_F(OcclusionPortalTest, AnAreaIsAUnitViewVolumeOnceReset) {
    auto* area = static_cast<OcclusionArea*>(
        Object::Produce(OcclusionArea::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    ASSERT_NE(area, nullptr);
    // A freshly produced area has zero size and is no view volume; the usable defaults arrive with
    // Reset.
    EXPECT_EQ(area->GetSize(), Vector3f::zero);
    EXPECT_FALSE(area->IsViewVolume());
    area->Reset();
    EXPECT_EQ(area->GetSize(), Vector3f(1, 1, 1));
    EXPECT_TRUE(area->IsViewVolume());
    // The area was produced directly and belongs to no game object or fixture list, so the test
    // destroys it itself.
    DestroyObjectHighLevel(area, true);
}

} // namespace
} // namespace Orvex
