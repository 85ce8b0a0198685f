// The cloth level, written by the content builder and loaded back as a level file, stepped by the
// physics manager: the free sheet drapes over the sphere, and the skinned sheet steps in a cloth
// scene of its own.
#include "Tools/ContentBuilder/EngineDemo/ClothLevel.h"

#include "Platform/PhysicsKit/KitCloth.h"
#include "Runtime/Dynamics/ClothRenderer.h"
#include "Runtime/Dynamics/InteractiveCloth.h"
#include "Runtime/Dynamics/PhysicsModuleState.h"
#include "Runtime/Dynamics/SkinnedCloth.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/ObjectDestruction.h"
#include "Tools/ContentBuilder/EngineDemo/Tests/PlayedLevelTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>

namespace Orvex {
namespace ClothLevelTests {
namespace {

// The level's objects, by path ID.
enum ClothLevelPathID : int32_t {
    kSheetMesh = 1,
    kSkinnedMesh,
    kSphereMesh,
    kClothShader,
    kClothMaterial,
    kSphereMaterial,
    kSphereObject,
    kSphereCollider = kSphereObject + 2,
    kSphereFilter,
    kSphereRenderer,
    kClothObject,
    kSkinnedObject = kClothObject + 2,
    kInteractiveCloth = kSkinnedObject + 2,
    kClothRenderer,
    kSkinnedRenderer,
    kSkinnedCloth,
    kCameraObject,
    kLevelObjectCount = kCameraObject + 2,
};

class ClothLevelTest : public PlayedLevelTest {
protected:
    ClothLevelTest() : PlayedLevelTest(kLevelObjectCount) {}
    ~ClothLevelTest() override {
        for (ClothLevelPathID pathID : {kSphereObject, kClothObject, kSkinnedObject, kCameraObject})
            DestroyObjectHighLevel(Find(pathID), true);
        for (ClothLevelPathID pathID :
             {kSphereMaterial, kClothMaterial, kClothShader, kSphereMesh, kSkinnedMesh, kSheetMesh})
            DestroySingleObject(Find(pathID));
    }
};

TEST_F(ClothLevelTest, TheFreeSheetDrapesOverTheSphereAndTheSkinnedSheetStepsInAClothScene) {
    ASSERT_TRUE(WriteClothLevel(GetLevelPath()));
    Load();
    auto* cloth = dynamic_cast<InteractiveCloth*>(Find(kInteractiveCloth));
    auto* renderer = dynamic_cast<ClothRenderer*>(Find(kClothRenderer));
    auto* skinned = dynamic_cast<SkinnedCloth*>(Find(kSkinnedCloth));
    ASSERT_TRUE(cloth != nullptr && renderer != nullptr && skinned != nullptr);
    ASSERT_NE(cloth->GetKitCloth(), nullptr);
    ASSERT_NE(skinned->GetKitCloth(), nullptr);
    EXPECT_EQ(&cloth->GetKitCloth()->getScene(), GetDynamicsScene());
    EXPECT_NE(&skinned->GetKitCloth()->getScene(), GetDynamicsScene());

    // The fixed behaviours, the cloth among them, run before each physics step.
    for (int step = 0; step < 150; ++step) {
        cloth->FixedUpdate();
        Step(1);
    }
    renderer->UpdateClothData();
    // The middle rests on the sphere's top; the corners hang well below it.
    const float top = kClothSphereHeight + kClothSphereRadius;
    float highest = -1e9f, lowest = 1e9f;
    for (uint32_t i = 0; i < cloth->GetRenderVertexCount(); ++i) {
        highest = std::max(highest, cloth->GetDrawPositions()[i].y);
        lowest = std::min(lowest, cloth->GetDrawPositions()[i].y);
    }
    EXPECT_NEAR(highest, top, 0.3f);
    EXPECT_LT(lowest, top - 0.4f);
    EXPECT_GE(renderer->GetClothBounds().m_Center.y + renderer->GetClothBounds().m_Extent.y, highest - 1e-4f);
}

} // namespace
} // namespace ClothLevelTests
} // namespace Orvex
