/*
 * Exercises a rigid body from the creation of its kit actor through settings, forces, storage and
 * root motion. Bodies are made by one fixture helper, changed through the component, and then
 * checked either on the component, on the kit actor behind it or in the list of recorded kit
 * calls. That call list is shared by the whole process, so the fixture empties it before a test,
 * and tests empty it again just before the action they want to count. Cases that depend on
 * movement advance the scene by fixed steps of 0.02 s.
 */
#include "Runtime/Dynamics/Rigidbody.h"

#include "Platform/PhysicsKit/KitActor.h"
#include "Platform/PhysicsKit/KitCallRecord.h"
#include "Platform/PhysicsKit/KitScene.h"
#include "Runtime/Dynamics/KitConversions.h"
#include "Runtime/Dynamics/PhysicsManager.h"
#include "Runtime/Dynamics/PhysicsModuleState.h"
#include "Runtime/Dynamics/Tests/DynamicsTestClasses.h"
#include "Runtime/Dynamics/Tests/PhysicsSceneTest.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/Managers/ManagerContext.h"
#include "Runtime/ObjectModel/Managers/TimeManager.h"
#include "Runtime/ObjectModel/MessageRecord.h"
#include "Runtime/ObjectModel/MessageRecords.h"
#include "Runtime/ObjectModel/RootMotionData.h"
#include "Runtime/ObjectModel/Tests/StoredRecordBytes.h"
#include "Runtime/ObjectModel/Transform.h"
#include "Runtime/Testing/ConsoleCapture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace Orvex {
namespace {

using Kit::CallRecord;

// The scene fixture with the kit's calls recorded.
class RigidbodyTest : public PhysicsSceneTest {
protected:
    // The base scene is built before the record is cleared and switched on, so a test sees only
    // the calls it causes itself.
    void SetUp() override {
        PhysicsSceneTest::SetUp();
        CallRecord::Clear();
        CallRecord::SetEnabled(true);
    }
    // Recording stops before the scene is taken down, which keeps the teardown's own kit calls out
    // of the list.
    void TearDown() override {
        CallRecord::SetEnabled(false);
        PhysicsSceneTest::TearDown();
    }

    // Gives a body without any collider. Activation comes before OnLoaded, so the body is loaded
    // in the state it is meant to have; with active false it is loaded while its object is still
    // inactive.
    Rigidbody& MakeBody(const char* name, float height, bool active = true) {
        DynamicsTestObject& object = Make(name, height);
        Rigidbody& body = object.Add<Rigidbody>();
        if (active)
            object.Activate();
        body.OnLoaded(0);
        return body;
    }
};

TEST_F(RigidbodyTest, CreatesItsActorFromItsSettings) {
    Rigidbody& body = MakeBody("body", 0);
    ASSERT_NE(body.GetActor(), nullptr);
    EXPECT_TRUE(body.IsInMainScene());
    EXPECT_EQ(CallRecord::GetCalls("createActor").front(), "createActor(true, 0, 0, 0, 0)");
    Kit::BodyDesc desc;
    ASSERT_TRUE(body.GetActor()->saveBodyToDesc(desc));
    EXPECT_EQ(desc.flags, 0x900u);
    EXPECT_EQ(desc.massSpaceInertia.x, 1.0f);
    EXPECT_EQ(desc.mass, 1.0f);
    EXPECT_FLOAT_EQ(desc.angularDamping, 0.05f);
    // The actor points back at its component, which is how kit results can be traced to the body.
    EXPECT_EQ(body.GetActor()->userData, &body);
}

TEST_F(RigidbodyTest, FallsInTheFixedStepAndWritesItsPoseBack) {
    Rigidbody& body = MakeBody("body", 10);
    Step(50);
    const Transform& transform = *body.GetGameObject()->GetTransformComponent();
    // Each step adds to the velocity first and then moves, so the drop after n steps is g * dt *
    // dt * n * (n + 1) / 2. With 9.81, 0.02 s and 50 steps that is 9.81 * 0.0004 * 1275 = 5.0031,
    // leaving 4.9969. The continuous formula would give 5.095, well outside the tolerance.
    EXPECT_NEAR(transform.GetPosition().y, 4.9969f, 1e-3f);
}

// The actor exists even while the object is inactive, but in a separate scene that Step does not
// advance. Activation has to bring it into the main scene with its velocity intact.
TEST_F(RigidbodyTest, AnInactiveBodyWaitsInTheHoldingSceneAndKeepsItsVelocity) {
    Rigidbody& body = MakeBody("body", 0, false);
    EXPECT_FALSE(body.IsInMainScene());
    EXPECT_EQ(body.GetActor()->getScene().getNbActors(), 1u);
    EXPECT_EQ(&body.GetActor()->getScene(), GetHoldingScene());
    body.SetUseGravity(false);
    body.SetVelocity(Vector3f(3, 0, 0));
    Step(5);
    // A velocity of 3 would have moved it 0.3 in five steps if its scene had been stepped.
    EXPECT_EQ(body.GetPosition().x, 0.0f);
    body.GetGameObject()->Activate();
    body.OnLoaded(1);
    EXPECT_TRUE(body.IsInMainScene());
    EXPECT_FLOAT_EQ(body.GetVelocity().x, 3.0f);
}

TEST_F(RigidbodyTest, ConstraintsKeepOnlyTheFreezeBitsAndClearingThemWakes) {
    Rigidbody& body = MakeBody("body", 0);
    // Bit 0 is not a freeze bit: 0x7F & 0x7E leaves 0x7E.
    body.SetConstraints(0x7F);
    EXPECT_EQ(body.GetConstraints(), 0x7E);
    EXPECT_TRUE(body.GetActor()->readBodyFlag(0x7E));
    // Drops the calls made so far, so that the single wakeUp counted below belongs to the clearing
    // of the constraints.
    CallRecord::Clear();
    body.SetConstraints(0);
    EXPECT_EQ(CallRecord::GetCalls("wakeUp").size(), 1u);
    EXPECT_FALSE(body.GetActor()->readBodyFlag(Kit::kBodyFrozenPosY));
}

TEST_F(RigidbodyTest, ForcesMoveDynamicBodiesAndSkipKinematicOnes) {
    Rigidbody& pushed = MakeBody("pushed", 0);
    Rigidbody& ghost = MakeBody("ghost", 0);
    pushed.SetUseGravity(false);
    ghost.SetIsKinematic(true);
    EXPECT_TRUE(ghost.IsKinematic());
    // A velocity change acts at once and ignores mass, so the velocity can be read before any
    // step.
    pushed.AddForce(Vector3f(0, 0, 1), Kit::kVelocityChange);
    ghost.AddForce(Vector3f(0, 0, 1), Kit::kVelocityChange);
    EXPECT_FLOAT_EQ(pushed.GetVelocity().z, 1.0f);
    EXPECT_EQ(ghost.GetVelocity().z, 0.0f);
    Step(10);
    // 10 steps of 0.02 s at 1 unit per second.
    EXPECT_NEAR(pushed.GetPosition().z, 0.2f, 1e-5f);
    EXPECT_EQ(ghost.GetPosition().z, 0.0f);
}

TEST_F(RigidbodyTest, CentreOfMassSetByHandSurvivesALaterMass) {
    Rigidbody& body = MakeBody("body", 0);
    // The order matters: the mass is set after the centre, and must not cause the centre to be
    // worked out afresh.
    body.SetCenterOfMass(Vector3f(0, 0.5f, 0));
    body.SetMass(3);
    EXPECT_FLOAT_EQ(body.GetActor()->getCMassLocalPosition().y, 0.5f);
    EXPECT_FLOAT_EQ(body.GetMass(), 3.0f);
}

TEST_F(RigidbodyTest, StoresItsSettingsInOrder) {
    Rigidbody& body = MakeBody("body", 0);
    body.SetConstraints(0x14);
    DynamicArray<uint8_t> written(kMemTempAlloc);
    ASSERT_TRUE(WriteObjectRecord(body, written));
    StoredRecordBytes expected;
    expected.Int32(body.GetGameObject()->GetInstanceID()).Int32(0);
    // The three single bytes end at offset 4 + 4 + 12 + 3 = 23, so padding is needed before the
    // constraints can start on a four byte boundary. A change of order or width here changes the
    // stored format.
    expected.Float(1).Float(0).Float(0.05f).Byte(1).Byte(0).Byte(0).Align().Int32(0x14).Int32(0);
    EXPECT_EQ(HexOf(written), HexOf(expected.Get()));
}

TEST_F(RigidbodyTest, ConsistencyRaisesATinyMass) {
    Rigidbody& body = MakeBody("body", 0);
    body.SetMass(0);
    body.CheckConsistency();
    // Loading again hands the corrected mass to the actor.
    body.OnLoaded(0);
    EXPECT_FLOAT_EQ(body.GetMass(), 1e-7f);
}

// A body whose mass comes from its shapes, set to no mass or less: the least mass, not a centre of
// mass divided by nothing, so the box still falls and its pose stays a number.
TEST_F(RigidbodyTest, NoMassOrLessGivesAShapedBodyTheLeastMass) {
    float height = 0;
    for (const float mass : {0.0f, -2.0f}) {
        // Apart from the last one's box.
        height += 3;
        Rigidbody& body = FallingBox(height);
        body.SetMass(mass);
        // Ten steps drop a free body by about 9.81 * 0.0004 * 55 = 0.22, enough to tell falling
        // from standing still.
        Step(10);
        EXPECT_FLOAT_EQ(body.GetMass(), 1e-7f) << mass;
        EXPECT_TRUE(std::isfinite(body.GetPosition().y)) << mass;
        EXPECT_LT(body.GetPosition().y, height) << mass;
    }
}

TEST_F(RigidbodyTest, TooDeepAHierarchyLogsAndJoinsTheLastList) {
    Rigidbody& body = MakeBody("body", 0);
    ConsoleCapture console;
    // Depth 70 is past the end; the returned index 63 is the list the body really joined.
    EXPECT_EQ(m_Manager->AddRigidbodyToDepthList(70, body), 63);
    EXPECT_NE(console.GetText().find(
                  "Too deep hierarchy to perform rigidbody ordering. Nested rigidbodies might look strange"),
              std::string::npos);
    // Removal needs the index that was returned, not the depth that was asked for.
    m_Manager->RemoveRigidbodyFromDepthList(body, 63);
}

// A quarter turn about z: the body's x axis points along world y, its y axis along world -x.
constexpr Quaternionf kQuarterTurnAboutZ{0, 0, 0.70710677f, 0.70710677f};

// The payload carries the address of the motion, not a copy, so the receiver can set didApply on
// the caller's own record. The motion has to stay alive until SendMessage returns.
void SendRootMotion(Rigidbody& body, RootMotionData& motion) {
    body.GetGameObject()->SendMessage(kOnAnimatorMoveBuiltin,
                                      MessagePayload::Address(kMessageParameterRootMotion, &motion));
}

// A dynamic body takes the frame's motion as velocity, its own vertical velocity (in its own frame)
// kept by the gravity weight, and gravity is eased by the rest of the weight.
TEST_F(RigidbodyTest, RootMotionBecomesADynamicBodysVelocityInItsOwnFrame) {
    struct Case {
        Quaternionf bodyRotation;
        // Per unit of the frame's inverse delta time, plus a constant part from the body's own
        // velocity (0, -4, 0) kept by the weight 0.25.
        Vector3f perInverseDelta;
        Vector3f kept;
    };
    // The motion is (0.1, 0.2, 0.3) with a gravity weight of 0.25. For the upright body only y is
    // blended: 0.2 * 0.75 = 0.15, plus -4 * 0.25 = -1 of its own velocity. For the turned body the
    // blended axis is world x, 0.1 * 0.75 = 0.075, while y keeps its full 0.2.
    const Case cases[] = {
        {Quaternionf::identity, Vector3f(0.1f, 0.15f, 0.3f), Vector3f(0, -1, 0)},
        // Its vertical axis is world -x: that part of the motion is blended, its own velocity
        // (along its x axis) is not kept.
        {kQuarterTurnAboutZ, Vector3f(0.075f, 0.2f, 0.3f), Vector3f(0, 0, 0)},
    };
    // Moves the clock on so that the frame has a length; the inverse is read back and must not be
    // zero, since the expected velocity is scaled by it.
    m_Time->SetTime(m_Time->GetCurTime() + 0.2);
    const float perSecond = m_Time->GetInvDeltaTime();
    ASSERT_GT(perSecond, 0.0f);
    for (const Case& c : cases) {
        Rigidbody& body = MakeBody("body", 0);
        body.GetActor()->setGlobalOrientationQuat(ToKit(c.bodyRotation));
        body.SetVelocity(Vector3f(0, -4, 0));
        RootMotionData motion{Vector3f(0.1f, 0.2f, 0.3f), kQuarterTurnAboutZ, 0.25f, false};
        CallRecord::Clear();
        SendRootMotion(body, motion);
        EXPECT_TRUE(motion.didApply);
        const Vector3f expected = c.perInverseDelta * perSecond + c.kept;
        const Vector3f velocity = body.GetVelocity();
        for (int axis = 0; axis < 3; ++axis)
            EXPECT_NEAR(velocity[axis], expected[axis], 1e-4f) << "axis " << axis;
        // The motion's rotation is a target and not a turn to add: the body that already had it
        // stays as it was. The velocity was split by the rotation the body had before the message.
        EXPECT_NEAR(Dot(body.GetRotation(), kQuarterTurnAboutZ), 1.0f, 1e-5f);
        // Minus (1 - 0.25) of gravity; for the default mass of 1 this leaves a quarter of it
        // acting.
        const Vector3f eased = m_Manager->GetGravity() * -0.75f;
        const std::vector<std::string> forces = CallRecord::GetCalls("addForce");
        CallRecord::Clear();
        // The expected call is put through the same recorder, so both sides get the same text
        // formatting and can be compared as strings.
        CallRecord::Add("addForce", ToKit(eased), static_cast<int32_t>(Kit::kForce), true);
        EXPECT_EQ(forces, CallRecord::GetCalls());
    }
}

// A kinematic body is moved by the motion; a record already handled is left alone, and a body
// without gravity has none to ease.
TEST_F(RigidbodyTest, RootMotionMovesAKinematicBodyAndSkipsWhatIsNotItsToApply) {
    Rigidbody& kinematic = MakeBody("kinematic", 1);
    kinematic.SetIsKinematic(true);
    RootMotionData moved{Vector3f(0.5f, 0, 0), kQuarterTurnAboutZ, 1, false};
    SendRootMotion(kinematic, moved);
    // No step is taken: the position has already changed when the message returns, by the motion's
    // offset from where the body stood.
    EXPECT_NEAR(kinematic.GetPosition().x, 0.5f, 1e-6f);
    EXPECT_NEAR(kinematic.GetPosition().y, 1.0f, 1e-6f);
    EXPECT_NEAR(Dot(kinematic.GetRotation(), kQuarterTurnAboutZ), 1.0f, 1e-5f);

    Rigidbody& handled = MakeBody("handled", 0);
    // didApply is already true on entry, which has to stop both the velocity and the rotation.
    RootMotionData done{Vector3f(1, 1, 1), kQuarterTurnAboutZ, 0, true};
    SendRootMotion(handled, done);
    EXPECT_EQ(handled.GetVelocity().x, 0.0f);
    EXPECT_NEAR(Dot(handled.GetRotation(), Quaternionf::identity), 1.0f, 1e-6f);

    Rigidbody& weightless = MakeBody("weightless", 0);
    weightless.SetUseGravity(false);
    // A weight of 0 would ask for the whole of gravity to be countered, so an unwanted force could
    // not go unnoticed.
    RootMotionData blended{Vector3f(0, 0, 0), Quaternionf::identity, 0, false};
    CallRecord::Clear();
    SendRootMotion(weightless, blended);
    EXPECT_TRUE(blended.didApply);
    EXPECT_TRUE(CallRecord::GetCalls("addForce").empty());
}

} // namespace
} // namespace Orvex
