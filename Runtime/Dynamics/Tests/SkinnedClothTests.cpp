/*
 * Follows skinned cloth from creation in a cloth scene, through fading, root motion and the
 * hand-over of skinned vertices, to the release of cloths and scenes. Most cases count recorded
 * kit calls to show what is sent and, just as much, what is not sent again. One case runs whole
 * frames and reads the positions back from the renderer, while others set the list of cloth scenes
 * to two slots to see how cloths are spread over it. The call record, random state and scene list
 * are shared, so a test sets up what it depends on before making its cloths.
 */
#include "Platform/PhysicsKit/KitCallRecord.h"
#include "Platform/PhysicsKit/KitCloth.h"
#include "Platform/PhysicsKit/KitScene.h"
#include "Runtime/Dynamics/PhysicsModuleState.h"
#include "Runtime/Dynamics/SkinnedCloth.h"
#include "Runtime/Dynamics/Tests/MeshTestGeometry.h"
#include "Runtime/Dynamics/Tests/SkinnedClothTest.h"
#include "Runtime/GfxDevice/VBO.h"
#include "Runtime/Meshes/Tests/MeshTestSupport.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/ObjectDestruction.h"
#include "Runtime/ObjectModel/Tests/StoredRecordBytes.h"
#include "Runtime/ObjectModel/Transform.h"
#include "Runtime/Renderers/SkinnedMeshRenderer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace Orvex {
namespace {

// Counts the calls of that name since the last Clear, and only those made while recording was on.
size_t CountCalls(const char* name) {
    return Kit::CallRecord::GetCalls(name).size();
}

TEST_F(SkinnedClothTest, CreationTakesTheRenderersMeshIntoAClothSceneWithDefaultCoefficients) {
    Kit::CallRecord::SetEnabled(true);
    SkinnedCloth& cloth = MakeCloth();
    ASSERT_NE(cloth.GetKitCloth(), nullptr);
    EXPECT_EQ(m_Renderer->GetCloth(), &cloth);
    EXPECT_NE(&cloth.GetKitCloth()->getScene(), GetDynamicsScene()) << "skinned cloth steps in a cloth scene";
    EXPECT_NE(cloth.GetKitCloth()->getFlags() & Kit::kClothDisableCollision, 0u);
    // One coefficient set per grid vertex, 3 x 3.
    ASSERT_EQ(cloth.GetCoefficients().size(), 9u);
    for (const ClothConstrainCoefficients& value : cloth.GetCoefficients()) {
        EXPECT_EQ(value.maxDistance, 0.05f);
        EXPECT_EQ(value.maxDistanceBias, 0.0f);
        EXPECT_EQ(value.collisionSphereRadius, 0.5f);
        EXPECT_EQ(value.collisionSphereDistance, 0.0f);
    }
    EXPECT_EQ(CountCalls("setConstrainCoefficients"), 1u);
    // The qualified name runs Behaviour's own SetEnabled and not the cloth's, which would restart
    // the fade.
    cloth.Behaviour::SetEnabled(false);
}

// The stored coefficients are 16 bytes each; a count larger than the bytes left reads nothing.
TEST_F(SkinnedClothTest, CoefficientsAreStoredSixteenBytesEachAndADamagedCountReadsNone) {
    DynamicsTestObject& object = Make("cloth", 0);
    auto& cloth = object.Add<SkinnedCloth>();
    // The record without coefficients is the yardstick: two entries of four floats must add
    // exactly 2 * 16 = 32 bytes.
    DynamicArray<uint8_t> bare, stored;
    ASSERT_TRUE(WriteObjectRecord(cloth, bare));
    cloth.GetCoefficients().resize(2);
    // Only the last field of the last entry is set, so reading it back shows that the whole array
    // kept its layout.
    cloth.GetCoefficients()[1].collisionSphereDistance = 7;
    ASSERT_TRUE(WriteObjectRecord(cloth, stored));
    ASSERT_EQ(stored.size(), bare.size() + 32);
    auto& copy = Make("copy", 0).Add<SkinnedCloth>();
    ASSERT_TRUE(ReadObjectRecord(copy, stored));
    ASSERT_EQ(copy.GetCoefficients().size(), 2u);
    EXPECT_EQ(copy.GetCoefficients()[1].collisionSphereDistance, 7.0f);

    // The count sits right before the 32 coefficient bytes at the end.
    const size_t countAt = stored.size() - 32 - 4;
    // A million entries would need 16,000,000 bytes where 32 are left; the reader must reject the
    // count before making room for it.
    const uint32_t huge = 1000000;
    std::memcpy(stored.data() + countAt, &huge, sizeof huge);
    auto& damaged = Make("damaged", 0).Add<SkinnedCloth>();
    ReadObjectRecord(damaged, stored);
    EXPECT_TRUE(damaged.GetCoefficients().empty());
}

// Fading in after enabling: 0.04 s frames against a 0.1 s fade.
TEST_F(SkinnedClothTest, EnablingFadesTheMaximumDistancesInAndThenStopsSending) {
    SkinnedCloth& cloth = MakeCloth();
    // Switching off and on again puts the weight back to 0, where the fade starts.
    cloth.SetEnabled(false);
    cloth.SetEnabled(true);
    EXPECT_EQ(cloth.GetFadeWeight(), 0.0f);
    Kit::CallRecord::SetEnabled(true);
    // Each frame adds 0.04 / 0.1 = 0.4; the third would reach 1.2 and is held at 1.
    const float expected[] = {0.4f, 0.8f, 1.0f};
    for (float weight : expected) {
        Kit::CallRecord::Clear();
        Frame(0.04f);
        EXPECT_NEAR(cloth.GetFadeWeight(), weight, 1e-5f);
        EXPECT_EQ(CountCalls("setConstrainCoefficients"), 1u);
    }
    EXPECT_EQ(cloth.GetFadeWeight(), 1.0f) << "the last step stops at the target";
    Kit::CallRecord::Clear();
    Frame(0.04f);
    // Once the weight no longer changes, the coefficients are not sent again.
    EXPECT_EQ(CountCalls("setConstrainCoefficients"), 0u);
}

// Only the clock and the late update run here; no cloth scene is stepped, so the acceleration read
// back is what the update itself set.
TEST_F(SkinnedClothTest, TheRootsMotionBecomesADragAndNoInertiaAtConstantVelocity) {
    SkinnedCloth& cloth = MakeCloth();
    cloth.SetExternalAcceleration(Vector3f(0, -1, 0));
    Transform& root = *m_Renderer->GetGameObject()->GetTransformComponent();
    // One frame at rest gives the cloth a previous root position to measure later movement from.
    Advance(0.04f);
    cloth.LateUpdate();
    Kit::Vec3 acceleration = cloth.GetKitCloth()->getExternalAcceleration();
    EXPECT_FLOAT_EQ(acceleration.y, -1.0f) << "a root standing still adds nothing";
    EXPECT_EQ(Cloth::GetRandom().w, 2899782266u) << "three draws a frame";

    // 2 units a second along x: the first frame of motion also sees the change of velocity.
    for (int frame = 1; frame <= 3; ++frame) {
        // 0.08 units in 0.04 s is a speed of 2. The first moving frame also sees a jump from 0 to
        // 2, an acceleration of 2 / 0.04 = 50; by the third frame the speed is steady and that
        // part is gone.
        root.SetPosition(Vector3f(0.08f * float(frame), 0, 0));
        Advance(0.04f);
        cloth.LateUpdate();
    }
    acceleration = cloth.GetKitCloth()->getExternalAcceleration();
    // The drag points against the motion, with the size 2 * 2 * 0.5 = 2.
    EXPECT_NEAR(acceleration.x, -2 * 2 * 0.5f, 1e-3f);
    // The acceleration set by hand is still there in full, beside the drag.
    EXPECT_NEAR(acceleration.y, -1.0f, 1e-5f);
    EXPECT_NEAR(acceleration.z, 0.0f, 1e-5f);
}

TEST_F(SkinnedClothTest, TheFirstHandOverPlacesTheParticlesAndLaterOnesOnlyMoveTheConstraints) {
    SkinnedCloth& cloth = MakeCloth();
    // All nine vertices are put at one height that differs from the grid's, so positions taken
    // from the hand-over cannot be mistaken for those of the mesh.
    std::vector<Vector3f> skinned(9, Vector3f(0, 2, 0)), normals(9, Vector3f(0, 0, 1));
    Kit::CallRecord::SetEnabled(true);
    cloth.SetSkinnedVertices(skinned.data(), normals.data(), nullptr, sizeof(Vector3f));
    EXPECT_EQ(CountCalls("setPositions"), 1u);
    EXPECT_EQ(CountCalls("setConstrainPositions"), 1u);
    EXPECT_EQ(CountCalls("setConstrainNormals"), 1u);
    EXPECT_FLOAT_EQ(cloth.GetSimPositions()[4].y, 2.0f);

    Kit::CallRecord::Clear();
    // The particles now belong to the simulation; writing their positions again would undo its
    // movement, so only the constraint targets follow the skin.
    cloth.SetSkinnedVertices(skinned.data(), nullptr, nullptr, sizeof(Vector3f));
    EXPECT_EQ(CountCalls("setPositions"), 0u);
    EXPECT_EQ(CountCalls("setConstrainPositions"), 1u);
    EXPECT_EQ(CountCalls("setConstrainNormals"), 0u) << "no normals handed over, none sent";
    EXPECT_EQ(CountCalls("createCloth"), 0u) << "the same mesh keeps its cloth";

    // Another mesh under the renderer rebuilds the cloth at the next hand-over.
    TestMesh other;
    // This grid has nine vertices too, so the arrays above are still long enough for the rebuilt
    // cloth.
    MakeSkinnedGrid(other);
    m_Renderer->SetMesh(PPtr<Mesh>(other->GetInstanceID()));
    Kit::CallRecord::Clear();
    cloth.SetSkinnedVertices(skinned.data(), nullptr, nullptr, sizeof(Vector3f));
    EXPECT_EQ(CountCalls("createCloth"), 1u);
    EXPECT_NE(cloth.GetKitCloth(), nullptr);
    // The local mesh is destroyed when the test body ends, before TearDown. The renderer therefore
    // goes back to the fixture's mesh and the cloth built from the local one is released first.
    m_Renderer->SetMesh(PPtr<Mesh>(m_Mesh->GetInstanceID()));
    cloth.Behaviour::SetEnabled(false);
    cloth.ReleaseKitCloth();
}

// The whole frame on the real back end: skinning hands over, the cloth scene steps on the job
// workers, the results reach the renderer's buffer, and gravity pulls no vertex further from its
// skinned position than its maximum distance.
TEST_F(SkinnedClothTest, ASkinnedClothFallsNoFurtherThanItsMaximumDistances) {
    MakeCloth(3);
    m_Renderer->RendererBecameVisible();
    // 30 frames of 0.02 s are 0.6 s, in which a free fall would cover about 1.8 units, so the
    // limit of 0.05 is really put to use.
    for (int frame = 0; frame < 30; ++frame)
        Frame(0.02f);
    const std::vector<Vector3f> uploaded = UploadedPositions();
    // Needed before measuring: an empty list would give a distance of 0 and pass the upper limit.
    ASSERT_EQ(uploaded.size(), 9u);
    float largest = 0, lowest = 0;
    MeasureDrape(uploaded, largest, lowest);
    // The small allowance covers the solver's and the skinning's rounding.
    EXPECT_LE(largest, 0.05f + 1e-3f);
    EXPECT_LT(lowest, -0.01f) << "the cloth hangs below its skinned pose";
}

// The whole object goes at once: the cloth lets go of its renderer and kit cloth without looking at
// components already freed.
TEST_F(SkinnedClothTest, DestroyingTheGameObjectReleasesTheClothAndTheRendererTogether) {
    // Built by hand rather than through the fixture, because the test destroys the object itself;
    // the cloth is also absent from m_Cloths, which would otherwise keep a dangling pointer.
    auto* object =
        static_cast<GameObject*>(Object::Produce(GameObject::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    std::string error;
    auto* transform = static_cast<Transform*>(object->ProduceAndAttachComponent(Transform::kClassID, error));
    auto* renderer =
        static_cast<SkinnedMeshRenderer*>(object->ProduceAndAttachComponent(SkinnedMeshRenderer::kClassID, error));
    renderer->SetMesh(PPtr<Mesh>(m_Mesh->GetInstanceID()));
    renderer->SetBones({PPtr<Transform>(transform->GetInstanceID())});
    auto* cloth = static_cast<SkinnedCloth*>(object->ProduceAndAttachComponent(SkinnedCloth::kClassID, error));
    object->Activate();
    ASSERT_NE(cloth->GetKitCloth(), nullptr);
    // Taken before the destruction, as the cloth pointer may not be used afterwards. The scene
    // itself outlives its last cloth.
    const Kit::Scene& scene = cloth->GetKitCloth()->getScene();
    DestroyObjectHighLevel(object, true);
    EXPECT_EQ(scene.getNbCloths(), 0u);
}

TEST(ClothScenePool, HasOneSlotOnOneProcessorElseFourPerProcessorUpToThirtyTwo) {
    // Four per processor, held at 32: 2 gives 8, 8 gives exactly 32, and 16 would give 64 but
    // stays at 32. A single processor is the exception, with 1 and not 4.
    const std::pair<uint32_t, size_t> cases[] = {{1, 1}, {2, 8}, {4, 16}, {8, 32}, {16, 32}};
    for (const auto& [processors, slots] : cases)
        EXPECT_EQ(GetClothScenePoolSize(processors), slots) << processors;
}

TEST_F(SkinnedClothTest, NewClothsGoToAnEmptyOrTheLeastLoadedClothScene) {
    // Two empty slots stand for the whole pool, so the third cloth has to share a scene.
    GetClothScenes().assign(2, nullptr);
    SkinnedCloth& first = MakeCloth();
    SkinnedCloth& second = MakeCloth();
    ASSERT_NE(first.GetKitCloth(), nullptr);
    ASSERT_NE(second.GetKitCloth(), nullptr);
    EXPECT_NE(&first.GetKitCloth()->getScene(), &second.GetKitCloth()->getScene());
    SkinnedCloth& third = MakeCloth();
    // Both scenes hold one cloth by now, and the earlier slot wins.
    EXPECT_EQ(&third.GetKitCloth()->getScene(), &first.GetKitCloth()->getScene()) << "the first on ties";
}

// The level's cloths are gone with it: their empty scenes go at the scene reset; one still holding a
// cloth that outlived the level stays.
TEST_F(SkinnedClothTest, TheSceneResetReleasesTheEmptyClothScenesAndKeepsOneInUse) {
    GetClothScenes().assign(2, nullptr);
    SkinnedCloth& kept = MakeCloth();
    SkinnedCloth& gone = MakeCloth();
    ASSERT_NE(kept.GetKitCloth(), nullptr);
    ASSERT_NE(gone.GetKitCloth(), nullptr);
    // Remembered before the reset, to show afterwards that the scene is the same one and was not
    // made anew.
    const Kit::Scene* keptScene = &kept.GetKitCloth()->getScene();
    // As when its object went with the level.
    gone.ReleaseKitCloth();
    PhysicsManager::ResetSceneIfEmpty();
    // The slots keep their positions: the released scene leaves a null entry and the list is not
    // closed up.
    EXPECT_EQ(GetClothScenes()[0], keptScene);
    EXPECT_EQ(GetClothScenes()[1], nullptr);
    EXPECT_EQ(&kept.GetKitCloth()->getScene(), keptScene);
}

} // namespace
} // namespace Orvex
