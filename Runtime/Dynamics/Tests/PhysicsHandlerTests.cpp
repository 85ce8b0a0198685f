/*
 * Checks how bodies and colliders react when a transform moves, scales or changes parent, when a
 * layer changes and when a body wakes. The tests change the game object and then look at the
 * bounds, the actor or the recorded kit calls. While a step writes simulated poses back to the
 * transforms, the colliders' handling of transform changes is held off, so results do not feed
 * back into the simulation.
 */
#include "Runtime/Dynamics/BoxCollider.h"
#include "Runtime/Dynamics/CapsuleCollider.h"
#include "Runtime/Dynamics/SphereCollider.h"

#include "Platform/PhysicsKit/KitActor.h"
#include "Platform/PhysicsKit/KitCallRecord.h"
#include "Platform/PhysicsKit/KitShape.h"
#include "Runtime/Dynamics/PhysicsManager.h"
#include "Runtime/Dynamics/Rigidbody.h"
#include "Runtime/Dynamics/Tests/DynamicsTestClasses.h"
#include "Runtime/Dynamics/Tests/PhysicsSceneTest.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/MessageHandlerTable.h"
#include "Runtime/ObjectModel/MessageRecords.h"
#include "Runtime/ObjectModel/Transform.h"

#include <gtest/gtest.h>

namespace Orvex {
namespace {

using Kit::CallRecord;

// The transform-changed, layer and re-creation handlers of bodies and colliders, reached through
// the message table as the engine reaches them.
class PhysicsHandlerTest : public PhysicsSceneTest {
protected:
    void TearDown() override {
        CallRecord::SetEnabled(false);
        PhysicsSceneTest::TearDown();
    }
    static void Record() {
        CallRecord::Clear();
        CallRecord::SetEnabled(true);
    }
    // The body's game object must carry a box collider, since the query's result is dereferenced
    // as it comes.
    static BoxCollider& BoxOf(const Rigidbody& body) {
        return *static_cast<BoxCollider*>(
            body.GetGameObject()->QueryComponentDerivedFrom(BoxCollider::kClassID));
    }
    // A unit box collider on a child of the body, one up from it.
    BoxCollider& ChildBox(Rigidbody& body) {
        DynamicsTestObject& child = Make("child", body.GetPosition().y + 1);
        // The parent is set before the collider is added and awakened, so that its shape is made
        // on the body's actor.
        child.GetTransform().SetParent(body.GetGameObject()->GetTransformComponent());
        BoxCollider& box = child.Add<BoxCollider>();
        child.Activate();
        box.OnLoaded(0);
        return box;
    }
};

TEST_F(PhysicsHandlerTest, MovingAStaticColliderMovesItsShapeAndBounds) {
    BoxCollider& floor = Floor();
    floor.GetGameObject()->GetTransformComponent()->SetPosition(Vector3f(3, -2, 1));
    const AABB bounds = floor.GetBounds();
    EXPECT_NEAR(bounds.m_Center.x, 3, 1e-3f);
    EXPECT_NEAR(bounds.m_Center.y, -2, 1e-3f);
    EXPECT_NEAR(bounds.m_Center.z, 1, 1e-3f);
    // The kit pads its boxes by a small margin.
    EXPECT_NEAR(bounds.m_Extent.x, 5, 0.1f);
    EXPECT_NEAR(bounds.m_Extent.y, 0.5f, 0.1f);
}

TEST_F(PhysicsHandlerTest, ColliderWithoutAShapeHasAnEmptyBoxAtItsTransform) {
    DynamicsTestObject& object = Make("off", 4);
    BoxCollider& box = object.Add<BoxCollider>();
    box.SetEnabled(false);
    object.Activate();
    box.OnLoaded(0);
    ASSERT_EQ(box.GetShape(), nullptr);
    // With no shape to ask, the box shrinks to a point at the transform's position; no kit padding
    // is involved, so the comparisons are exact.
    const AABB bounds = box.GetBounds();
    EXPECT_EQ(bounds.m_Center, Vector3f(0, 4, 0));
    EXPECT_EQ(bounds.m_Extent, Vector3f::zero);
}

TEST_F(PhysicsHandlerTest, SpheresAndCapsulesBoundTheirOwnGeometry) {
    DynamicsTestObject& ball = Make("ball", 5);
    ball.GetTransform().SetLocalScale(Vector3f(2, 2, 2));
    SphereCollider& sphere = ball.Add<SphereCollider>();
    sphere.Reset();
    sphere.SetCenter(Vector3f(1, 0, 0));
    ball.Activate();
    sphere.OnLoaded(0);
    // The centre offset scales with the object: 1 * 2 along x, added to the height of 5, gives (2,
    // 5, 0). The extent of 1 likewise includes the scale of 2.
    EXPECT_EQ(sphere.GetBounds().m_Center, Vector3f(2, 5, 0));
    EXPECT_EQ(sphere.GetBounds().m_Extent, Vector3f(1, 1, 1));

    DynamicsTestObject& pill = Make("pill", 5);
    CapsuleCollider& capsule = pill.Add<CapsuleCollider>();
    capsule.Reset();
    capsule.SetDirection(0);
    // The height counts the rounded ends: 3 minus two radii of 0.5 leaves the straight part, and
    // half the height is the extent of 1.5 along x.
    capsule.SetHeight(3);
    pill.Activate();
    capsule.OnLoaded(0);
    // Lying along x: the straight part of 2 plus the radius at each end.
    const AABB bounds = capsule.GetBounds();
    EXPECT_NEAR(bounds.m_Center.y, 5, 1e-5f);
    EXPECT_NEAR(bounds.m_Extent.x, 1.5f, 1e-5f);
    EXPECT_NEAR(bounds.m_Extent.y, 0.5f, 1e-5f);
    EXPECT_NEAR(bounds.m_Extent.z, 0.5f, 1e-5f);
}

TEST_F(PhysicsHandlerTest, ScalingAColliderResizesItsShape) {
    BoxCollider& floor = Floor();
    floor.GetGameObject()->GetTransformComponent()->SetLocalScale(Vector3f(2, 2, 2));
    // The floor's half width of 5 doubles with the scale; the tolerance covers the kit's margin.
    EXPECT_NEAR(floor.GetBounds().m_Extent.x, 10, 0.1f);
}

TEST_F(PhysicsHandlerTest, MovingADynamicBodysTransformTeleportsItsActor) {
    Rigidbody& body = FallingBox(10);
    body.GetGameObject()->GetTransformComponent()->SetPosition(Vector3f(5, 20, 0));
    EXPECT_EQ(body.GetPosition(), Vector3f(5, 20, 0));
    // For a dynamic body the simulation stays in charge of the pose: the transform write moves the
    // actor once and does not take over.
    EXPECT_FALSE(body.GetTransformDrivesPose());
}

TEST_F(PhysicsHandlerTest, MovingAKinematicBodysTransformTeleportsMovesAndKeepsTheTransform) {
    Rigidbody& body = FallingBox(10);
    body.SetIsKinematic(true);
    Record();
    body.GetGameObject()->GetTransformComponent()->SetPosition(Vector3f(0, 7, 0));
    // One write to the transform makes both calls: the set teleports the actor at once and the
    // move gives the kinematic target. Afterwards the transform drives the pose, so stepping does
    // not overwrite the 7.
    EXPECT_EQ(CallRecord::GetCalls("setGlobalPosition").size(), 1u);
    EXPECT_EQ(CallRecord::GetCalls("moveGlobalPosition").size(), 1u);
    EXPECT_TRUE(body.GetTransformDrivesPose());
    Step(5);
    EXPECT_EQ(body.GetGameObject()->GetTransformComponent()->GetPosition(), Vector3f(0, 7, 0));
}

TEST_F(PhysicsHandlerTest, WritingPosesBackReachesNeitherCollidersNorAwakeBodies) {
    Rigidbody& body = FallingBox(10);
    // The child's world transform changes as the body falls, which is what would trigger
    // setLocalPose during the step if its handler ran.
    ChildBox(body);
    Record();
    Step(3);
    EXPECT_TRUE(CallRecord::GetCalls("setLocalPose").empty());
    EXPECT_TRUE(CallRecord::GetCalls("setGlobalPose").empty());
    // The handling has to be back on after the step, along with the message table's entries, or
    // later moves would not reach the colliders.
    EXPECT_TRUE(m_Manager->GetColliderTransformHandling());
    const MessageHandlerTable& table = *GetMessageHandlerTable();
    EXPECT_TRUE(table.HasBit(BoxCollider::kClassID, kOnTransformChanged.GetMessageID()));
    EXPECT_TRUE(table.HasBit(SphereCollider::kClassID, kOnTransformChanged.GetMessageID()));
    // Outside the step the child's move reaches its shape and the body's mass.
    body.GetGameObject()->GetTransformComponent()->SetPosition(Vector3f(0, 12, 0));
    // The record was not cleared, but setLocalPose was absent after the steps, so this call comes
    // from the move above.
    EXPECT_FALSE(CallRecord::GetCalls("setLocalPose").empty());
    EXPECT_FALSE(CallRecord::GetCalls("updateMassFromShapes").empty());
}

TEST_F(PhysicsHandlerTest, ReparentingUnderABodyAttachesTheShapeToIt) {
    BoxCollider& loose = Floor();
    Rigidbody& body = FallingBox(10);
    loose.GetGameObject()->GetTransformComponent()->SetParent(body.GetGameObject()->GetTransformComponent());
    ASSERT_NE(loose.GetShape(), nullptr);
    EXPECT_EQ(loose.GetAttachedRigidbody(), &body);
    // One shape is the falling box's own, the other the formerly static floor.
    EXPECT_EQ(body.GetActor()->getNbShapes(), 2u);
}

TEST_F(PhysicsHandlerTest, LayerChangesReachTheShapesGroup) {
    Rigidbody& body = FallingBox(10);
    body.GetGameObject()->SetLayer(9);
    EXPECT_EQ(BoxOf(body).GetShape()->getGroup(), 9);
}

TEST_F(PhysicsHandlerTest, ABodyAwakeningToRecreateCollidersTakesTheStaticOnesBelow) {
    DynamicsTestObject& parent = Make("parent", 5);
    parent.Activate();
    DynamicsTestObject& child = Make("child", 6);
    child.GetTransform().SetParent(&parent.GetTransform());
    BoxCollider& box = child.Add<BoxCollider>();
    child.Activate();
    box.OnLoaded(0);
    ASSERT_EQ(box.GetAttachedRigidbody(), nullptr);
    // The child's collider was awakened with no body above it, so its shape starts out static; the
    // new body has to collect it when it awakens.
    Rigidbody& body = parent.Add<Rigidbody>();
    body.OnLoaded(8);
    EXPECT_EQ(box.GetAttachedRigidbody(), &body);
    ASSERT_NE(body.GetActor(), nullptr);
    // The parent has no collider of its own, so the one shape is the child's.
    EXPECT_EQ(body.GetActor()->getNbShapes(), 1u);
}

} // namespace
} // namespace Orvex
