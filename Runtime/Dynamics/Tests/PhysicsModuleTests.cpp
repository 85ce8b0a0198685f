/*
 * Exercises physics through the two interfaces that other modules use, IPhysics for bodies and
 * colliders and IRaycast for rays and segments. The interfaces exist only between
 * InitializePhysics and CleanupPhysics, so each test fetches them after the fixture has started
 * physics. Most ray tests share one layout: a floor with its top at 0.5 and a box at height 5 with
 * its top at 5.5. Expected hit heights follow from those two numbers.
 */
#include "Runtime/Dynamics/PhysicsModule.h"

#include "Runtime/Core/Math/Ray.h"
#include "Runtime/Core/Utilities/IRaycast.h"
#include "Runtime/Core/Utilities/ModuleInterfaces.h"
#include "Runtime/Dynamics/BoxCollider.h"
#include "Runtime/Dynamics/CapsuleCollider.h"
#include "Runtime/Dynamics/PhysicsModuleState.h"
#include "Runtime/Dynamics/Rigidbody.h"
#include "Runtime/Dynamics/SphereCollider.h"
#include "Runtime/Dynamics/Tests/PhysicsSceneTest.h"
#include "Runtime/ObjectModel/GameObject.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace Orvex {
namespace {

using PhysicsModuleTest = PhysicsSceneTest;
using Segment = IRaycast::Segment;
using SegmentHit = IRaycast::SegmentHit;

constexpr uint32_t kAllLayers = 0xFFFFFFFF;

TEST_F(PhysicsModuleTest, BothInterfacesLiveFromStartUpToShutDown) {
    ASSERT_NE(GetIPhysics(), nullptr);
    ASSERT_NE(GetIRaycast(), nullptr);
    CleanupPhysics();
    EXPECT_EQ(GetIPhysics(), nullptr);
    EXPECT_EQ(GetIRaycast(), nullptr);
    // Leaves physics running again, as TearDown expects to find it.
    InitializePhysics();
}

TEST_F(PhysicsModuleTest, BodyStateGoesBothWaysAndGravityIsTheManagers) {
    IPhysics& physics = *GetIPhysics();
    Rigidbody& body = FallingBox(5);
    // The rotation has unit length, 0.36 + 0.64 = 1, so normalising it would not change the value
    // read back.
    const IPhysics::RigidbodyState state{Vector3f(1, 2, 3), Quaternionf(0, 0.6f, 0, 0.8f), Vector3f(4, 0, 0),
                                         Vector3f(0, 1, 0)};
    physics.SetRigidbodyState(body, state);
    IPhysics::RigidbodyState read;
    physics.GetRigidbodyState(body, read);
    EXPECT_FLOAT_EQ(read.position.y, 2);
    EXPECT_NEAR(read.rotation.y, 0.6f, 1e-6f);
    EXPECT_FLOAT_EQ(read.velocity.x, 4);
    EXPECT_FLOAT_EQ(read.angularVelocity.y, 1);
    EXPECT_FLOAT_EQ(physics.GetRigidbodyVelocity(body).x, 4);
    m_Manager->SetGravity(Vector3f(0, -3, 0));
    EXPECT_FLOAT_EQ(physics.GetGravity().y, -3);
}

TEST_F(PhysicsModuleTest, SetsCapsuleHeightAndReadsColliderMaterial) {
    IPhysics& physics = *GetIPhysics();
    DynamicsTestObject& object = Make("capsule", 0);
    CapsuleCollider& capsule = object.Add<CapsuleCollider>();
    object.Activate();
    capsule.OnLoaded(0);
    physics.SetCapsuleHeight(capsule, 2.0f);
    EXPECT_FLOAT_EQ(capsule.GetHeight(), 2.0f);
    EXPECT_EQ(physics.GetColliderMaterial(capsule), nullptr);
    // Features not built yet answer their failure value.
    EXPECT_EQ(physics.GetMeshColliderMesh(capsule), nullptr);
    EXPECT_EQ(physics.CreateKitMesh(1, nullptr), nullptr);
    EXPECT_EQ(physics.CreateHeightField(nullptr), nullptr);
}

TEST_F(PhysicsModuleTest, ServiceRayHitNamesABodylessColliderTwiceAndABodysCollider) {
    IRaycast& raycast = *GetIRaycast();
    BoxCollider& floor = Floor();
    const Ray down{Vector3f(0, 10, 0), Vector3f(0, -1, 0)};
    IRaycast::Hit hit;
    ASSERT_TRUE(raycast.Raycast(down, std::numeric_limits<float>::infinity(), kAllLayers, hit));
    EXPECT_EQ(hit.colliderInstanceID, floor.GetInstanceID());
    // Without a body, the collider's own ID also fills the body field, so a caller can't take that
    // field as proof of a Rigidbody.
    EXPECT_EQ(hit.bodyInstanceID, floor.GetInstanceID());
    EXPECT_NEAR(hit.point.y, 0.5f, 1e-4f);

    Rigidbody& body = FallingBox(5);
    // The box now lies in front of the floor, 4.5 below the start. The last cast is 1 long, ends
    // at y = 9 and so reaches nothing.
    ASSERT_TRUE(raycast.Raycast(down, 100, kAllLayers, hit));
    EXPECT_EQ(hit.bodyInstanceID, body.GetInstanceID());
    EXPECT_NE(hit.colliderInstanceID, body.GetInstanceID());
    EXPECT_FALSE(raycast.Raycast(down, 1, kAllLayers, hit));
}

TEST_F(PhysicsModuleTest, SegmentsKeepTheirNearestSolidHitInOrder) {
    IRaycast& raycast = *GetIRaycast();
    Floor();
    FallingBox(5);
    // This trigger spans y from 7.5 to 8.5 and lies across the first, second and fourth segments,
    // none of which may report it.
    Floor(true).SetCenter(Vector3f(0, 8, 0)); // a trigger above everything
    struct Case {
        Vector3f start, end;
        bool hits;
        float y;
    };
    const Case cases[] = {
        {Vector3f(0, 10, 0), Vector3f(0, -1, 0), true, 5.5f}, // the box before the floor
        {Vector3f(3, 10, 0), Vector3f(3, -1, 0), true, 0.5f}, // only the floor; the trigger is passed
        {Vector3f(3, 2, 0), Vector3f(3, 2, 0), false, 0},     // zero length
        {Vector3f(3, 9, 0), Vector3f(3, 7, 0), false, 0},     // touches only the trigger
        {Vector3f(30, 2, 0), Vector3f(30, -2, 0), false, 0},  // far from every shape
    };
    std::vector<Segment> segments;
    for (const Case& c : cases)
        segments.push_back(Segment{7, c.start, c.end});
    std::vector<SegmentHit> hits(segments.size());
    // Hits are packed at the front of the array and misses leave no entry, so just the first count
    // elements may be read, and a hit's place in the array need not equal its segment's index.
    const size_t count = raycast.RaycastSegments(segments, hits, kAllLayers, false);
    ASSERT_EQ(count, 2u);
    for (size_t i = 0; i < count; ++i) {
        const Case& c = cases[hits[i].segmentIndex];
        EXPECT_TRUE(c.hits) << hits[i].segmentIndex;
        EXPECT_NEAR(hits[i].hit.point.y, c.y, 1e-3f) << hits[i].segmentIndex;
    }
    EXPECT_EQ(hits[0].segmentIndex, 0);
    EXPECT_EQ(hits[1].segmentIndex, 1);
    // Static only: the body's box is not a candidate.
    ASSERT_EQ(raycast.RaycastSegments(std::span(segments).first(1), hits, kAllLayers, true), 1u);
    EXPECT_NEAR(hits[0].hit.point.y, 0.5f, 1e-3f);
    // The mask admits layer 5 alone, and nothing on this path is on it.
    EXPECT_EQ(raycast.RaycastSegments(std::span(segments).first(1), hits, 1u << 5, false), 0u);
}

// Particles cast short paths that often start just before a surface; they still meet it there,
// through the segment cast and the single ray alike.
TEST_F(PhysicsModuleTest, RaysStartingJustBeforeASurfaceHitIt) {
    IRaycast& raycast = *GetIRaycast();
    Floor(); // its top is y = 0.5
    // The gaps run from well outside the 0.001 tolerance to inside it. With a gap of 0.02 the path
    // runs from 0.52 down to 0.32 and so ends inside the floor.
    for (const float gap : {0.02f, 0.008f, 0.004f, 0.0005f}) {
        const Vector3f start(1, 0.5f + gap, 1);
        const std::vector<Segment> segments{Segment{0, start, start - Vector3f(0, 0.2f, 0)}};
        std::vector<SegmentHit> hits(1);
        ASSERT_EQ(raycast.RaycastSegments(segments, hits, kAllLayers, true), 1u) << gap;
        // The cast settles within 0.001 of the surface, at the start for the closest.
        EXPECT_NEAR(hits[0].hit.point.y, 0.5f, 1e-3f) << gap;
        // The normal must still point up when the hit is settled at the start point.
        EXPECT_NEAR(hits[0].hit.normal.y, 1.0f, 1e-4f) << gap;
        IRaycast::Hit hit{};
        ASSERT_TRUE(raycast.Raycast(Ray{start, Vector3f(0, -1, 0)}, 0.2f, kAllLayers, hit)) << gap;
        EXPECT_NEAR(hit.point.y, 0.5f, 1e-3f) << gap;
    }
}

TEST_F(PhysicsModuleTest, SegmentCastsMustNotOverlapAStep) {
    Floor();
    const std::vector<Segment> segments{Segment{0, Vector3f(0, 2, 0), Vector3f(0, -2, 0)}};
    std::vector<SegmentHit> hits(1);
    // The flag is set by hand, so no real step is needed. Where debug checks are compiled out,
    // EXPECT_DEBUG_DEATH just runs the cast, which is why the segments and hits are valid ones.
    SetDynamicsSceneStepping(true);
    EXPECT_DEBUG_DEATH(GetIRaycast()->RaycastSegments(segments, hits, kAllLayers, false), "must not overlap");
    // The death check runs in a child process, so this process still has the flag set and must
    // clear it before TearDown.
    SetDynamicsSceneStepping(false);
}

} // namespace
} // namespace Orvex
