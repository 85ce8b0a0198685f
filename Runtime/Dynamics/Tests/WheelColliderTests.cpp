/*
 * Checks the wheel collider's stored form, clamping, scaling and kit calls, and runs a short
 * simulation of a car. The tests build a car through Body and Wheel, activate it, and then call
 * Awake on each wheel, since a wheel gets its shape only when it can find a body. The call
 * recorder is shared static state: a test clears and enables it just before the step it examines,
 * so the compared strings come from that step alone.
 */
#include "Runtime/Dynamics/WheelCollider.h"

#include "Platform/PhysicsKit/KitCallRecord.h"
#include "Platform/PhysicsKit/KitShape.h"
#include "Runtime/Dynamics/BoxCollider.h"
#include "Runtime/Dynamics/Rigidbody.h"
#include "Runtime/Dynamics/Tests/PhysicsSceneTest.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/Serialize/InMemorySerialization.h"
#include "Runtime/ObjectModel/Transform.h"
#include "Runtime/Testing/ConsoleCapture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace Orvex {
namespace {

using Kit::CallRecord;

class WheelColliderTest : public PhysicsSceneTest {
protected:
    void TearDown() override {
        // The recorder's switch is static, so a test that turned it on would otherwise leave it on
        // for the next one.
        CallRecord::SetEnabled(false);
        PhysicsSceneTest::TearDown();
    }

    // A body of the given mass with a flat box for its inertia.
    Rigidbody& Body(DynamicsTestObject& object, float mass) {
        Rigidbody& body = object.Add<Rigidbody>();
        object.Add<BoxCollider>().SetSize(Vector3f(1, 0.4f, 2));
        body.SetMass(mass);
        return body;
    }
    // The wheel's own game object made active once its body's is.
    static void Awake(WheelCollider& wheel) {
        wheel.GetGameObject()->Activate();
        wheel.OnLoaded(0);
    }
    // A wheel in its reset state, hung below the body at a local offset.
    WheelCollider& Wheel(DynamicsTestObject& body, const Vector3f& offset, const char* name = "wheel") {
        DynamicsTestObject& object = Make(name, 0);
        object.GetTransform().SetParent(&body.GetTransform());
        object.GetTransform().SetLocalPosition(offset);
        WheelCollider& wheel = object.Add<WheelCollider>();
        // The tests build on these reset values, such as radius 1, travel 0.1 and mass 1, and
        // override only what they examine.
        wheel.Reset();
        return wheel;
    }
};

TEST_F(WheelColliderTest, TheStoredFormIsEightyBytesAfterTheGameObjectAndKeepsEnabled) {
    DynamicsTestObject& object = Make("stored", 0);
    WheelCollider& wheel = object.Add<WheelCollider>();
    wheel.Reset();
    wheel.SetRadius(0.35f);
    wheel.SetEnabled(false);
    DynamicArray<uint8_t> bytes;
    ASSERT_TRUE(WriteObjectToVector(wheel, bytes, 0));
    ASSERT_GE(bytes.size(), 80u);
    // Counting back from the end skips whatever the component base writes first. The 80 bytes are
    // centre 12, radius 4, travel 4, spring 12, mass 4, two curves of 20 each, and the enabled
    // byte padded to 4.
    const size_t fields = bytes.size() - 80;
    float radius;
    std::memcpy(&radius, bytes.data() + fields + 12, sizeof radius);
    EXPECT_EQ(radius, 0.35f);

    // A mass below the smallest, as a file may hold it, is clamped when read.
    const float tiny = 1e-7f;
    // The mass lies at 32, after centre 12, radius 4, travel 4 and spring 12. Patching the bytes
    // gets round SetMass, so the clamp seen below is the one made on reading.
    std::memcpy(bytes.data() + fields + 32, &tiny, sizeof tiny);
    DynamicsTestObject& copy = Make("copy", 0);
    WheelCollider& read = copy.Add<WheelCollider>();
    ASSERT_TRUE(ReadObjectFromVector(read, bytes, 0));
    EXPECT_FALSE(read.GetEnabled());
    EXPECT_EQ(read.GetRadius(), 0.35f);
    EXPECT_EQ(read.GetMass(), WheelCollider::kSmallestMass);
}

TEST_F(WheelColliderTest, ItsMassStaysAtLeastTheSmallestAndTheKitGetsItsInverse) {
    DynamicsTestObject& car = Make("car", 2);
    Body(car, 10);
    WheelCollider& wheel = Wheel(car, Vector3f(0, -0.5f, 0));
    car.Activate();
    Awake(wheel);
    ASSERT_NE(wheel.GetShape(), nullptr);
    CallRecord::Clear();
    CallRecord::SetEnabled(true);
    wheel.SetMass(0);
    EXPECT_EQ(wheel.GetMass(), 1e-5f);
    // SetMass does not compare with the old value, so passing the same mass back still reaches the
    // kit and gives the second record.
    wheel.SetMass(wheel.GetMass());
    EXPECT_EQ(CallRecord::GetCalls("setInverseWheelMass"),
              (std::vector<std::string>{"setInverseWheelMass(1e+05)", "setInverseWheelMass(1e+05)"}));
    EXPECT_EQ(wheel.GetShape()->getWheel().inverseWheelMass, 1e5f);
}

TEST_F(WheelColliderTest, OnlyTheYScaleSizesRadiusAndTravel) {
    struct Case {
        Vector3f scale;
        float radius, travel;
    };
    // The expected values are 0.4 and 0.2 times the absolute Y scale: 2 and -2 both give 0.8 and
    // 0.4, while X and Z scales of 3 and 5 change nothing.
    const Case cases[] = {{{1, 2, 1}, 0.8f, 0.4f}, {{3, 1, 5}, 0.4f, 0.2f}, {{1, -2, 1}, 0.8f, 0.4f}};
    for (const Case& c : cases) {
        DynamicsTestObject& car = Make("car", 3);
        Body(car, 10);
        WheelCollider& wheel = Wheel(car, Vector3f(0, -0.5f, 0));
        // The scale is set before the shape exists, so this covers the values Create computes, not
        // a later ScaleChanged.
        wheel.GetGameObject()->GetTransformComponent()->SetLocalScale(c.scale);
        wheel.SetRadius(0.4f);
        wheel.SetSuspensionDistance(0.2f);
        car.Activate();
        Awake(wheel);
        ASSERT_NE(wheel.GetShape(), nullptr);
        EXPECT_FLOAT_EQ(wheel.GetShape()->getRadius(), c.radius) << c.scale.x;
        EXPECT_FLOAT_EQ(wheel.GetShape()->getWheel().suspensionTravel, c.travel) << c.scale.x;
    }
}

TEST_F(WheelColliderTest, WithoutABodyItReportsAndStaysWithoutAShape) {
    DynamicsTestObject& object = Make("loose", 1);
    WheelCollider& wheel = object.Add<WheelCollider>();
    wheel.Reset();
    // Capturing starts before activation, so the message is caught whichever of the next two calls
    // tries to create the shape.
    ConsoleCapture console;
    object.Activate();
    wheel.OnLoaded(0);
    EXPECT_EQ(wheel.GetShape(), nullptr);
    EXPECT_NE(console.GetText().find("WheelCollider requires an attached Rigidbody to function."),
              std::string::npos);
}

// The centre setter re-places the shape through the scale and wakes the body; like every move of
// a wheel, it leaves the body's mass distribution as it is.
TEST_F(WheelColliderTest, MovingItsCentreReplacesTheShapeAndWakesTheBodyWithoutAMassUpdate) {
    DynamicsTestObject& car = Make("car", 2);
    Body(car, 10);
    WheelCollider& wheel = Wheel(car, Vector3f(0, -0.5f, 0));
    wheel.GetGameObject()->GetTransformComponent()->SetLocalScale(Vector3f(1, 2, 1));
    car.Activate();
    Awake(wheel);
    ASSERT_NE(wheel.GetShape(), nullptr);
    CallRecord::Clear();
    CallRecord::SetEnabled(true);
    wheel.SetCenter(Vector3f(0, -0.25f, 0));
    // The centre is scaled but the wheel object's own offset is not: -0.5 + 2 · -0.25 = -1.
    EXPECT_FLOAT_EQ(wheel.GetShape()->getLocalPose().t.y, -1);
    // Exactly one wake is expected; if the centre change also counted as a scale change,
    // ScaleChanged would add another.
    EXPECT_EQ(CallRecord::GetCalls("wakeUp"), (std::vector<std::string>{"wakeUp(0.39999998)"}));
    EXPECT_TRUE(CallRecord::GetCalls("updateMassFromShapes").empty());
}

TEST_F(WheelColliderTest, TheKitGetsWheelFlagsSixAndTheFrictionlessMaterial) {
    DynamicsTestObject& car = Make("car", 2);
    Body(car, 10);
    WheelCollider& wheel = Wheel(car, Vector3f(0, -0.5f, 0));
    // Set before creation on purpose: Create clears the flag, so it must read false afterwards.
    wheel.SetIsTrigger(true);
    CallRecord::Clear();
    CallRecord::SetEnabled(true);
    car.Activate();
    Awake(wheel);
    ASSERT_NE(wheel.GetShape(), nullptr);
    EXPECT_FALSE(wheel.GetIsTrigger());
    EXPECT_EQ(CallRecord::GetCalls("wheelShape"), (std::vector<std::string>{"wheelShape(1, 0.1, 1, 6)"}));
    // Type 4, then the flags, the layer and the material index.
    const std::vector<std::string> shapes = CallRecord::GetCalls("createShape");
    // The body's box may be recorded as well, but the wheel is awoken last, so its record is at
    // the back.
    ASSERT_FALSE(shapes.empty());
    EXPECT_EQ(shapes.back().substr(0, 14), "createShape(4,");
    EXPECT_EQ(shapes.back().substr(shapes.back().rfind(',')), ", 2)");
}

TEST_F(WheelColliderTest, ABodyOnFourWheelsSettlesOnItsSpringsAndRollsWhenPushed) {
    // The floor's top is at 0.5, the first term of the height worked out below.
    Floor().SetSize(Vector3f(100, 1, 100));
    DynamicsTestObject& car = Make("car", 2);
    Rigidbody& body = Body(car, 400);
    std::vector<WheelCollider*> wheels;
    for (const Vector3f corner : {Vector3f(-0.8f, -0.5f, 1), Vector3f(0.8f, -0.5f, 1),
                                  Vector3f(-0.8f, -0.5f, -1), Vector3f(0.8f, -0.5f, -1)}) {
        WheelCollider& wheel = Wheel(car, corner);
        wheel.SetRadius(0.3f);
        wheel.SetSuspensionDistance(0.3f);
        wheel.SetSuspensionSpring(JointSpring{20000, 2000, 0});
        wheels.push_back(&wheel);
    }
    car.Activate();
    body.OnLoaded(0);
    for (WheelCollider* wheel : wheels)
        Awake(*wheel);
    // Each wheel carries a mass of 100, for which critical damping is 2 · √(20000 · 100) ≈ 2828. A
    // damper of 2000 is about 0.7 of that, so the bounce dies out well before the check.
    Step(300);
    // Each spring carries a quarter of the weight: 400 · 9.81 / 4 / 20000 = 0.049 of compression, so the
    // wheel centres ride at 0.5 + 0.3 + 0.3 − 0.049 and the body half a metre above them.
    EXPECT_NEAR(car.GetTransform().GetPosition().y, 1.551f, 0.02f);
    // The height alone could match while the body is passing through it; a vertical speed near
    // zero shows that it rests there.
    EXPECT_NEAR(body.GetVelocity().y, 0, 0.02f);

    // A velocity change does not depend on mass, so the push adds a speed of 3 along Z even to a
    // body of 400.
    body.AddForce(Vector3f(0, 0, 3), Kit::kVelocityChange);
    Step(50);
    EXPECT_GT(car.GetTransform().GetPosition().z, 2.0f);
    EXPECT_NEAR(car.GetTransform().GetPosition().y, 1.551f, 0.05f);
    EXPECT_NEAR(car.GetTransform().GetPosition().x, 0, 0.05f);
}

} // namespace
} // namespace Orvex
