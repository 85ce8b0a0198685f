#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/Transform.h"
#include "Runtime/Physics2D/DistanceJoint2D.h"
#include "Runtime/Physics2D/HingeJoint2D.h"
#include "Runtime/Physics2D/Rigidbody2D.h"
#include "Runtime/Physics2D/SliderJoint2D.h"
#include "Runtime/Physics2D/SpringJoint2D.h"
#include "Runtime/Physics2D/WheelJoint2D.h"
#include "Runtime/Physics2D/Tests/Physics2DTestScene.h"
#include "Runtime/Testing/ConsoleCapture.h"

#include <box2d/b2_body.h>
#include <box2d/b2_distance_joint.h>
#include <box2d/b2_revolute_joint.h>

#include <cmath>

namespace Orvex {
namespace {

using Physics2DJoints = Physics2DTestScene;

TEST_F(Physics2DJoints, AnchorsScaleWithTheirTransformsAndAnEmptyConnectionPinsAWorldPoint) {
    GameObject& object = Make("pinned", 0.0f, 0.0f);
    object.GetTransformComponent()->SetLocalScale(Vector3f(2.0f, 2.0f, 1.0f));
    Add<Rigidbody2D>(object);
    auto& joint = Add<DistanceJoint2D>(object);
    joint.SetAnchor(Vector2f{0.5f, 0.0f});
    joint.SetConnectedAnchor(Vector2f{3.0f, 4.0f});
    Load(object);
    const auto* distance = static_cast<const b2DistanceJoint*>(joint.GetJoint());
    ASSERT_NE(distance, nullptr);
    EXPECT_FLOAT_EQ(distance->GetLocalAnchorA().x, 1.0f);
    EXPECT_FLOAT_EQ(distance->GetAnchorB().x, 3.0f);
    EXPECT_FLOAT_EQ(distance->GetAnchorB().y, 4.0f);
    EXPECT_FLOAT_EQ(distance->GetMinLength(), distance->GetMaxLength());
}

TEST_F(Physics2DJoints, AJointToItselfOrWithoutABodyWarnsAndMakesNothing) {
    GameObject& object = Make("self", 0.0f, 0.0f);
    Rigidbody2D& body = Add<Rigidbody2D>(object);
    auto& joint = Add<HingeJoint2D>(object);
    joint.SetConnectedRigidBody(PPtr<Rigidbody2D>(body.GetInstanceID()));
    ConsoleCapture console;
    Load(object);
    EXPECT_EQ(joint.GetJoint(), nullptr);
    EXPECT_NE(console.GetText().find("Cannot create 2D joint on 'self' as it connects to itself."), std::string::npos);

    // Loaded against the rule: a joint whose object has no body.
    GameObject& bare = Make("bare", 0.0f, 0.0f);
    auto& orphan = Add<SpringJoint2D>(bare);
    Load(bare);
    EXPECT_EQ(orphan.GetJoint(), nullptr);
    EXPECT_NE(console.GetText().find("Cannot create 2D joint on 'bare'"), std::string::npos);
}

TEST_F(Physics2DJoints, AHingeKeepsItsRestAngleAcrossRebuildsUntilAReset) {
    GameObject& a = Make("a", 0.0f, 0.0f);
    Add<Rigidbody2D>(a);
    auto& hinge = Add<HingeJoint2D>(a);
    GameObject& b = Make("b", 1.0f, 0.0f);
    Rigidbody2D& bodyB = Add<Rigidbody2D>(b);
    Load(b);
    bodyB.GetBody()->SetTransform(bodyB.GetBody()->GetPosition(), 0.5235988f);
    hinge.SetConnectedRigidBody(PPtr<Rigidbody2D>(bodyB.GetInstanceID()));
    JointAngleLimit2D limits;
    limits.m_LowerAngle = 90.0f;
    limits.m_UpperAngle = -90.0f;
    hinge.SetLimits(limits, true);
    Load(a);
    const auto* revolute = static_cast<const b2RevoluteJoint*>(hinge.GetJoint());
    ASSERT_NE(revolute, nullptr);
    EXPECT_NEAR(revolute->GetLowerLimit(), -1.5707964f, 1e-6f);
    EXPECT_NEAR(revolute->GetUpperLimit(), 1.5707964f, 1e-6f);
    EXPECT_NEAR(revolute->GetReferenceAngle(), 0.5235988f, 1e-6f);

    bodyB.GetBody()->SetTransform(bodyB.GetBody()->GetPosition(), 1.0f);
    hinge.SetEnabled(false);
    hinge.SetEnabled(true);
    ASSERT_NE(hinge.GetJoint(), nullptr);
    EXPECT_NEAR(static_cast<const b2RevoluteJoint*>(hinge.GetJoint())->GetReferenceAngle(), 0.5235988f, 1e-6f);

    hinge.Reset();
    hinge.SetConnectedRigidBody(PPtr<Rigidbody2D>(bodyB.GetInstanceID()));
    hinge.Recreate(false);
    ASSERT_NE(hinge.GetJoint(), nullptr);
    EXPECT_NEAR(static_cast<const b2RevoluteJoint*>(hinge.GetJoint())->GetReferenceAngle(), 1.0f, 1e-6f);
}

TEST_F(Physics2DJoints, LoadedValuesAreHeldToTheirRanges) {
    GameObject& object = Make("ranges", 0.0f, 0.0f);
    auto& distance = Add<DistanceJoint2D>(object);
    for (const float stored : {0.0f, -3.0f}) {
        distance.SetDistance(stored);
        distance.CheckConsistency();
        EXPECT_FLOAT_EQ(distance.GetDistance(), 0.005f) << stored;
    }
    distance.SetDistance(2e6f);
    distance.CheckConsistency();
    EXPECT_FLOAT_EQ(distance.GetDistance(), 1000000.0f);
    distance.SetAnchor(Vector2f{std::nanf(""), 1.0f});
    distance.CheckConsistency();
    EXPECT_EQ(distance.GetAnchor().y, 0.0f);

    auto& slider = Add<SliderJoint2D>(object);
    slider.SetLimits(JointTranslationLimits2D{2.0f, -1.0f}, true);
    slider.CheckConsistency();
    EXPECT_EQ(slider.GetLimits().m_UpperTranslation, 2.0f);

    auto& spring = Add<SpringJoint2D>(object);
    spring.SetDampingRatio(1.5f);
    spring.CheckConsistency();
    EXPECT_EQ(spring.GetDampingRatio(), 1.0f);
}

TEST_F(Physics2DJoints, AWheelStartsOnItsSuspensionAndNeedsAConnectedBody) {
    GameObject& car = Make("car", 0.0f, 0.0f);
    Add<Rigidbody2D>(car);
    auto& wheel = Add<WheelJoint2D>(car);
    EXPECT_FLOAT_EQ(wheel.GetSuspension().m_DampingRatio, 0.7f);
    EXPECT_FLOAT_EQ(wheel.GetSuspension().m_Frequency, 2.0f);
    EXPECT_FLOAT_EQ(wheel.GetSuspension().m_Angle, 90.0f);
    EXPECT_FLOAT_EQ(wheel.GetMotor().m_MaximumMotorForce, 10000.0f);
    Load(car);
    EXPECT_EQ(wheel.GetJoint(), nullptr);
}

TEST_F(Physics2DJoints, ARopeHoldsAtMostItsDistance) {
    Floor();
    GameObject& weight = Make("weight", 0.0f, 8.0f);
    Add<Rigidbody2D>(weight);
    auto& rope = Add<DistanceJoint2D>(weight);
    rope.SetDistance(2.0f);
    rope.SetMaxDistanceOnly(true);
    rope.SetConnectedAnchor(Vector2f{0.0f, 9.0f});
    Load(weight);
    Step(100);
    const Vector3f hanging = weight.GetTransformComponent()->GetPosition();
    EXPECT_NEAR(hanging.y, 7.0f, 0.05f);
}

// A body on a slider pinned to the world point where it starts moves along the slider's axis only,
// and no further than its limits: level, it holds against gravity; upright within 1.5 either way,
// it falls 1.5; at 45 degrees it slides down the diagonal, as gravity along the axis takes it.
TEST_F(Physics2DJoints, ASliderMovesItsBodyAlongItsAxisWithinItsLimits) {
    struct Case {
        const char* what;
        float angle;
        bool limited;
        int steps;
        float fall;
    };
    // 25 steps of 0.02 s from rest at 9.81 * sin 45 along the axis: 0.5 * g' * h^2 * 25 * 26. Upright,
    // a free fall would pass 1.5 within 50 steps.
    const float slid = 0.5f * 9.81f * std::sin(0.785398163f) * 0.02f * 0.02f * 25.0f * 26.0f;
    const Case cases[] = {
        {"level", 0.0f, false, 25, 0.0f}, {"upright", 90.0f, true, 50, 1.5f}, {"diagonal", 45.0f, false, 25, slid}};
    for (const Case& c : cases) {
        GameObject& slider = Make(c.what, 0.0f, 5.0f);
        Add<Rigidbody2D>(slider);
        auto& joint = Add<SliderJoint2D>(slider);
        joint.SetAngle(c.angle);
        joint.SetLimits(JointTranslationLimits2D{-1.5f, 1.5f}, c.limited);
        joint.SetConnectedAnchor(Vector2f{0.0f, 5.0f});
        Load(slider);
        ASSERT_NE(joint.GetJoint(), nullptr) << c.what;
        Step(c.steps);
        const Vector3f at = slider.GetTransformComponent()->GetPosition();
        const float axis = c.angle * 0.0174532925f;
        // The way it moved lies along the axis and goes down by the expected length.
        EXPECT_NEAR(at.x * std::sin(axis) - (at.y - 5.0f) * std::cos(axis), 0.0f, 1e-3f) << c.what;
        EXPECT_NEAR(std::hypot(at.x, at.y - 5.0f), c.fall, 1e-2f) << c.what;
        EXPECT_LE(at.y, 5.0f + 1e-3f) << c.what;
    }
}

// A weight on a spring from a world point settles below the spring's rest length of 1 by
// g / (2 pi f)^2, the stretch at which the spring holds its weight; without a frequency the spring
// is rigid and the weight hangs at the rest length.
TEST_F(Physics2DJoints, ASpringHoldsItsWeightByItsStiffnessOrRigidlyWithoutAFrequency) {
    struct Case {
        const char* what;
        float frequency;
        float stretch;
    };
    const float omega = 2.0f * 3.14159265f;
    const Case cases[] = {{"1 Hz", 1.0f, 9.81f / (omega * omega)}, {"rigid", 0.0f, 0.0f}};
    for (const Case& c : cases) {
        GameObject& weight = Make(c.what, 0.0f, 8.0f);
        Add<Rigidbody2D>(weight);
        auto& spring = Add<SpringJoint2D>(weight);
        spring.SetFrequency(c.frequency);
        spring.SetDampingRatio(1.0f);
        spring.SetConnectedAnchor(Vector2f{0.0f, 9.0f});
        Load(weight);
        ASSERT_NE(spring.GetJoint(), nullptr) << c.what;
        Step(500);
        const Vector3f at = weight.GetTransformComponent()->GetPosition();
        EXPECT_NEAR(at.x, 0.0f, 1e-4f) << c.what;
        EXPECT_NEAR(at.y, 8.0f - c.stretch, 2e-3f) << c.what;
    }
}

} // namespace
} // namespace Orvex
