// Runtime/UI/EventSystems/Tests/PhysicsRaycasterTests.cpp
// A camera's physics raycaster appends every 3D collider under the pointer nearest first, after
// what the list held, on the layers both the camera draws and it allows; its depth is the
// camera's, truncated.
#include "Assets/kit/Tests/KitScene.h"
#include "OrvexEngine/Api/Camera.h"
#include "OrvexEngine/Api/GameObject.h"
#include "OrvexEngine/Api/ScriptBehaviour.h"
#include "OrvexEngine/Api/String.h"
#include "Runtime/Camera/Rectf.h"
#include "Runtime/Camera/RenderLoopServices.h"
#include "Runtime/UI/EventSystems/PhysicsRaycaster.h"
#include "Runtime/UI/EventSystems/PointerEventData.h"
#include "Runtime/UI/EventSystems/RaycasterManager.h"
#include "Runtime/UI/EventSystems/Tests/PhysicsScene.h"
#include "Runtime/UI/EventSystems/RaycastResultList.h"
#include "Runtime/UI/EventSystems/Tests/RaycastProbe.h"

#include <gtest/gtest.h>

#include <utility>
#include <string>
#include <vector>

namespace OrvexEngine::EventSystems {
namespace {

// The members' order matters: they are built top to bottom and destroyed in reverse, so the kit
// scene goes before the render loop services and the physics world goes last. PhysicsScene's
// destructor counts on this and destroys only the boxes whose ids still resolve.
class PhysicsRaycasterTest : public testing::Test {
protected:
    PhysicsRaycasterTest() {
        Orvex::InstallModuleInterface<Orvex::RenderLoopServices>(&m_RenderLoop);
        m_RenderLoop.SetWindowRect(Orvex::Rectf{0.0F, 0.0F, 800.0F, 600.0F});
        const GameObject eye = ScriptBehaviour(m_Scene.AddObject("Eye", {"Bystander"})).gameObject();
        m_Camera = eye.AddComponent<Camera>();
        m_Raycaster = eye.AddComponent<PhysicsRaycaster>();
    }
    // This body runs before any member is destroyed, so the installed interface pointer is
    // withdrawn while m_RenderLoop still exists.
    ~PhysicsRaycasterTest() override {
        Orvex::InstallModuleInterface<Orvex::RenderLoopServices>(nullptr);
        RaycasterManager::Reset();
    }

    void Box(const char* name, float z, int32_t layer = 0) { m_Physics.Box(name, z, layer); }
    // (400, 300) is the centre of the 800 by 600 window set in the constructor. The boxes all sit
    // on the z axis, so one cast can reach every one of them.
    std::vector<std::string> Cast() { return m_Probe.Cast(m_Raycaster, 400.0F, 300.0F); }

    PhysicsScene m_Physics;
    Orvex::RenderLoopServices m_RenderLoop;
    Game::KitScene m_Scene;
    Camera m_Camera;
    PhysicsRaycaster* m_Raycaster = nullptr;
    RaycastProbe m_Probe;
};

using Names = std::vector<std::string>;

TEST_F(PhysicsRaycasterTest, HitsFollowWhatTheListHeldNearestFirst) {
    // Created as far, near, middle, so neither creation order nor its reverse gives the expected
    // near, middle, far.
    Box("Far", 15.0F);
    Box("Near", 5.0F);
    Box("Middle", 10.0F);
    RaycastResult earlier{};
    RaycastResults::Add(m_Probe.results, earlier);
    RaycastResults::Add(m_Probe.results, earlier);
    ASSERT_EQ(Cast(), (Names{"", "", "Near", "Middle", "Far"}));
    const auto hits = RaycastResults::Items(m_Probe.results);
    // The index counts from the start of the whole list, not of this cast: after two earlier
    // results, the first hit carries 2.
    for (size_t index = 2; index < 5; ++index) {
        EXPECT_EQ(hits[index].index, static_cast<float>(index));
        EXPECT_EQ(hits[index].module, m_Raycaster);
    }
    // A unit box centred at z = 5 has its front face at 4.5, and its normal points back along -z.
    // Distance is measured from the near clip plane, while worldPosition keeps the full 4.5.
    EXPECT_NEAR(hits[2].distance, 4.5F - m_Camera.nearClipPlane(), 1e-3F);
    EXPECT_NEAR(hits[2].worldPosition.z, 4.5F, 1e-3F);
    EXPECT_NEAR(hits[2].worldNormal.z, -1.0F, 1e-3F);
}

TEST_F(PhysicsRaycasterTest, OnlyLayersTheCameraDrawsAndTheMaskAllowsAreHit) {
    Box("Drawn", 5.0F, 0);
    Box("Hidden", 8.0F, 9);
    Box("Masked", 11.0F, 10);
    // Each mask drops a different layer, 9 for the camera and 10 for the raycaster, so the result
    // shows that both are applied; layer 0 passes both.
    m_Camera.cullingMask(~(1 << 9));
    m_Raycaster->eventMask(~(1 << 10));
    EXPECT_EQ(m_Raycaster->finalEventMask(), ~((1 << 9) | (1 << 10)));
    EXPECT_EQ(Cast(), (Names{"Drawn"}));
}

TEST_F(PhysicsRaycasterTest, DepthIsTheCamerasTruncatedTowardZero) {
    // The negative depths tell truncation from flooring, which would give -1 and -2 instead of 0
    // and -1; 1.9 giving 1 rules out rounding.
    for (const auto& [cameraDepth, expected] : {std::pair{1.9F, 1}, std::pair{-0.5F, 0}, std::pair{-1.5F, -1}}) {
        m_Camera.depth(cameraDepth);
        EXPECT_EQ(m_Raycaster->depth(), expected) << cameraDepth;
    }
}

} // namespace
} // namespace OrvexEngine::EventSystems
