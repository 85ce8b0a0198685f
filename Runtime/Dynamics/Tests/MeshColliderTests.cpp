/*
 * Checks how a mesh collider turns a mesh into a kit shape, and which kit mesh that shape uses. An
 * unscaled collider takes the kit mesh held by the mesh itself, while a scaled one, or one made
 * after the geometry changed, cooks a private copy. Typically a test builds a TestMesh, attaches
 * it through Collide, then looks at the shape, at the recorded cook calls or at the number of kit
 * meshes alive in the SDK. Others cover where the mesh comes from, loading in two steps, and
 * cooking through the physics interface.
 */
#include "Runtime/Dynamics/MeshCollider.h"

#include "Platform/PhysicsKit/KitActor.h"
#include "Platform/PhysicsKit/KitCallRecord.h"
#include "Platform/PhysicsKit/KitConvexMesh.h"
#include "Platform/PhysicsKit/KitSdk.h"
#include "Platform/PhysicsKit/KitShape.h"
#include "Platform/PhysicsKit/KitTriangleMesh.h"
#include "Runtime/Core/Math/Ray.h"
#include "Runtime/Core/Utilities/IPhysics.h"
#include "Runtime/Core/Utilities/ModuleInterfaceRegistry.h"
#include "Runtime/Core/Utilities/ModuleInterfaces.h"
#include "Runtime/ObjectModel/LocalBoundsServices.h"
#include "Runtime/Dynamics/PhysicsModuleState.h"
#include "Runtime/Dynamics/RaycastHit.h"
#include "Runtime/Dynamics/Rigidbody.h"
#include "Runtime/Dynamics/Tests/MeshTestGeometry.h"
#include "Runtime/Dynamics/Tests/PhysicsSceneTest.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/Transform.h"
#include "Runtime/Testing/ConsoleCapture.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace Orvex {
namespace {

using Kit::CallRecord;

// Mesh filters live above physics: while one of these lives, the one game object has a filter
// showing the given mesh.
class StandInMeshFilter : public LocalBoundsServices {
public:
    StandInMeshFilter(const GameObject& holder, const Mesh* mesh)
        : m_Holder(&holder), m_Mesh(mesh != nullptr ? mesh->GetInstanceID() : 0) {
        InstallModuleInterface<LocalBoundsServices>(this);
    }
    // Null is installed, not whatever was there before, so when two of these overlap the first one
    // destroyed leaves no filter service at all.
    ~StandInMeshFilter() override { InstallModuleInterface<LocalBoundsServices>(nullptr); }

    bool GetMeshFilterSharedMesh(const GameObject& gameObject, PPtr<Mesh>& mesh) override {
        if (&gameObject != m_Holder)
            return false;
        mesh = m_Mesh;
        return true;
    }

private:
    const GameObject* m_Holder;
    PPtr<Mesh> m_Mesh;
};

class MeshColliderTest : public PhysicsSceneTest {
protected:
    void TearDown() override {
        CallRecord::SetEnabled(false);
        PhysicsSceneTest::TearDown();
    }

    // A mesh collider on an active object, with its shape when it could make one.
    static MeshCollider& Collide(DynamicsTestObject& object, Mesh& mesh, bool convex = false) {
        MeshCollider& collider = object.Add<MeshCollider>();
        // The order matters: convexity is fixed and the object activated before the mesh is
        // assigned, so SetSharedMesh makes the shape in one go and cooks the requested kind.
        collider.SetConvexForLoading(convex);
        object.Activate();
        collider.SetSharedMesh(PPtr<Mesh>(mesh.GetInstanceID()));
        return collider;
    }

    static void StartRecording() {
        CallRecord::Clear();
        CallRecord::SetEnabled(true);
    }
    // Triangle cooks come first and convex cooks after them, whatever order they were made in;
    // expected lists must follow that grouping.
    static std::vector<std::string> Cooks() {
        std::vector<std::string> cooks = CallRecord::GetCalls("cookTriangleMesh");
        for (std::string& convex : CallRecord::GetCalls("cookConvexMesh"))
            cooks.push_back(convex);
        return cooks;
    }
};

TEST_F(MeshColliderTest, SharesTheMeshsKitMeshOnlyUnscaled) {
    TestMesh mesh;
    mesh.MakeGrid(2, 10);
    DynamicsTestObject& plain = Make("plain", 0);
    const MeshCollider& shared = Collide(plain, mesh.Get());
    ASSERT_NE(shared.GetShape(), nullptr);
    EXPECT_TRUE(shared.UsesSharedKitMesh());
    EXPECT_EQ(shared.GetShape()->getTriangleMesh(), mesh->GetSharedTriangleCollisionMesh());

    DynamicsTestObject& scaled = Make("scaled", 0);
    scaled.GetTransform().SetLocalScale(Vector3f(2, 2, 2));
    const MeshCollider& own = Collide(scaled, mesh.Get());
    ASSERT_NE(own.GetShape(), nullptr);
    EXPECT_FALSE(own.UsesSharedKitMesh());
    const Kit::TriangleMesh& cooked = *own.GetShape()->getTriangleMesh();
    EXPECT_NE(&cooked, mesh->GetSharedTriangleCollisionMesh());
    // The grid reaches from -5 to 5, and the scale of 2 is baked into the cooked vertices, giving
    // -10 to 10.
    EXPECT_FLOAT_EQ(cooked.getBounds().max.x, 10.0f);
    EXPECT_FLOAT_EQ(cooked.getBounds().min.z, -10.0f);
}

TEST_F(MeshColliderTest, MirroredScaleFlipsTrianglesButNotHulls) {
    TestMesh mesh;
    mesh.MakeCube(0.5f);
    StartRecording();
    DynamicsTestObject& triangles = Make("triangles", 0);
    triangles.GetTransform().SetLocalScale(Vector3f(-1, 1, 1));
    Collide(triangles, mesh.Get());
    DynamicsTestObject& hull = Make("hull", 3);
    hull.GetTransform().SetLocalScale(Vector3f(-1, 1, 1));
    Collide(hull, mesh.Get(), true);
    // The leading numbers are the cube's 8 vertices and 12 triangles. The fifth argument of the
    // triangle cook is 3 here and 2 for the unmirrored meshes in the other tests, which is where
    // the flip shows.
    EXPECT_EQ(Cooks(), (std::vector<std::string>{"cookTriangleMesh(8, 12, 12, 6, 3, 0.001)",
                                                 "cookConvexMesh(8, 12, 4)"}));
}

TEST_F(MeshColliderTest, ALoneTriangleIsCookedTwice) {
    TestMesh mesh;
    mesh.Set({{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}, {0, 1, 2});
    StartRecording();
    DynamicsTestObject& object = Make("one", 0);
    EXPECT_NE(Collide(object, mesh.Get()).GetShape(), nullptr);
    // There is one cook call, but it is given 2 triangles for the 3 indices set: the lone triangle
    // is entered twice.
    EXPECT_EQ(Cooks(), (std::vector<std::string>{"cookTriangleMesh(3, 2, 12, 6, 2, 0.001)"}));
}

TEST_F(MeshColliderTest, MeshesThatCannotBeExtractedGiveNoShape) {
    struct Case {
        TopologyKind topology;
        bool readable;
        const char* report;
    };
    const Case cases[] = {
        {kPrimitiveLines, true, "Failed to extract collision data: non-triangle mesh."},
        {kPrimitivePoints, true, "Failed to extract collision data: non-triangle mesh."},
        {kPrimitiveTriangles, false,
         "CollisionMeshData couldn't be created because the mesh has been marked as non-accessible"},
    };
    for (const Case& c : cases) {
        TestMesh mesh;
        mesh.Set({{0, 0, 0}, {1, 0, 0}, {0, 0, 1}, {1, 0, 1}}, {0, 1, 2, 2, 1, 3}, c.topology);
        mesh->SetIsReadable(c.readable);
        DynamicsTestObject& object = Make("broken", 0);
        // With a scale the collider cannot take the mesh's shared kit mesh and has to extract the
        // geometry for a cook of its own.
        object.GetTransform().SetLocalScale(Vector3f(2, 2, 2));
        ConsoleCapture console;
        EXPECT_EQ(Collide(object, mesh.Get()).GetShape(), nullptr) << c.report;
        EXPECT_NE(console.GetText().find(c.report), std::string::npos) << console.GetText();
    }
}

TEST_F(MeshColliderTest, AStripIsCookedAsAListWithoutItsDegenerateTriangles) {
    TestMesh mesh;
    // Eight strip indices make six overlapping triples: 0-1-2, 1-2-3, 2-3-3, 3-3-4, 3-4-4 and
    // 4-4-3. Two survive, which is the 2 in the expected call; vertex 4, left without a triangle,
    // still counts in the 5.
    mesh.Set({{0, 0, 0}, {0, 0, 1}, {1, 0, 0}, {1, 0, 1}, {2, 0, 0}}, {0, 1, 2, 3, 3, 4, 4, 3},
             kPrimitiveTriangleStrip);
    StartRecording();
    DynamicsTestObject& object = Make("strip", 0);
    EXPECT_NE(Collide(object, mesh.Get()).GetShape(), nullptr);
    // 0-1-2 and 2-1-3 (turned); the rest repeat a corner. The unused vertex stays.
    EXPECT_EQ(Cooks(), (std::vector<std::string>{"cookTriangleMesh(5, 2, 12, 6, 2, 0.001)"}));
}

TEST_F(MeshColliderTest, SettingTheSameMeshAgainDoesNothingAndADisabledColliderStillGetsItsShape) {
    TestMesh mesh;
    mesh.MakeGrid(1, 4);
    DynamicsTestObject& object = Make("disabled", 0);
    MeshCollider& collider = object.Add<MeshCollider>();
    collider.SetEnabled(false);
    object.Activate();
    collider.SetSharedMesh(PPtr<Mesh>(mesh->GetInstanceID()));
    const Kit::Shape* shape = collider.GetShape();
    ASSERT_NE(shape, nullptr);
    StartRecording();
    collider.SetSharedMesh(PPtr<Mesh>(mesh->GetInstanceID()));
    EXPECT_EQ(collider.GetShape(), shape);
    // An equal pointer alone could be a new shape at a reused address; the empty call record shows
    // that nothing was made again.
    EXPECT_TRUE(CallRecord::GetCalls().empty());
}

TEST_F(MeshColliderTest, AddedBesideAMeshFilterItCollidesWithTheFiltersMesh) {
    TestMesh mesh;
    mesh.MakeCube(0.5f);
    DynamicsTestObject& shown = Make("shown", 0);
    shown.Activate();
    StandInMeshFilter filter(shown.Get(), &mesh.Get());
    StartRecording();
    // Nothing assigns the mesh here: adding the component is enough to take the filter's mesh, and
    // since the object is already active the shape is made at once.
    const MeshCollider& collider = shown.Add<MeshCollider>();
    EXPECT_EQ(collider.GetSharedMesh().GetInstanceID(), mesh->GetInstanceID());
    ASSERT_NE(collider.GetShape(), nullptr);
    EXPECT_TRUE(collider.UsesSharedKitMesh());
    EXPECT_EQ(collider.GetShape()->getTriangleMesh(), mesh->GetSharedTriangleCollisionMesh());
    EXPECT_EQ(Cooks(), (std::vector<std::string>{"cookTriangleMesh(8, 12, 12, 6, 2, 0.001)"}));

    DynamicsTestObject& hidden = Make("hidden", 0);
    StandInMeshFilter hiddenFilter(hidden.Get(), &mesh.Get());
    const MeshCollider& waiting = hidden.Add<MeshCollider>();
    EXPECT_EQ(waiting.GetSharedMesh().GetInstanceID(), mesh->GetInstanceID());
    EXPECT_EQ(waiting.GetShape(), nullptr) << "an inactive object makes its shape when activated";
}

TEST_F(MeshColliderTest, ResetKeepsTheMeshItHasAndFindsNoneWithoutAFilter) {
    TestMesh own;
    own.MakeCube(0.5f);
    TestMesh shown;
    shown.MakeGrid(1, 4);
    DynamicsTestObject& object = Make("hull", 0);
    MeshCollider& collider = Collide(object, own.Get(), true);
    collider.SetSmoothSphereCollisionsForLoading(true);
    // The filter shows a different mesh from the collider's own, so a Reset that took the filter's
    // mesh would show up in the ID below.
    StandInMeshFilter filter(object.Get(), &shown.Get());
    collider.Reset();
    EXPECT_EQ(collider.GetSharedMesh().GetInstanceID(), own->GetInstanceID());
    EXPECT_FALSE(collider.GetConvex());
    EXPECT_FALSE(collider.GetSmoothSphereCollisions());

    DynamicsTestObject& bare = Make("bare", 0);
    bare.Activate();
    const MeshCollider& unfiltered = bare.Add<MeshCollider>();
    EXPECT_EQ(unfiltered.GetSharedMesh().GetInstanceID(), 0);
    EXPECT_EQ(unfiltered.GetShape(), nullptr);
}

TEST_F(MeshColliderTest, DestroyingTheMeshReleasesTheShape) {
    // The holder is on the heap so that the mesh can be destroyed while the collider lives on. The
    // collider is unscaled, so its shape uses the mesh's own kit mesh and must go with it.
    auto mesh = std::make_unique<TestMesh>();
    (*mesh)->SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 0, 1}, {1, 0, 1}});
    (*mesh)->SetIndices(0, {0, 1, 2, 2, 1, 3}, kPrimitiveTriangles);
    DynamicsTestObject& object = Make("user", 0);
    const MeshCollider& collider = Collide(object, mesh->Get());
    ASSERT_NE(collider.GetShape(), nullptr);
    mesh.reset();
    EXPECT_EQ(collider.GetShape(), nullptr);
}

TEST_F(MeshColliderTest, ReparentingUnderAnotherBodyMakesTheShapeAgainWithoutCooking) {
    TestMesh mesh;
    mesh.MakeCube(0.5f);
    DynamicsTestObject& first = Make("first", 5);
    first.Add<Rigidbody>();
    DynamicsTestObject& second = Make("second", 8);
    Rigidbody& secondBody = second.Add<Rigidbody>();
    first.Activate();
    second.Activate();
    DynamicsTestObject& part = Make("part", 5);
    part.GetTransform().SetParent(&first.GetTransform());
    // The scale forces a private cooked mesh. Both bodies are unscaled, so the part's world scale
    // stays 2 after the move and the cooked hull still fits.
    part.GetTransform().SetLocalScale(Vector3f(2, 2, 2));
    const MeshCollider& collider = Collide(part, mesh.Get(), true);
    ASSERT_NE(collider.GetShape(), nullptr);
    const Kit::ConvexMesh* cooked = collider.GetShape()->getConvexMesh();
    StartRecording();
    part.GetTransform().SetParent(&second.GetTransform());
    ASSERT_NE(collider.GetShape(), nullptr);
    EXPECT_EQ(&collider.GetShape()->getActor(), secondBody.GetActor());
    EXPECT_EQ(collider.GetShape()->getConvexMesh(), cooked);
    EXPECT_TRUE(Cooks().empty());
}

TEST_F(MeshColliderTest, APrivateKitMeshNoShapeTookIsReleased) {
    TestMesh mesh;
    mesh.MakeGrid(1, 4);
    DynamicsTestObject& body = Make("body", 0);
    body.Add<Rigidbody>();
    body.Activate();
    DynamicsTestObject& part = Make("part", 0);
    part.GetTransform().SetParent(&body.GetTransform());
    part.GetTransform().SetLocalScale(Vector3f(2, 2, 2));
    // The vertices and the scale can be cooked; the NaN position spoils the pose of the shape
    // instead. The private kit mesh then has no shape holding it, and the collider must release it
    // for the count to be 0.
    part.GetTransform().SetLocalPosition(Vector3f(std::numeric_limits<float>::quiet_NaN(), 0, 0));
    ConsoleCapture console;
    EXPECT_EQ(Collide(part, mesh.Get()).GetShape(), nullptr);
    EXPECT_EQ(GetPhysicsSDK()->getNbTriangleMeshes(), 0u);
}

// The floor lies away from the origin, so its static actor holds the mesh as a placed child: the
// touch and the hit name a triangle, and the kit finds the shape it belongs to.
TEST_F(MeshColliderTest, AHullBodyRestsOnATriangleFloorWhoseTouchAndRayHitsCarryTheTriangle) {
    TestMesh floorMesh;
    floorMesh.MakeGrid(10, 10);
    DynamicsTestObject& floor = Make("floor", 0);
    floor.GetTransform().SetPosition(Vector3f(20, 0, 0));
    const MeshCollider& ground = Collide(floor, floorMesh.Get());
    TestMesh hullMesh;
    hullMesh.MakeCube(0.5f);
    DynamicsTestObject& box = Make("box", 3);
    box.GetTransform().SetPosition(Vector3f(20, 3, 0));
    box.AddRecorder();
    HeardMessages().clear();
    Rigidbody& body = box.Add<Rigidbody>();
    Collide(box, hullMesh.Get(), true);
    body.OnLoaded(0);
    Step(150);
    EXPECT_NEAR(box.GetTransform().GetPosition().y, 0.5f, 0.06f);
    EXPECT_TRUE(body.IsSleeping() || body.GetVelocity().y > -0.05f);
    ASSERT_FALSE(HeardMessages().empty());
    EXPECT_EQ(HeardMessages()[0].receiver, "box");
    EXPECT_EQ(HeardMessages()[0].message, "OnCollisionEnter");

    RaycastHit hit;
    // Local (-3.75, -2.5): cell 21 of the 10 x 10 grid, a quarter along x and half along z, in its
    // first triangle (corner, corner + row, corner + 1).
    ASSERT_TRUE(
        m_Manager->Raycast(Ray(Vector3f(16.25f, 10, -2.5f), Vector3f(0, -1, 0)), 100, hit, 0xFFFFFFFF));
    EXPECT_EQ(hit.collider, &ground);
    // The grid starts at -5 with cells of size 1, so the hit lies in column 1 and row 2: cell 2 *
    // 10 + 1 = 21. Each cell adds two triangles, which makes its first one number 42.
    EXPECT_EQ(hit.faceID, 42u);
    // u and v are the weights of the triangle's second and third corners: half a cell towards
    // corner + row and a quarter towards corner + 1. Their sum of 0.75 stays below 1, inside the
    // first triangle.
    EXPECT_NEAR(hit.u, 0.5f, 1e-4f);
    EXPECT_NEAR(hit.v, 0.25f, 1e-4f);
    EXPECT_NEAR(hit.distance, 10.0f, 1e-3f);
}

TEST_F(MeshColliderTest, UsageFlagsCookBothKindsOnTheLoadingStepAndFinishThemOnTheMainThread) {
    TestMesh mesh;
    mesh.MakeCube(1);
    mesh->SetMeshUsageFlags(6);
    mesh->OnLoadedThreaded();
    MeshCollisionData& data = mesh->GetCollisionData();
    EXPECT_TRUE(data.HasPendingStreams());
    EXPECT_TRUE(data.HasConvex() && data.HasTriangle());
    // The threaded step leaves cooked streams behind; the kit meshes are created by OnLoaded
    // below, so the SDK counts must still be 0.
    EXPECT_EQ(GetPhysicsSDK()->getNbConvexMeshes() + GetPhysicsSDK()->getNbTriangleMeshes(), 0u);
    mesh->OnLoaded(3);
    EXPECT_FALSE(data.HasPendingStreams());
    EXPECT_EQ(GetPhysicsSDK()->getNbConvexMeshes(), 1u);
    EXPECT_EQ(GetPhysicsSDK()->getNbTriangleMeshes(), 1u);
    EXPECT_FALSE(data.IsDirty());
}

// A collider on a level object may wake before the mesh's main-thread step; it gets the finished
// mesh, never the cooked stream.
TEST_F(MeshColliderTest, AColliderAskingBeforeTheMeshIsFinishedGetsTheFinishedMesh) {
    TestMesh mesh;
    mesh.MakeGrid(2, 4);
    mesh->SetMeshUsageFlags(4);
    mesh->OnLoadedThreaded();
    DynamicsTestObject& object = Make("early", 0);
    const MeshCollider& collider = Collide(object, mesh.Get());
    ASSERT_NE(collider.GetShape(), nullptr);
    EXPECT_FALSE(mesh->GetCollisionData().HasPendingStreams());
    EXPECT_EQ(collider.GetShape()->getTriangleMesh()->getNbTriangles(), 8u);
    // The collider's request already turned the stream into a kit mesh, so the later main-thread
    // step must not create a second one.
    mesh->OnLoaded(3);
    EXPECT_EQ(GetPhysicsSDK()->getNbTriangleMeshes(), 1u);
}

TEST_F(MeshColliderTest, ChangedGeometryMakesCollidersCookTheirOwn) {
    TestMesh mesh;
    mesh.MakeGrid(1, 4);
    DynamicsTestObject& first = Make("first", 0);
    Collide(first, mesh.Get());
    void* shared = mesh->GetSharedTriangleCollisionMesh();
    mesh->SetIndices(0, {0, 2, 1}, kPrimitiveTriangles);
    EXPECT_TRUE(mesh->HasGeometryChangedSinceCollisionMesh());
    // The first collider's shape still uses the old kit mesh, so the mesh keeps it; the change
    // flag is what steers new colliders to a private cook.
    EXPECT_EQ(mesh->GetSharedTriangleCollisionMesh(), shared);
    DynamicsTestObject& second = Make("second", 0);
    EXPECT_FALSE(Collide(second, mesh.Get()).UsesSharedKitMesh());

    TestMesh untouched;
    untouched.MakeGrid(1, 4);
    std::vector<Vector3f> same(untouched->GetVertexCount());
    untouched->GetVertices(same.data());
    untouched->SetVertices(same);
    EXPECT_FALSE(untouched->HasGeometryChangedSinceCollisionMesh());
}

TEST_F(MeshColliderTest, OtherModulesCookAndCreateThroughThePhysicsInterface) {
    IPhysics& physics = *GetIPhysics();
    TestMesh mesh;
    mesh.MakeCube(1);
    DynamicsTestObject& object = Make("reader", 0);
    const MeshCollider& collider = Collide(object, mesh.Get());
    EXPECT_EQ(physics.GetMeshColliderMesh(collider), &mesh.Get());

    // Cooking and creation both pass 1, which yields a convex mesh, and the kinds have to agree.
    // The caller owns the stream and the created mesh and releases them separately.
    void* stream = physics.CookMeshIntoNewStream(mesh.Get(), 1);
    ASSERT_NE(stream, nullptr);
    void* hull = physics.CreateKitMesh(1, stream);
    // Released before the assertion, so the stream is freed even if creation returned null; the
    // hull is read afterwards and does not depend on it.
    physics.ReleaseCookedStream(stream);
    ASSERT_NE(hull, nullptr);
    EXPECT_EQ(static_cast<Kit::ConvexMesh*>(hull)->getPoints().size(), 8u);
    // A half extent of 1 gives sides of 2 and a volume of 2 * 2 * 2 = 8.
    EXPECT_NEAR(static_cast<Kit::ConvexMesh*>(hull)->getVolume(), 8.0f, 1e-4f);
    const size_t before = GetPhysicsSDK()->getNbConvexMeshes();
    physics.ReleaseConvexMesh(hull);
    EXPECT_EQ(GetPhysicsSDK()->getNbConvexMeshes(), before - 1);
}

} // namespace
} // namespace Orvex
