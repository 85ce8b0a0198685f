// Components added at run time size themselves by the object's renderer or mesh bounds, which the
// fixed query stands in for here; without the query they take their reset geometry.
#include "Platform/PhysicsKit/KitShape.h"
#include "Runtime/Dynamics/BoxCollider.h"
#include "Runtime/Dynamics/CapsuleCollider.h"
#include "Runtime/Dynamics/CharacterController.h"
#include "Runtime/Dynamics/HingeJoint.h"
#include "Runtime/Dynamics/RaycastCollider.h"
#include "Runtime/Dynamics/Rigidbody.h"
#include "Runtime/Dynamics/SphereCollider.h"
#include "Runtime/Dynamics/WheelCollider.h"
#include "Runtime/Dynamics/Tests/FixedLocalBounds.h"
#include "Runtime/Dynamics/Tests/PhysicsSceneTest.h"
#include "Runtime/ObjectModel/Transform.h"

#include <gtest/gtest.h>

#include <initializer_list>

namespace Orvex {
namespace {

// Centre first, then half sizes, so the whole box is 2 x 4 x 1. The three extents differ, which
// shows which axis each collider reads, and the centre is off the origin so that a centre left at
// zero is noticed.
const AABB kObjectBounds(Vector3f(0.5f, 1, -0.25f), Vector3f(1, 2, 0.5f));

class ResetToBoundsTest : public PhysicsSceneTest {
protected:
    // An active static object, so that components added to it get their shapes at once.
    DynamicsTestObject& Scaled(const char* name, const Vector3f& scale) {
        DynamicsTestObject& object = Make(name, 0);
        object.GetTransform().SetLocalScale(scale);
        object.Activate();
        return object;
    }
};

// The shapes are checked twice: the component's own values are in the object's unscaled space,
// while the kit shape holds them multiplied by the scale (2, 3, 1).
TEST_F(ResetToBoundsTest, PrimitiveCollidersAddedToAnObjectTakeItsBoundsAndItsScale) {
    const Vector3f scale(2, 3, 1);
    // Has to exist before the first Add, since the colliders are fitted as they are added.
    FixedLocalBounds bounds(kObjectBounds);
    BoxCollider& box = Scaled("box", scale).Add<BoxCollider>();
    SphereCollider& sphere = Scaled("sphere", scale).Add<SphereCollider>();
    CapsuleCollider& capsule = Scaled("capsule", scale).Add<CapsuleCollider>();
    RaycastCollider& ray = Scaled("ray", scale).Add<RaycastCollider>();
    for (const Collider* collider : std::initializer_list<const Collider*>{&box, &sphere, &capsule, &ray})
        ASSERT_NE(collider->GetShape(), nullptr);

    // The size is twice the extents.
    EXPECT_EQ(box.GetSize(), Vector3f(2, 4, 1));
    EXPECT_EQ(box.GetCenter(), kObjectBounds.m_Center);
    // The kit box keeps half sizes: 1 * 2 = 2, 2 * 3 = 6 and 0.5 * 1 = 0.5.
    const Kit::Vec3 halfExtents = box.GetShape()->getDimensions();
    EXPECT_FLOAT_EQ(halfExtents.x, 2);
    EXPECT_FLOAT_EQ(halfExtents.y, 6);
    EXPECT_FLOAT_EQ(halfExtents.z, 0.5f);
    const Kit::Vec3 placed = box.GetShape()->getGlobalPose().t;
    EXPECT_FLOAT_EQ(placed.x, 1) << "the centre through the scale";
    EXPECT_FLOAT_EQ(placed.y, 3);
    EXPECT_FLOAT_EQ(placed.z, -0.25f);

    EXPECT_EQ(sphere.GetRadius(), 2) << "the largest extent";
    EXPECT_EQ(sphere.GetCenter(), kObjectBounds.m_Center);
    // The radius 2 grows by the largest scale component, 3.
    EXPECT_FLOAT_EQ(sphere.GetShape()->getRadius(), 6);

    EXPECT_EQ(capsule.GetRadius(), 1) << "the larger of the x and z extents";
    EXPECT_EQ(capsule.GetHeight(), 4);
    EXPECT_EQ(capsule.GetDirection(), 1);
    EXPECT_EQ(capsule.GetCenter(), kObjectBounds.m_Center);
    // The radius follows the scale across the capsule's y axis, 1 * 2 = 2, and not the 3 along it.
    EXPECT_FLOAT_EQ(capsule.GetShape()->getRadius(), 2);
    // The kit height leaves out the two round caps: 4 * 3 = 12 in all, less a radius of 2 at
    // either end, is 8.
    EXPECT_FLOAT_EQ(capsule.GetShape()->getHeight(), 12 - 2 * 2) << "the height with the new radius";

    EXPECT_EQ(ray.GetLength(), 2) << "the y extent";
    EXPECT_EQ(ray.GetCenter(), kObjectBounds.m_Center);
    EXPECT_FLOAT_EQ(ray.GetShape()->getHeight(), 6);
}

// No bounds object is made in this test, so fitting has nothing to measure. The values are moved
// away from their defaults first; otherwise a reset that did nothing would pass.
TEST_F(ResetToBoundsTest, WithoutBoundsTheCollidersTakeTheirResetGeometry) {
    DynamicsTestObject& object = Scaled("plain", Vector3f(2, 2, 2));
    BoxCollider& box = object.Add<BoxCollider>();
    SphereCollider& sphere = object.Add<SphereCollider>();
    CapsuleCollider& capsule = object.Add<CapsuleCollider>();
    RaycastCollider& ray = object.Add<RaycastCollider>();
    const Vector3f moved(1, 2, 3);
    box.SetSize(Vector3f(3, 3, 3));
    box.SetCenter(moved);
    sphere.SetRadius(3);
    sphere.SetCenter(moved);
    capsule.SetRadius(3);
    capsule.SetHeight(9);
    capsule.SetCenter(moved);
    // Direction 0 differs from the default 1, which lets the end of the test tell ResetAfterAdd
    // from Reset.
    capsule.SetDirection(0);
    ray.SetLength(3);
    ray.SetCenter(moved);
    for (Collider* collider : std::initializer_list<Collider*>{&box, &sphere, &capsule, &ray})
        collider->ResetAfterAdd();

    EXPECT_EQ(box.GetSize(), Vector3f(1, 1, 1));
    EXPECT_EQ(box.GetCenter(), Vector3f(0, 0, 0));
    ASSERT_NE(box.GetShape(), nullptr);
    // A half size of 0.5 under the scale of 2 gives 1.
    EXPECT_FLOAT_EQ(box.GetShape()->getDimensions().y, 1) << "the kit shape follows";
    EXPECT_EQ(sphere.GetRadius(), 0.5f);
    EXPECT_EQ(sphere.GetCenter(), Vector3f(0, 0, 0));
    EXPECT_EQ(capsule.GetRadius(), 0.5f);
    EXPECT_EQ(capsule.GetHeight(), 1);
    EXPECT_EQ(capsule.GetCenter(), Vector3f(0, 0, 0));
    EXPECT_EQ(capsule.GetDirection(), 0) << "fitting leaves the direction";
    EXPECT_EQ(ray.GetLength(), 1);
    EXPECT_EQ(ray.GetCenter(), Vector3f(0, 0, 0));

    capsule.Reset();
    EXPECT_EQ(capsule.GetDirection(), 1) << "the plain reset gives it back";
}

// Fitting a wheel replaces its centre, radius, travel and friction curves but leaves the spring
// and mass set earlier. The first reset runs with bounds and the second without them, on the same
// wheel.
TEST_F(ResetToBoundsTest, AWheelTakesItsCentreRadiusAndTravelFromTheBoundsAndKeepsSpringAndMass) {
    DynamicsTestObject& car = Make("car", 3);
    // The wheel's object is parented under an active one that already has a body, so its shape
    // exists as soon as the collider is added.
    car.Add<Rigidbody>();
    car.Activate();
    DynamicsTestObject& hub = Make("wheel", 3);
    hub.GetTransform().SetParent(&car.GetTransform());
    hub.GetTransform().SetLocalScale(Vector3f(1, 2, 1));
    hub.Activate();
    WheelCollider& wheel = hub.Add<WheelCollider>();
    ASSERT_NE(wheel.GetShape(), nullptr);
    const JointSpring spring{3, 4, 5};
    wheel.SetSuspensionSpring(spring);
    wheel.SetMass(7);
    // Differs from the default curve, so that the comparison with an empty WheelFrictionCurve
    // below proves a reset.
    wheel.SetForwardFriction(WheelFrictionCurve{0.5f, 1, 3, 2, 4});
    wheel.SetSidewaysFriction(WheelFrictionCurve{0.5f, 1, 3, 2, 4});
    {
        // The inner block limits the bounds to this one reset; the reset after it must find none.
        FixedLocalBounds bounds(AABB(Vector3f(0, -0.2f, 0.1f), Vector3f(0.3f, 0.4f, 0.3f)));
        wheel.ResetAfterAdd();
    }
    EXPECT_EQ(wheel.GetCenter(), Vector3f(0, -0.2f, 0.1f));
    EXPECT_EQ(wheel.GetRadius(), 0.4f);
    // The travel is a tenth of the fitted radius: 0.1 * 0.4 = 0.04.
    EXPECT_EQ(wheel.GetSuspensionDistance(), 0.1f * 0.4f);
    EXPECT_EQ(wheel.GetForwardFriction(), WheelFrictionCurve{});
    EXPECT_EQ(wheel.GetSidewaysFriction(), WheelFrictionCurve{});
    EXPECT_EQ(wheel.GetSuspensionSpring().spring, spring.spring);
    EXPECT_EQ(wheel.GetMass(), 7);
    const Kit::Shape& shape = *wheel.GetShape();
    EXPECT_FLOAT_EQ(shape.getRadius(), 0.8f) << "scaled by y";
    // The travel is scaled by y like the radius: 0.04 * 2 = 0.08.
    EXPECT_FLOAT_EQ(shape.getWheel().suspensionTravel, 0.08f);
    EXPECT_EQ(shape.getWheel().longitudalTireForceFunction.extremumValue, 20000);
    EXPECT_EQ(shape.getWheel().lateralTireForceFunction.asymptoteValue, 10000);
    // The pose is relative to the car's actor: -0.2 * 2 = -0.4.
    EXPECT_FLOAT_EQ(shape.getLocalPose().t.y, -0.4f) << "the centre re-placed through the scale";

    // Without bounds the radius returns to 1 and the travel to 0.1, while the mass is still the 7
    // set by hand.
    wheel.ResetAfterAdd();
    EXPECT_EQ(wheel.GetCenter(), Vector3f(0, 0, 0));
    EXPECT_EQ(wheel.GetRadius(), 1);
    EXPECT_EQ(wheel.GetSuspensionDistance(), 0.1f);
    EXPECT_EQ(wheel.GetMass(), 7);
}

TEST_F(ResetToBoundsTest, AControllerFitsAndAJointAnchorsOnTopWhenAdded) {
    FixedLocalBounds bounds(AABB(Vector3f(0, 1, 0), Vector3f(0.5f, 1, 0.5f)));
    const CharacterController& controller = Make("walker", 5).Add<CharacterController>();
    EXPECT_EQ(controller.GetRadius(), 0.5f);
    // With the centre at zero, a height of 4 spans y from -2 to 2, so the top meets the top of the
    // bounds at 1 + 1 = 2.
    EXPECT_EQ(controller.GetHeight(), 4);
    EXPECT_EQ(controller.GetCenter(), Vector3f(0, 0, 0));
    DynamicsTestObject& door = Make("door", 1);
    door.Add<Rigidbody>();
    const HingeJoint& hinge = door.Add<HingeJoint>();
    // The anchor is the middle of the bounds' upper face: centre y 1 plus extent 1 gives 2.
    EXPECT_EQ(hinge.GetAnchor(), Vector3f(0, 2, 0));
}

} // namespace
} // namespace Orvex
