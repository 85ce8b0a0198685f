/*
 * Checks how a terrain's height samples turn into physics shapes, by dropping a body, casting rays
 * and reading the shape and sample words directly. The first fixture makes height data and
 * materials, sets a terrain collider on them and answers the height the heightmap itself gives, so
 * physics and heightmap can be compared. Assigning the data is the step that builds the shape, so
 * whatever shapes the result is set before it. The second fixture builds on the first and adds
 * tree prototypes whose capsules become colliders of their own. Heights are stored as 16-bit
 * steps, 32766 of them making the full terrain height.
 */
#include "Runtime/Terrain/TerrainCollider.h"

#include "Platform/PhysicsKit/KitDescriptors.h"
#include "Platform/PhysicsKit/KitShape.h"
#include "Runtime/Core/Math/Ray.h"
#include "Runtime/Dynamics/CapsuleCollider.h"
#include "Runtime/Dynamics/PhysicMaterial.h"
#include "Runtime/Dynamics/PhysicsManager.h"
#include "Runtime/Dynamics/RaycastHit.h"
#include "Runtime/Dynamics/Rigidbody.h"
#include "Runtime/Dynamics/Tests/PhysicsSceneTest.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/Transform.h"
#include "Runtime/Terrain/TerrainChangedFlags.h"
#include "Runtime/Terrain/TerrainData.h"
#include "Runtime/Terrain/Tests/TerrainTestSupport.h"

#include <gtest/gtest.h>

#include <limits>
#include <utility>
#include <vector>

namespace Orvex {
namespace {

constexpr float kTerrainHeight = 20;

class TerrainColliderTest : public PhysicsSceneTest {
protected:
    void SetUp() override {
        RegisterTerrainTestClasses();
        PhysicsSceneTest::SetUp();
    }
    // The scene objects go first, so the colliders are let go before the terrain data and
    // materials they refer to. The base class closes the scene last.
    void TearDown() override {
        m_Objects.clear();
        for (TerrainData* data : m_Data)
            DestroySingleObject(data);
        for (PhysicMaterial* material : m_Materials)
            DestroySingleObject(material);
        PhysicsSceneTest::TearDown();
    }

    // One level of patches at a spacing of 1 gives a terrain 32 units a side. The list holds
    // pointers, so the returned reference stays good when later calls make it grow.
    TerrainData& Data(const std::function<int16_t(int32_t, int32_t)>& height) {
        m_Data.push_back(&MakeTerrainData(1, Vector3f(1, kTerrainHeight, 1), height));
        return *m_Data.back();
    }
    // A terrain collider on an active object whose corner stands at the given position.
    TerrainCollider& Terrain(TerrainData& data, const Vector3f& corner) {
        DynamicsTestObject& object = Make("terrain", 0);
        object.GetTransform().SetPosition(corner);
        TerrainCollider& collider = object.Add<TerrainCollider>();
        object.Activate();
        // Assigned after the object is placed and active, so the shape is built in the scene at
        // the given corner.
        collider.SetTerrainData(PPtr<TerrainData>(data.GetInstanceID()));
        return collider;
    }
    // Each material lives until TearDown and keeps its index taken, which the loops that climb to
    // a wanted index count on.
    PhysicMaterial& Material() {
        auto* material = static_cast<PhysicMaterial*>(Object::AllocateNextInstanceID(
            ProduceObject<PhysicMaterial>(kMemBaseObject, kCreateObjectDefault)));
        material->OnLoaded(0);
        m_Materials.push_back(material);
        return *material;
    }
    // The world height the terrain answers at a world point.
    static float SampleHeight(TerrainData& data, const Vector3f& corner, float x, float z) {
        // The heightmap takes shares of its size, not units: x = 0 over a corner at -10 and a size
        // of 32 is 10 / 32 = 0.3125. Its answer is relative to the terrain, hence the corner's y
        // on top.
        const Vector3f size = data.GetHeightmap().GetSize();
        return corner.y + data.GetHeightmap().GetInterpolatedHeight((x - corner.x) / size.x, (z - corner.z) / size.z);
    }

    // Raw pointers that the fixture destroys in TearDown; a test that destroys one itself has to
    // take it out of the list first.
    std::vector<TerrainData*> m_Data;
    std::vector<PhysicMaterial*> m_Materials;
};

TEST_F(TerrainColliderTest, BodyComesToRestAtTheSampledHeight) {
    struct Case {
        const char* what;
        bool materialOne;
    };
    // The scene's own materials come first: 129 is the first index whose samples carry low bits
    // 1, the descriptor's hole material.
    PhysicMaterial* first = &Material();
    while (first->GetMaterialIndex() < 129)
        first = &Material();
    ASSERT_EQ(first->GetMaterialIndex(), 129);
    const Case cases[] = {{"no material", false}, {"material with low bits 1", true}};
    for (const Case& c : cases) {
        // Half of the full range: 16383 / 32766 x 20 = 10, and the corner's y of 1 makes 11.
        TerrainData& data = Data([](int32_t, int32_t) { return int16_t(16383); });
        if (c.materialOne)
            data.GetHeightmap().SetDefaultPhysicMaterial(PPtr<PhysicMaterial>(first->GetInstanceID()));
        // The terrain covers -10 to 22 along x and -12 to 20 along z, so the origin is well inside
        // it.
        const Vector3f corner(-10, 1, -12);
        TerrainCollider& terrain = Terrain(data, corner);
        ASSERT_NE(terrain.GetShape(), nullptr) << c.what;
        Rigidbody& body = FallingBox(15);
        Step(200);
        // The position is the box's centre; half its edge of 1 leads down to the face that rests
        // on the ground.
        const float bottom = body.GetGameObject()->GetTransformComponent()->GetPosition().y - 0.5f;
        EXPECT_NEAR(bottom, SampleHeight(data, corner, 0, 0), 1e-3f) << c.what;
        // The fixed figure also catches an error that the heightmap and the shape would share.
        EXPECT_NEAR(bottom, 11.0f, 1e-3f) << c.what;
        // Clears this case's terrain and box, so the next box meets only its own ground.
        m_Objects.clear();
    }
}

TEST_F(TerrainColliderTest, RaysMeetTheInterpolatedHeightOnEitherTriangle) {
    // A ramp along x with one raised sample: a transposed grid or the other diagonal misses.
    TerrainData& data = Data([](int32_t x, int32_t z) { return int16_t(x * 500 + (x == 6 && z == 9 ? 4000 : 0)); });
    const Vector3f corner(3, -2, 5);
    Terrain(data, corner);
    // The first two points lie in the cell whose far corner is the raised sample. Split from near
    // to far corner, both take a quarter of the 4000 steps, about 0.61 units; split the other way,
    // they take none. The third lies in the cell beyond, where the splits differ by a tenth. The
    // last two are on the plain ramp, one of them just inside a corner of the terrain.
    const float points[][2] = {{3 + 5.75f, 5 + 8.25f}, {3 + 5.25f, 5 + 8.75f}, {3 + 6.4f, 5 + 9.1f},
                               {3 + 20.5f, 5 + 2.5f},  {3 + 0.1f, 5 + 31.9f}};
    for (const auto& p : points) {
        RaycastHit hit;
        ASSERT_TRUE(m_Manager->Raycast(Ray{Vector3f(p[0], 100, p[1]), Vector3f(0, -1, 0)}, 500, hit, ~0u))
            << p[0] << ", " << p[1];
        EXPECT_NEAR(hit.point.y, SampleHeight(data, corner, p[0], p[1]), 1e-3f) << p[0] << ", " << p[1];
    }
}

TEST_F(TerrainColliderTest, OnlyWillBeDestroyedReleasesTheShape) {
    TerrainData& data = Data({});
    TerrainCollider& terrain = Terrain(data, Vector3f());
    // UpdateUsers reaches the collider through its game object, so the object has to be a user
    // before the flags are sent.
    data.AddUser(*terrain.GetGameObject());
    data.UpdateUsers(8);
    data.UpdateUsers(2);
    EXPECT_NE(terrain.GetShape(), nullptr);
    EXPECT_TRUE(data.GetHeightmap().IsColliderLinked(terrain));
    // Unlike 8 and 2 before it, this flag has to drop both the shape and the heightmap's link to
    // the collider.
    data.UpdateUsers(256);
    EXPECT_EQ(terrain.GetShape(), nullptr);
    EXPECT_FALSE(data.GetHeightmap().IsColliderLinked(terrain));
}

TEST_F(TerrainColliderTest, DestroyedTerrainDataTakesTheShapeAlongFirst) {
    TerrainData& data = Data({});
    TerrainCollider& terrain = Terrain(data, Vector3f());
    data.AddUser(*terrain.GetGameObject());
    ASSERT_NE(terrain.GetShape(), nullptr);
    // Taken out of the list first, or TearDown would destroy the same data a second time.
    std::erase(m_Data, &data);
    DestroySingleObject(&data);
    EXPECT_EQ(terrain.GetShape(), nullptr);
    terrain.Create(nullptr);
    EXPECT_EQ(terrain.GetShape(), nullptr) << "no data, no shape";
}

TEST_F(TerrainColliderTest, NewTerrainDataRebuildsAtOnceEvenWhenDisabled) {
    TerrainData& first = Data({});
    TerrainData& second = Data([](int32_t, int32_t) { return int16_t(100); });
    TerrainCollider& terrain = Terrain(first, Vector3f());
    const Kit::Shape* shape = terrain.GetShape();
    terrain.SetTerrainData(PPtr<TerrainData>(first.GetInstanceID()));
    EXPECT_EQ(terrain.GetShape(), shape) << "the same data again changes nothing";
    terrain.SetEnabled(false);
    ASSERT_EQ(terrain.GetShape(), nullptr);
    // Disabling dropped the shape, yet assigning other data builds one without enabling the
    // collider again, and the link moves from the first heightmap to the second.
    terrain.SetTerrainData(PPtr<TerrainData>(second.GetInstanceID()));
    ASSERT_NE(terrain.GetShape(), nullptr);
    EXPECT_FALSE(first.GetHeightmap().IsColliderLinked(terrain));
    EXPECT_TRUE(second.GetHeightmap().IsColliderLinked(terrain));
}

TEST_F(TerrainColliderTest, SamplesCarryTheMaterialsLowBitsAndTheShapeItsHighBits) {
    PhysicMaterial* fifth = nullptr;
    PhysicMaterial* last = nullptr;
    // Climbs to index 133 and picks up index 5 on the way. The two share their low seven bits, as
    // 133 = 128 + 5.
    while (last == nullptr || last->GetMaterialIndex() < 133) {
        last = &Material();
        if (last->GetMaterialIndex() == 5)
            fifth = last;
    }
    ASSERT_NE(fifth, nullptr);
    TerrainData& data = Data([](int32_t x, int32_t z) { return int16_t(x == 0 && z == 0 ? 1000 : 0); });
    Heightmap& heightmap = data.GetHeightmap();
    heightmap.SetDefaultPhysicMaterial(PPtr<PhysicMaterial>(fifth->GetInstanceID()));
    Kit::HeightFieldDesc desc;
    std::vector<uint32_t> samples;
    heightmap.BuildHeightFieldDesc(desc, samples);
    // The low half 0x03E8 is the height 1000; the bytes 0x05 and 0x85 above it both hold material
    // 5 in their low seven bits.
    EXPECT_EQ(samples[0], 0x058503E8u);

    heightmap.SetDefaultPhysicMaterial(PPtr<PhysicMaterial>(last->GetInstanceID()));
    TerrainCollider& terrain = Terrain(data, Vector3f());
    ASSERT_NE(terrain.GetShape(), nullptr);
    EXPECT_EQ(terrain.GetShape()->getHeightScale(), kTerrainHeight / 32766);
    // The samples have room only for the 5, so the full 133 comes back only if the shape supplies
    // the 128.
    EXPECT_EQ(terrain.GetShape()->getHeightFieldMaterial(0, 0), 133);
}

TEST_F(TerrainColliderTest, MovingTheTerrainMovesItsHeightField) {
    TerrainData& data = Data([](int32_t, int32_t) { return int16_t(0); });
    TerrainCollider& terrain = Terrain(data, Vector3f());
    terrain.GetGameObject()->GetTransformComponent()->SetPosition(Vector3f(100, 7, 100));
    RaycastHit hit;
    // No step runs between the move and the ray, so the new position has to count at once. The
    // terrain now covers 100 to 132 on both axes; the second ray goes down where it stood before.
    ASSERT_TRUE(m_Manager->Raycast(Ray{Vector3f(110, 50, 110), Vector3f(0, -1, 0)}, 100, hit, ~0u));
    EXPECT_NEAR(hit.point.y, 7.0f, 1e-4f);
    EXPECT_FALSE(m_Manager->Raycast(Ray{Vector3f(10, 50, 10), Vector3f(0, -1, 0)}, 100, hit, ~0u));
}

// A flat terrain 32 units a side at the origin, with one prototype whose prefab (never activated)
// carries a capsule of radius 0.5 and height 4 centred 2 above its foot, and a second prototype
// without one. The tree at (0.5, 0.25) of width scale 2 stands as a capsule of radius 1 whose caps'
// centres lie 2 apart, centred 2 x 1 above the ground at (16, 8): its top is at height 4.
class TerrainTreeColliderTest : public TerrainColliderTest {
protected:
    void SetUp() override {
        TerrainColliderTest::SetUp();
        DynamicsTestObject& prefab = Make("tree", 0);
        auto& capsule = prefab.Add<CapsuleCollider>();
        capsule.SetRadius(0.5f);
        capsule.SetHeight(4);
        capsule.SetCenter(Vector3f(0, 2, 0));
        DynamicsTestObject& bush = Make("bush", 0);
        m_Trees = &Data([](int32_t, int32_t) { return int16_t(0); });
        TreeDatabase& trees = m_Trees->GetTreeDatabase();
        trees.GetTreePrototypes().resize(2);
        trees.GetTreePrototypes()[0].prefab = PPtr<GameObject>(prefab.Get().GetInstanceID());
        trees.GetTreePrototypes()[1].prefab = PPtr<GameObject>(bush.Get().GetInstanceID());
        // Positions are shares of the 32 units: the trees stand at (16, 8) and (24, 8). They go
        // straight into the list, so their y stays the 0 given, which is the ground here.
        for (const auto& [x, index] : {std::pair{0.5f, 0}, std::pair{0.75f, 1}}) {
            TreeInstance tree;
            tree.position = Vector3f(x, 0, 0.25f);
            tree.widthScale = 2;
            tree.heightScale = 1;
            tree.index = index;
            trees.GetInstances().push_back(tree);
        }
    }
    void TearDown() override {
        // The query outlives the fixture, so it is reset to keep one test's answer from reaching
        // the next.
        SetTerrainWorldPlayingQuery(nullptr);
        TerrainColliderTest::TearDown();
    }
    static void Play(bool playing) {
        // The unary plus turns each lambda into a plain function pointer, which gives both arms
        // the same type.
        SetTerrainWorldPlayingQuery(playing ? +[] { return true; } : +[] { return false; });
    }
    // The height a ray straight down meets at (x, z), -infinity where it meets nothing.
    float HitHeight(float x, float z) {
        RaycastHit hit;
        if (!m_Manager->Raycast(Ray{Vector3f(x, 50, z), Vector3f(0, -1, 0)}, 100, hit, ~0u))
            return -std::numeric_limits<float>::infinity();
        return hit.point.y;
    }

    // Owned by m_Data, which destroys it in TearDown.
    TerrainData* m_Trees = nullptr;
};

TEST_F(TerrainTreeColliderTest, TreesOfACapsulePrefabStandOnlyWhileTheWorldPlaysAndTheyAreAsked) {
    struct Case {
        const char* what;
        bool playing;
        bool createTrees;
        float top;
    };
    const Case cases[] = {
        {"the world plays", true, true, 4.0f},
        {"the world does not play", false, true, 0.0f},
        {"no tree colliders asked", true, false, 0.0f},
    };
    for (const Case& c : cases) {
        Play(c.playing);
        DynamicsTestObject& object = Make("terrain", 0);
        TerrainCollider& collider = object.Add<TerrainCollider>();
        // Like the playing state, this has to be set before the terrain data is assigned, since
        // that is when the tree capsules are made.
        collider.SetCreateTreeColliders(c.createTrees);
        object.Activate();
        collider.SetTerrainData(PPtr<TerrainData>(m_Trees->GetInstanceID()));
        EXPECT_NEAR(HitHeight(16, 8), c.top, 1e-3f) << c.what;
        EXPECT_NEAR(HitHeight(24, 8), 0.0f, 1e-3f) << c.what << ": the prototype without a capsule";
        // Without this the first case's capsule would still stand at (16, 8), and the later cases
        // would meet 4 instead of 0.
        collider.Cleanup();
    }
}

TEST_F(TerrainTreeColliderTest, TreeCapsulesStayWhereTheyWereMadeAndGoWithTheTerrainData) {
    Play(true);
    TerrainCollider& collider = Terrain(*m_Trees, Vector3f());
    collider.GetGameObject()->GetTransformComponent()->SetPosition(Vector3f(100, 0, 0));
    EXPECT_NEAR(HitHeight(16, 8), 4.0f, 1e-3f) << "the capsule stays behind";
    EXPECT_NEAR(HitHeight(116, 8), 0.0f, 1e-3f) << "the height field moved";
    collider.OnTerrainChangedMessage(kTerrainWillBeDestroyed);
    // The height field has moved to x = 100 and beyond, so the capsule was all a ray could meet
    // here; nothing at all shows that it is gone.
    EXPECT_EQ(HitHeight(16, 8), -std::numeric_limits<float>::infinity());
}

} // namespace
} // namespace Orvex
