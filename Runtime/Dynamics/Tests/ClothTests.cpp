/*
 * Runs interactive cloths in a real physics scene and checks their settings, stored form, buffers,
 * pausing, contact, attachment and tearing. MakeCloth loads a cloth from a test mesh and StepCloth
 * advances it; results are read from the cloth's draw and simulation buffers, from the kit's
 * cloth, or from the kit's record of calls. The log messages, the call record and the cloth random
 * generator are shared by all tests, so the fixture resets them around each one. Tests that
 * compare recorded calls clear and enable the record just before the action they measure.
 */
#include "Platform/PhysicsKit/KitCallRecord.h"
#include "Platform/PhysicsKit/KitCloth.h"
#include "Platform/PhysicsKit/KitScene.h"
#include "Runtime/Core/Utilities/GlobalCallbacks.h"
#include "Runtime/Core/Utilities/Log.h"
#include "Runtime/Dynamics/BoxCollider.h"
#include "Runtime/Dynamics/InteractiveCloth.h"
#include "Runtime/Dynamics/PhysicsModuleState.h"
#include "Runtime/Dynamics/SphereCollider.h"
#include "Runtime/Dynamics/Tests/MeshTestGeometry.h"
#include "Runtime/Dynamics/Tests/PhysicsSceneTest.h"
#include "Runtime/ObjectModel/Tests/StoredRecordBytes.h"
#include "Runtime/ObjectModel/Transform.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace Orvex {
namespace {

// Global because the log hook is a plain function pointer and cannot carry a fixture with it.
std::vector<std::string> g_Messages;

void KeepMessage(const char* message, const char*, LogType) {
    g_Messages.emplace_back(message);
}

class ClothTest : public PhysicsSceneTest {
protected:
    // The generator is shared by all cloths, so it is put back to its seed here; otherwise the
    // exact draws expected below would depend on which tests ran before.
    void SetUp() override {
        PhysicsSceneTest::SetUp();
        g_Messages.clear();
        SetLogEntryHook(&KeepMessage);
        Cloth::ResetRandom();
    }
    // The hook is removed before the base teardown, so messages logged while the scene goes down
    // are not collected. Tests turn the call record on but not off, so it is turned off here for
    // the next one.
    void TearDown() override {
        SetLogEntryHook(nullptr);
        Kit::CallRecord::SetEnabled(false);
        PhysicsSceneTest::TearDown();
    }

    // A cloth of the mesh on a new object at the height, loaded (enabled unless asked not to).
    InteractiveCloth& MakeCloth(TestMesh& mesh, float height, float tearFactor, bool enabled = true) {
        DynamicsTestObject& object = Make("cloth", height);
        auto& cloth = object.Add<InteractiveCloth>();
        cloth.SetMesh(PPtr<Mesh>(mesh->GetInstanceID()));
        // The third value is the density. The values are in place before activation, so the load
        // builds the kit cloth with them; the tear factor in particular decides the buffer sizes.
        cloth.SetStoredValues(0, tearFactor, 1);
        // As stored: the flag alone, before the load.
        if (!enabled)
            cloth.Behaviour::SetEnabled(false);
        // Loading happens here, so everything that must count as stored has to be set above this
        // line.
        object.Activate();
        return cloth;
    }
    // FixedUpdate comes before the step each time, since it hands the kit the acceleration that
    // the step then uses. It also draws from the shared random generator.
    void StepCloth(Cloth& cloth, int count) {
        for (int i = 0; i < count; ++i) {
            cloth.FixedUpdate();
            Step(1);
        }
    }
};

TEST_F(ClothTest, TheRandomGeneratorStartsFromItsSeedAfterEverySceneLoad) {
    // The state after each draw gives the value beside it: the low 23 bits of 3690984874 are
    // 8385962, and divided by 8388607 that is 0.99968.
    const uint32_t expected[] = {3690984874u, 2346916618u, 2899782266u};
    const float values[] = {0.99968f, 0.77426f, 0.68098f};
    for (int load = 0; load < 2; ++load) {
        XorshiftRandom& random = Cloth::GetRandom();
        EXPECT_EQ(random.w, 3690981084u);
        for (int i = 0; i < 3; ++i) {
            EXPECT_NEAR(random.GetFloat(), values[i], 1e-5f);
            EXPECT_EQ(random.w, expected[i]);
        }
        // The first round starts from the reset in SetUp and the second from this callback, so the
        // second round fails if a level load leaves the generator where it was.
        GetGlobalCallbacks().levelLoaded.Invoke();
    }
}

// Each attachment is stored as its two reference words and two bytes, with no padding between them.
TEST_F(ClothTest, AttachmentsAreStoredTenBytesEachAndReadBack) {
    DynamicsTestObject& object = Make("cloth", 0);
    auto& cloth = object.Add<InteractiveCloth>();
    DynamicArray<uint8_t> bare, attached;
    // The record without attachments is the baseline, so the size check does not depend on the
    // cloth's other stored fields.
    ASSERT_TRUE(WriteObjectRecord(cloth, bare));
    // The two flags are set the opposite way round in the two entries, so a swapped order on
    // reading would show. The ids need not name real colliders, as just the numbers are compared.
    cloth.GetAttachedColliders() = {{PPtr<Collider>(7), true, false}, {PPtr<Collider>(9), false, true}};
    ASSERT_TRUE(WriteObjectRecord(cloth, attached));
    EXPECT_EQ(attached.size(), bare.size() + 20);
    auto& copy = Make("copy", 0).Add<InteractiveCloth>();
    ASSERT_TRUE(ReadObjectRecord(copy, attached));
    ASSERT_EQ(copy.GetAttachedColliders().size(), 2u);
    EXPECT_EQ(copy.GetAttachedColliders()[1].m_Collider.GetInstanceID(), 9);
    EXPECT_TRUE(copy.GetAttachedColliders()[0].m_TwoWayInteraction);
    EXPECT_TRUE(copy.GetAttachedColliders()[1].m_Tearable);
}

// Three draws every fixed step, even with no random amplitude.
TEST_F(ClothTest, EachFixedStepAddsTheRandomAccelerationFromThreeDraws) {
    TestMesh mesh;
    mesh.MakeGrid(2, 1);
    InteractiveCloth& cloth = MakeCloth(mesh, 0, 0);
    cloth.SetExternalAcceleration(Vector3f(1, 2, 3));
    cloth.FixedUpdate();
    // With no random amplitude the kit gets exactly the external acceleration, hence the exact
    // comparisons.
    Kit::Vec3 acceleration = cloth.GetKitCloth()->getExternalAcceleration();
    EXPECT_EQ(acceleration.x, 1.0f);
    EXPECT_EQ(acceleration.y, 2.0f);
    EXPECT_EQ(acceleration.z, 3.0f);
    // This is the state after the third draw in the generator test above, so one fixed step used
    // three draws and loading the cloth used none.
    EXPECT_EQ(Cloth::GetRandom().w, 2899782266u);
    Cloth::ResetRandom();
    cloth.SetRandomAcceleration(Vector3f(10, 0, 0));
    cloth.FixedUpdate();
    acceleration = cloth.GetKitCloth()->getExternalAcceleration();
    // The first draw goes to x and is mapped from 0..1 to 1..-1: 1 - 2 * 0.99968 = -0.99936, times
    // 10, plus the external 1, gives about -8.99. The amplitude of y is 0, so y stays at 2.
    EXPECT_NEAR(acceleration.x, 1 + 10 * (1 - 2 * 0.99968f), 1e-3f);
    EXPECT_EQ(acceleration.y, 2.0f);
}

TEST_F(ClothTest, RefusedSettingsAreLoggedAndReplaced) {
    TestMesh mesh;
    mesh.MakeGrid(2, 1);
    InteractiveCloth& cloth = MakeCloth(mesh, 0, 0);
    // Member pointers let one loop drive every setter; stored is the value the getter must return
    // after the refusal.
    struct Case {
        void (Cloth::*set)(float);
        float (Cloth::*get)() const;
        float value, stored;
        const char* message;
    };
    // NaN fails every comparison, so a check written as value <= 0 would let it through; the NaN
    // cases hold the setters to refusing it. A value over the upper limit is replaced by that
    // limit, so 1.5 becomes 1.
    const Case cases[] = {
        {&Cloth::SetThickness, &Cloth::GetThickness, -1, 0, "value must be greater than 0"},
        {&Cloth::SetThickness, &Cloth::GetThickness, NAN, 0, "value must be greater than 0"},
        {&Cloth::SetStretchingStiffness, &Cloth::GetStretchingStiffness, 0, 0, "value must be greater than 0"},
        {&Cloth::SetStretchingStiffness, &Cloth::GetStretchingStiffness, 1.5f, 1,
         "value must be smaller than or equal to 1"},
        {&Cloth::SetBendingStiffness, &Cloth::GetBendingStiffness, NAN, 0, "value must be greater than or equal to 0"},
        {&Cloth::SetDamping, &Cloth::GetDamping, -0.5f, 0, "value must be greater than or equal to 0"},
    };
    for (const Case& c : cases) {
        g_Messages.clear();
        (cloth.*c.set)(c.value);
        EXPECT_EQ((cloth.*c.get)(), c.stored) << c.message;
        // Each refusal logs exactly one message; the list is cleared per case so that earlier ones
        // do not count.
        ASSERT_EQ(g_Messages.size(), 1u) << c.value;
        EXPECT_EQ(g_Messages[0], c.message);
    }
}

TEST_F(ClothTest, TheTearFactorSizesTheBuffersAndSetsTheKitsTearing) {
    TestMesh mesh;
    mesh.MakeGrid(4, 1);
    for (float tearFactor : {0.0f, 0.5f}) {
        InteractiveCloth& cloth = MakeCloth(mesh, 0, tearFactor);
        ASSERT_NE(cloth.GetKitCloth(), nullptr);
        // Tearing adds vertices and triangles while the cloth runs, so a tearable cloth gets
        // buffers of twice the size at once. A grid of 4 has 5 * 5 = 25 vertices and 4 * 4 * 2 * 3
        // = 96 indices, so they become 50 and 192. Parent indices exist for tearable cloths alone.
        const size_t factor = tearFactor > 0 ? 2 : 1;
        EXPECT_EQ(cloth.GetDrawPositions().size(), 25u * factor);
        EXPECT_EQ(cloth.GetDrawIndices().size(), 96u * factor);
        EXPECT_EQ(cloth.GetParentIndices().size(), tearFactor > 0 ? 50u : 0u);
        EXPECT_EQ((cloth.GetKitCloth()->getFlags() & Kit::kClothTearable) != 0, tearFactor > 0);
        EXPECT_FLOAT_EQ(cloth.GetKitCloth()->getTearFactor(), 1.5f);
    }
}

// The stored density is applied again at the next load; a refused one rebuilds the cloth with the
// replaced value, which the kit refuses in its turn.
TEST_F(ClothTest, AReappliedDensityOfMinusTwoRebuildsTheClothWithDensityZero) {
    TestMesh mesh;
    mesh.MakeGrid(2, 1);
    InteractiveCloth& cloth = MakeCloth(mesh, 0, 0);
    ASSERT_NE(cloth.GetKitCloth(), nullptr);
    // The cloth is already built with density 1; the new value takes effect at the OnLoaded below.
    cloth.SetStoredValues(0, 0, -2);
    // Recording starts after the first creation, so just the calls of the second load are counted.
    Kit::CallRecord::Clear();
    Kit::CallRecord::SetEnabled(true);
    g_Messages.clear();
    cloth.OnLoaded(0);
    EXPECT_EQ(cloth.GetDensity(), 0.0f);
    EXPECT_EQ(g_Messages.front(), "value must be greater than 0");
    // Refused, the load's own creation tries once more with the same settings.
    const std::vector<std::string> creations = Kit::CallRecord::GetCalls("createCloth");
    ASSERT_FALSE(creations.empty());
    // Searching backwards from position 0 can match only at the start of the text, so this is a
    // prefix test; the rest of the call's arguments are left open.
    for (const std::string& creation : creations)
        EXPECT_EQ(creation.rfind("createCloth(32, 0,", 0), 0u) << creation;
    EXPECT_EQ(cloth.GetKitCloth(), nullptr);
    EXPECT_EQ(Kit::CallRecord::GetCalls("releaseClothMesh").size(), creations.size() + 1)
        << "the old cloth's mesh and each refused one";
}

// A scene that holds only a cloth is not empty: the cloth component keeps using it.
TEST_F(ClothTest, ASceneHoldingOnlyAClothIsNotResetAfterALevelLoad) {
    TestMesh mesh;
    mesh.MakeGrid(2, 1);
    InteractiveCloth& cloth = MakeCloth(mesh, 0, 0);
    Kit::Scene* scene = GetDynamicsScene();
    // The scene has a cloth, and that must be enough to keep it: the component goes on using its
    // kit cloth after the reset call.
    ASSERT_EQ(scene->getNbCloths(), 1u);
    PhysicsManager::ResetSceneIfEmpty();
    EXPECT_EQ(GetDynamicsScene(), scene);
    // Moving after the call shows that the cloth is still simulated, not merely that the scene
    // pointer is unchanged.
    StepCloth(cloth, 2);
    EXPECT_LT(cloth.GetDrawPositions()[0].y, 0.0f);
}

// More welded vertices than 16-bit indices can reach once doubled for tearing.
TEST_F(ClothTest, AClothTooLargeForItsIndicesIsRefused) {
    TestMesh mesh;
    // 182 * 182 = 33124 vertices fit 16-bit indices, but twice that is 66248, past the 65536 they
    // can address. A grid of 180 would still fit, with 2 * 32761 = 65522.
    mesh.MakeGrid(181, 10);
    InteractiveCloth& cloth = MakeCloth(mesh, 0, 0.5f);
    EXPECT_EQ(cloth.GetKitCloth(), nullptr);
    EXPECT_EQ(g_Messages, std::vector<std::string>{"Cloth mesh has too many vertices to simulate"});
}

TEST_F(ClothTest, PausingCountsDisabledStatesAndWakesTheClothWhenTheyEnd) {
    TestMesh mesh;
    mesh.MakeGrid(2, 1);
    InteractiveCloth& loadedEnabled = MakeCloth(mesh, 0, 0);
    // The second call changes nothing, so the count stays at 1; if repeated calls added up, one
    // SetEnabled(true) could not wake the cloth.
    loadedEnabled.SetEnabled(false);
    loadedEnabled.SetEnabled(false);
    EXPECT_EQ(loadedEnabled.GetPauseCount(), 1);
    EXPECT_TRUE(loadedEnabled.GetKitCloth()->isSleeping());
    EXPECT_NE(loadedEnabled.GetKitCloth()->getFlags() & Kit::kClothStatic, 0u);
    loadedEnabled.SetEnabled(true);
    EXPECT_EQ(loadedEnabled.GetPauseCount(), 0);
    EXPECT_FALSE(loadedEnabled.GetKitCloth()->isSleeping());

    // A cloth stored disabled still gets its kit cloth at load, but asleep, so enabling it has
    // only to wake it.
    InteractiveCloth& storedDisabled = MakeCloth(mesh, 2, 0, false);
    ASSERT_NE(storedDisabled.GetKitCloth(), nullptr);
    EXPECT_TRUE(storedDisabled.GetKitCloth()->isSleeping());
    storedDisabled.SetEnabled(true);
    // The count must come back to exactly 0 here too, although the cloth was disabled before it
    // was loaded and not by a later call.
    EXPECT_EQ(storedDisabled.GetPauseCount(), 0);
    // Ten steps of 0.02 seconds let it fall about 0.2 from height 2, enough to pass 1.9.
    StepCloth(storedDisabled, 10);
    EXPECT_LT(storedDisabled.GetDrawPositions()[0].y, 1.9f) << "a cloth stored disabled simulates once enabled";
}

TEST_F(ClothTest, AClothDrapesOverAColliderInTheMainScene) {
    DynamicsTestObject& table = Make("table", 0);
    table.Add<BoxCollider>().SetSize(Vector3f(1, 1, 1));
    table.Activate();
    TestMesh mesh;
    mesh.MakeGrid(12, 2.4f);
    InteractiveCloth& cloth = MakeCloth(mesh, 1, 0);
    StepCloth(cloth, 150);
    const DynamicArray<Vector3f>& positions = cloth.GetDrawPositions();
    // The grid has 13 vertices per row, so this is row 6, column 6. The box's top is at 0.5, and
    // the tolerance accepts 0.45 to 0.95, which rules out a cloth that fell through.
    EXPECT_NEAR(positions[6 * 13 + 6].y, 0.7f, 0.25f) << "the middle rests on the box";
    EXPECT_LT(positions[0].y, 0.3f) << "the corners hang";
}

// A static collider off the origin is a child of the static actor's compound, whose child pairs
// the back end filters apart from the cloth's own.
TEST_F(ClothTest, AClothDrapesOverAStaticColliderAwayFromTheOrigin) {
    DynamicsTestObject& ball = Make("ball", 1);
    ball.Add<SphereCollider>().SetRadius(0.5f);
    ball.Activate();
    TestMesh mesh;
    mesh.MakeGrid(10, 2);
    InteractiveCloth& cloth = MakeCloth(mesh, 2, 0);
    StepCloth(cloth, 150);
    // The sphere's top is at 1 + 0.5 = 1.5; with 11 vertices per row, row 5, column 5 is the
    // middle vertex.
    EXPECT_NEAR(cloth.GetDrawPositions()[5 * 11 + 5].y, 1.5f, 0.25f) << "the middle rests on the sphere";
}

TEST_F(ClothTest, AnAttachmentToADisabledColliderIsSkipped) {
    DynamicsTestObject& posts = Make("posts", 0);
    auto& on = posts.Add<BoxCollider>();
    posts.Activate();
    DynamicsTestObject& other = Make("other", 0);
    auto& off = other.Add<BoxCollider>();
    // Disabled before its object is activated, so this collider is already off when the cloth
    // loads.
    off.SetEnabled(false);
    other.Activate();
    TestMesh mesh;
    mesh.MakeGrid(4, 1);
    DynamicsTestObject& object = Make("cloth", 0);
    auto& cloth = object.Add<InteractiveCloth>();
    cloth.SetMesh(PPtr<Mesh>(mesh->GetInstanceID()));
    // The disabled collider comes first, so the cloth has to pass over it and go on to the next,
    // not stop there.
    cloth.GetAttachedColliders() = {{PPtr<Collider>(off.GetInstanceID()), false, false},
                                    {PPtr<Collider>(on.GetInstanceID()), true, true}};
    Kit::CallRecord::Clear();
    Kit::CallRecord::SetEnabled(true);
    object.Activate();
    // The single call belongs to the second attachment, whose two flags are both set.
    EXPECT_EQ(Kit::CallRecord::GetCalls("attachToShape"), std::vector<std::string>{"attachToShape(3)"});
}

// A grid whose first corner has a second vertex with its own uv: one render copy beside the welded
// vertices. Held along one edge and pulled hard, it tears.
TEST_F(ClothTest, TrianglesAddedByTearingAddressTheRenderCopiesOfTornVertices) {
    DynamicsTestObject& holder = Make("holder", 0);
    auto& box = holder.Add<BoxCollider>();
    // The box is wider than the cloth and lies along its z = -0.5 edge, so that whole row can be
    // held.
    box.SetSize(Vector3f(2, 0.2f, 0.2f));
    holder.GetTransform().SetPosition(Vector3f(0, 0, -0.5f));
    holder.Activate();
    std::vector<Vector3f> vertices;
    std::vector<uint16_t> indices;
    for (int z = 0; z <= 6; ++z)
        for (int x = 0; x <= 6; ++x)
            vertices.emplace_back(-0.5f + float(x) / 6, 0.0f, -0.5f + float(z) / 6);
    for (int z = 0; z < 6; ++z)
        for (int x = 0; x < 6; ++x) {
            // Corners count along x in rows of 7, and the next row is 7 further on: the first cell
            // gives the triangles 0, 7, 1 and 1, 7, 8.
            const auto corner = uint16_t(z * 7 + x);
            indices.insert(indices.end(), {corner, uint16_t(corner + 7), uint16_t(corner + 1), uint16_t(corner + 1),
                                           uint16_t(corner + 7), uint16_t(corner + 8)});
        }
    // The copy gets index 49, after the 7 * 7 grid vertices 0 to 48. It takes the place of corner
    // 0 in the first triangle, the only one that used it.
    vertices.push_back(vertices[0]);
    indices[0] = 49;
    TestMesh mesh;
    mesh.Set(vertices, indices);
    std::vector<Vector2f> uvs(vertices.size());
    // The copy differs from corner 0 in its uv alone, which is what keeps it as a separate vertex
    // for drawing while the simulation welds the two.
    uvs.back().x = 1;
    mesh->SetUv(0, uvs.data(), uvs.size());
    // The small tear factor makes the cloth tearable, and the strong downward pull below then
    // splits it within the 40 steps.
    InteractiveCloth& cloth = MakeCloth(mesh, 0, 0.05f);
    ASSERT_NE(cloth.GetKitCloth(), nullptr);
    ASSERT_FALSE(cloth.GetWeldRemap().empty());
    cloth.AttachToCollider(&box, false, false);
    cloth.SetExternalAcceleration(Vector3f(0, -400, 0));
    // Taken before stepping, because triangles added by tearing are appended after the original
    // ones; these counts mark where the new ones begin.
    const uint32_t renderIndices = cloth.GetRenderIndexCount(), simIndices = cloth.GetSimIndexCount();
    StepCloth(cloth, 40);
    // Brings the draw buffers up to the last step before they are compared with the simulated
    // positions.
    cloth.UpdateRenderBuffers();
    // The 50 mesh vertices weld to 49, so more than 49 means that vertices were split.
    ASSERT_GT(cloth.GetSimVertexCount(), 49u) << "it tore";
    EXPECT_TRUE(cloth.IsTorn());
    cloth.SetPressure(0.5f);
    EXPECT_EQ(cloth.GetKitCloth()->getFlags() & Kit::kClothPressure, 0u) << "pressure stays off once torn";
    ASSERT_GT(cloth.GetRenderIndexCount(), renderIndices);
    for (uint32_t i = renderIndices; i < cloth.GetRenderIndexCount(); ++i) {
        const Vector3f drawn = cloth.GetDrawPositions()[cloth.GetDrawIndices()[i]];
        // Both lists gain their triangles in the same order, so the entry n places past the old
        // render count pairs with the one n places past the old simulation count. The positions
        // must match exactly, so a wrong render copy shows as a nonzero distance.
        const Vector3f simulated = cloth.GetSimPositions()[cloth.GetSimIndices()[simIndices + (i - renderIndices)]];
        ASSERT_EQ(Magnitude(drawn - simulated), 0.0f) << i;
    }
}

} // namespace
} // namespace Orvex
