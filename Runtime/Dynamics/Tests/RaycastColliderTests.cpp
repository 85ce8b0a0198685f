/*
 * Checks that a RaycastCollider is built as a very thin capsule hanging down from its centre, and
 * that it follows its transform without changing the mass of the body it is attached to. Probe
 * makes a loaded collider, after which the tests read the kit shape, the bounds or the recorded
 * kit calls.
 */
#include "Runtime/Dynamics/RaycastCollider.h"

#include "Platform/PhysicsKit/KitActor.h"
#include "Platform/PhysicsKit/KitCallRecord.h"
#include "Platform/PhysicsKit/KitShape.h"
#include "Runtime/Dynamics/Rigidbody.h"
#include "Runtime/Dynamics/Tests/DynamicsTestClasses.h"
#include "Runtime/Dynamics/Tests/PhysicsSceneTest.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/Transform.h"

#include <gtest/gtest.h>

namespace Orvex {
namespace {

using Kit::CallRecord;

class RaycastColliderTest : public PhysicsSceneTest {
protected:
    void TearDown() override {
        // Done here so that recording also stops when a test ends early, and the clean-up calls
        // are not recorded.
        CallRecord::SetEnabled(false);
        PhysicsSceneTest::TearDown();
    }
    RaycastCollider& Probe(DynamicsTestObject& object, float length, bool trigger = false) {
        RaycastCollider& probe = object.Add<RaycastCollider>();
        // Reset comes ahead of the setters so that it can't overwrite the length and trigger flag
        // given here.
        probe.Reset();
        probe.SetLength(length);
        probe.SetIsTrigger(trigger);
        object.Activate();
        probe.OnLoaded(0);
        return probe;
    }
};

TEST_F(RaycastColliderTest, IsAThinCapsuleAsLongAsItsScaledLength) {
    struct Case {
        bool trigger;
        float length;
        float scaleY;
        float radius;
        float height;
    };
    for (const Case& c :
         {Case{false, 3, 2, 1e-5f, 6}, Case{true, 3, -2, 0.05f, 6}, Case{false, 0, 1, 1e-5f, 1e-5f}}) {
        DynamicsTestObject& object = Make("probe", 0);
        object.GetTransform().SetLocalScale(Vector3f(1, c.scaleY, 1));
        const RaycastCollider& probe = Probe(object, c.length, c.trigger);
        ASSERT_NE(probe.GetShape(), nullptr);
        EXPECT_EQ(probe.GetShape()->getType(), Kit::kShapeCapsule);
        EXPECT_FLOAT_EQ(probe.GetShape()->getRadius(), c.radius);
        EXPECT_FLOAT_EQ(probe.GetShape()->getHeight(), c.height);
    }
}

TEST_F(RaycastColliderTest, HangsDownFromItsCentre) {
    DynamicsTestObject& object = Make("probe", 5);
    RaycastCollider& probe = Probe(object, 2);
    // From 5 the probe reaches down 2 to 3, so its middle is at 4; raising the centre by 1 moves
    // that to 5.
    EXPECT_NEAR(probe.GetBounds().m_Center.y, 4, 1e-4f);
    probe.SetCenter(Vector3f(0, 1, 0));
    EXPECT_NEAR(probe.GetBounds().m_Center.y, 5, 1e-4f);
    object.GetTransform().SetLocalScale(Vector3f(1, 3, 1));
    // The loaded shape follows the new scale at once: 2 * 3 = 6.
    EXPECT_FLOAT_EQ(probe.GetShape()->getHeight(), 6);
}

TEST_F(RaycastColliderTest, LeavesItsBodyAPointMassAndMovesWithoutTouchingIt) {
    DynamicsTestObject& object = Make("wheel", 5);
    Rigidbody& body = object.Add<Rigidbody>();
    object.Activate();
    body.OnLoaded(0);
    // The body's own loading is left out of the record, so any mass call found below comes from
    // the probe.
    CallRecord::Clear();
    CallRecord::SetEnabled(true);
    DynamicsTestObject& child = Make("probe", 4);
    // The child is parented before the collider is loaded, which lets the probe find the body
    // above it.
    child.GetTransform().SetParent(&object.GetTransform());
    RaycastCollider& probe = Probe(child, 1);
    EXPECT_EQ(probe.GetAttachedRigidbody(), &body);
    child.GetTransform().SetLocalPosition(Vector3f(1, -2, 0));
    probe.SetLength(2);
    EXPECT_TRUE(CallRecord::GetCalls("updateMassFromShapes").empty());
    EXPECT_TRUE(CallRecord::GetCalls("setMass").empty());
    EXPECT_FLOAT_EQ(body.GetActor()->getMassSpaceInertiaTensor().y, 1.0f);
    // This shows that the move did reach the kit's shape, so the missing mass calls above are not
    // due to nothing having happened.
    EXPECT_FALSE(CallRecord::GetCalls("setLocalPose").empty());
}

} // namespace
} // namespace Orvex
