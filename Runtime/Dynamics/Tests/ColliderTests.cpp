/*
 * Builds box, capsule and sphere colliders in a physics scene and compares the kit shapes made
 * from them with worked-out sizes, then checks falling bodies, triggers, enabling and ray queries.
 * Most tests set scale and sizes on an inactive object, activate and load it, and read the shape
 * back from the collider. Others change a live collider and look at what happens to its existing
 * shape. Refused values are recognised by the console text together with a missing shape or an
 * unchanged pose.
 */
#include "Runtime/Dynamics/BoxCollider.h"
#include "Runtime/Dynamics/CapsuleCollider.h"
#include "Runtime/Dynamics/SphereCollider.h"

#include "Runtime/Core/Math/Ray.h"

#include "Platform/PhysicsKit/KitActor.h"
#include "Platform/PhysicsKit/KitScene.h"
#include "Platform/PhysicsKit/KitShape.h"
#include "Runtime/Dynamics/PhysicsManager.h"
#include "Runtime/Dynamics/PhysicsModuleState.h"
#include "Runtime/Dynamics/Rigidbody.h"
#include "Runtime/Dynamics/Tests/DynamicsTestClasses.h"
#include "Runtime/Dynamics/Tests/PhysicsSceneTest.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/Managers/ManagerContext.h"
#include "Runtime/ObjectModel/Managers/TimeManager.h"
#include "Runtime/ObjectModel/Transform.h"
#include "Runtime/Testing/ConsoleCapture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace Orvex {
namespace {

class ColliderTest : public PhysicsSceneTest {};

TEST_F(ColliderTest, ABodyDroppedOntoAStaticBoxComesToRest) {
    BoxCollider& floor = Floor();
    ASSERT_NE(floor.GetShape(), nullptr);
    EXPECT_EQ(floor.GetAttachedRigidbody(), nullptr);
    Rigidbody& body = FallingBox(10);
    const BoxCollider& box =
        *static_cast<BoxCollider*>(body.GetGameObject()->QueryComponentDerivedFrom(BoxCollider::kClassID));
    EXPECT_EQ(box.GetAttachedRigidbody(), &body);
    // After n steps of 0.02 seconds the fall is 9.81 * 0.0004 * n(n + 1) / 2, as speed is updated
    // before position. For 50 steps that is 5.0031, so the body is at 4.9969; the exact formula
    // for continuous motion would give 5.095.
    Step(50);
    const Transform& transform = *body.GetGameObject()->GetTransformComponent();
    EXPECT_NEAR(transform.GetPosition().y, 4.9969f, 1e-3f);
    // At rest the centre is at 1: the floor's top at 0.5 plus half the box's height.
    Step(250);
    EXPECT_NEAR(transform.GetPosition().y, 1.0f, 0.05f);
    EXPECT_NEAR(body.GetVelocity().y, 0.0f, 0.05f);
}

TEST_F(ColliderTest, ATriggerLeavesItsBodyAPointMassAndFallsThroughTheFloor) {
    Floor();
    Rigidbody& body = FallingBox(2, true);
    // A trigger adds nothing to the mass properties, so the body keeps a unit inertia and its
    // centre of mass at its own origin.
    EXPECT_FLOAT_EQ(body.GetActor()->getMassSpaceInertiaTensor().x, 1.0f);
    EXPECT_EQ(body.GetActor()->getCMassLocalPosition().y, 0.0f);
    // Sixty steps of free fall cover about 7.2, which takes it from 2 to well below the floor.
    Step(60);
    EXPECT_LT(body.GetPosition().y, -1.0f);
}

TEST_F(ColliderTest, ScaledBoxesGivePositiveHalfExtents) {
    DynamicsTestObject& object = Make("scaled", 0);
    object.GetTransform().SetLocalScale(Vector3f(2, -1, 1));
    BoxCollider& box = object.Add<BoxCollider>();
    box.SetSize(Vector3f(-1, 3, 0));
    object.Activate();
    box.OnLoaded(0);
    ASSERT_NE(box.GetShape(), nullptr);
    // Each half extent is the absolute value of size times scale, halved: -1 * 2 gives 1, 3 * -1
    // gives 1.5, and 0 stays 0.
    const Kit::Vec3 half = box.GetShape()->getDimensions();
    EXPECT_FLOAT_EQ(half.x, 1.0f);
    EXPECT_FLOAT_EQ(half.y, 1.5f);
    EXPECT_FLOAT_EQ(half.z, 0.0f);
}

TEST_F(ColliderTest, AnIllegalSizeGivesNoShape) {
    DynamicsTestObject& object = Make("bad", 0);
    BoxCollider& box = object.Add<BoxCollider>();
    box.SetSize(Vector3f(std::numeric_limits<float>::quiet_NaN(), 1, 1));
    // The capture starts before activation, so a message logged on either activation or loading is
    // caught.
    ConsoleCapture console;
    object.Activate();
    box.OnLoaded(0);
    EXPECT_EQ(box.GetShape(), nullptr);
    EXPECT_NE(console.GetText().find("This collider has some illegal parameters."), std::string::npos);
}

TEST_F(ColliderTest, AStaticColliderKeepsItsPoseWhenGivenANonFiniteOne) {
    BoxCollider& floor = Floor();
    // A valid move first, so that keeping the old pose can be told apart from falling back to the
    // origin.
    floor.SetCenter(Vector3f(0, 2, 0));
    ConsoleCapture console;
    floor.SetCenter(Vector3f(0, std::numeric_limits<float>::infinity(), 0));
    EXPECT_NE(console.GetText().find("Invalid parameter because it was infinity or nan."), std::string::npos);
    EXPECT_FLOAT_EQ(floor.GetShape()->getGlobalPose().t.y, 2.0f);
}

TEST_F(ColliderTest, DisablingReleasesTheShapeAndEnablingMakesItAgain) {
    BoxCollider& floor = Floor();
    // Enabling a collider that is already enabled must leave it with a shape.
    floor.SetEnabled(true);
    EXPECT_NE(floor.GetShape(), nullptr);
    floor.SetEnabled(false);
    EXPECT_EQ(floor.GetShape(), nullptr);
    // The floor was the only collider in the scene, so its static actor has to go along with its
    // last shape.
    EXPECT_EQ(GetDynamicsScene()->getNbActors(), 0u);
    floor.SetEnabled(true);
    EXPECT_NE(floor.GetShape(), nullptr);
}

TEST_F(ColliderTest, RaysFindBothOverlappingFloorsAndTheNearerFirst) {
    BoxCollider& lower = Floor();
    BoxCollider& upper = Floor();
    upper.SetCenter(Vector3f(0, 0.25f, 0));
    const Ray down{Vector3f(0, 10, 0), Vector3f(0, -1, 0)};
    const float endless = std::numeric_limits<float>::infinity();
    const std::vector<RaycastHit>& all = m_Manager->RaycastAll(down, endless, 0xFFFFFFFF);
    ASSERT_EQ(all.size(), 2u);
    // RaycastAll promises no order, so either one is accepted; it is Raycast that must pick the
    // nearer hit.
    EXPECT_TRUE((all[0].collider == &lower && all[1].collider == &upper) ||
                (all[0].collider == &upper && all[1].collider == &lower));
    RaycastHit hit;
    ASSERT_TRUE(m_Manager->Raycast(down, endless, hit, 0xFFFFFFFF));
    EXPECT_EQ(hit.collider, &upper);
    // The upper floor's top is at 0.25 + 0.5 = 0.75, which is 9.25 below the ray's start at 10.
    EXPECT_NEAR(hit.distance, 9.25f, 1e-4f);
    EXPECT_NEAR(hit.point.y, 0.75f, 1e-4f);
    EXPECT_TRUE(m_Manager->RaycastAny(down, endless, 0xFFFFFFFF));
    // The mask has one bit per layer and the floors are not on layer 4, so the same ray finds
    // nothing.
    EXPECT_FALSE(m_Manager->RaycastAny(down, endless, 1u << 4));
    // A length of 5 ends the ray at y = 5, above both floors.
    EXPECT_TRUE(m_Manager->RaycastAll(down, 5, 0xFFFFFFFF).empty());
}

TEST_F(ColliderTest, CapsulesScaleTheirRadiusByXAndZAndTheirHeightByY) {
    struct Case {
        int32_t direction;
        Vector3f scale;
        float radius, height, kitRadius, kitHeight;
    };
    // The kit's height leaves out the round ends: height times y scale, less twice the scaled
    // radius. The second case gives 1 * 4 - 2 * 0.5 = 3, and the first gives 2 - 3 = -1, raised to
    // the minimum of 1e-5. A negative radius also becomes 1e-5, but the height still uses it as
    // given: 1 + 2 * 0.5 = 2.
    const Case cases[] = {
        {0, Vector3f(1, 2, 3), 0.5f, 1, 1.5f, 1e-5f},
        {1, Vector3f(1, 4, 1), 0.5f, 1, 0.5f, 3.0f},
        {1, Vector3f(1, 1, 1), -0.5f, 1, 1e-5f, 2.0f},
        {2, Vector3f(1, 1, 1), 0, 2, 1e-5f, 2.0f},
    };
    for (const Case& c : cases) {
        DynamicsTestObject& object = Make("capsule", 0);
        object.GetTransform().SetLocalScale(c.scale);
        CapsuleCollider& capsule = object.Add<CapsuleCollider>();
        capsule.SetDirection(c.direction);
        capsule.SetRadius(c.radius);
        capsule.SetHeight(c.height);
        object.Activate();
        capsule.OnLoaded(0);
        ASSERT_NE(capsule.GetShape(), nullptr) << c.direction;
        EXPECT_FLOAT_EQ(capsule.GetShape()->getRadius(), c.kitRadius) << c.direction;
        EXPECT_FLOAT_EQ(capsule.GetShape()->getHeight(), c.kitHeight) << c.direction;
    }
}

TEST_F(ColliderTest, ACapsulesRadiusAloneLeavesItsKitHeightAsItWas) {
    DynamicsTestObject& object = Make("capsule", 0);
    CapsuleCollider& capsule = object.Add<CapsuleCollider>();
    capsule.SetHeight(3);
    object.Activate();
    capsule.OnLoaded(0);
    // 3 less twice the radius of 0.5 leaves 2. Working it out again for a radius of 1 would give
    // 1, so the 2 expected below shows that SetRadius changes the radius alone.
    EXPECT_FLOAT_EQ(capsule.GetShape()->getHeight(), 2.0f);
    capsule.SetRadius(1);
    EXPECT_FLOAT_EQ(capsule.GetShape()->getRadius(), 1.0f);
    EXPECT_FLOAT_EQ(capsule.GetShape()->getHeight(), 2.0f);
}

TEST_F(ColliderTest, ACapsuleAlongXLiesAlongTheTransformsX) {
    DynamicsTestObject& object = Make("capsule", 0);
    CapsuleCollider& capsule = object.Add<CapsuleCollider>();
    capsule.SetDirection(0);
    capsule.SetHeight(4);
    object.Activate();
    capsule.OnLoaded(0);
    Kit::Bounds3 bounds;
    capsule.GetShape()->getWorldBounds(bounds);
    // Half the full height of 4 lies along x, and across it just the radius of 0.5, so the
    // direction really turns the shape.
    EXPECT_NEAR(bounds.max.x, 2.0f, 0.05f);
    EXPECT_NEAR(bounds.max.y, 0.5f, 0.05f);
}

TEST_F(ColliderTest, SpheresTakeTheLargestScaleAndTheAbsoluteRadius) {
    DynamicsTestObject& object = Make("sphere", 0);
    object.GetTransform().SetLocalScale(Vector3f(1, -4, 2));
    SphereCollider& sphere = object.Add<SphereCollider>();
    sphere.SetRadius(-0.5f);
    object.Activate();
    sphere.OnLoaded(0);
    ASSERT_NE(sphere.GetShape(), nullptr);
    // The largest scale is taken without its sign, 4, and so is the radius, 0.5, giving 2.
    // Capsules differ here: a negative radius falls to the minimum.
    EXPECT_FLOAT_EQ(sphere.GetShape()->getRadius(), 2.0f);
    sphere.SetRadius(0);
    // A radius of zero is raised to 1e-5 on the live shape, so the collider keeps a shape.
    EXPECT_FLOAT_EQ(sphere.GetShape()->getRadius(), 1e-5f);
}

} // namespace
} // namespace Orvex
