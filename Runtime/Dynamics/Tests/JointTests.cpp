/*
 * Checks how the joint components turn their settings into the physics kit's joint descriptions,
 * and how the finished joints behave. Most tests build a body, a box and a joint through Jointed,
 * change settings, call the joint's OnLoaded by hand and read the kit joint back with Running.
 * Others step the scene to watch limits, breaks and messages, call the component's own
 * calculations directly, or compare the names of the stored fields.
 */
#include "Runtime/Dynamics/CharacterJoint.h"
#include "Runtime/Dynamics/ConfigurableJoint.h"
#include "Runtime/Dynamics/FixedJoint.h"
#include "Runtime/Dynamics/HingeJoint.h"
#include "Runtime/Dynamics/SpringJoint.h"

#include "Platform/PhysicsKit/KitActor.h"
#include "Platform/PhysicsKit/KitD6Joint.h"
#include "Platform/PhysicsKit/KitScene.h"
#include "Runtime/Dynamics/BoxCollider.h"
#include "Runtime/Dynamics/CharacterController.h"
#include "Runtime/Dynamics/PhysicsModuleState.h"
#include "Runtime/Dynamics/Rigidbody.h"
#include "Runtime/Dynamics/Tests/FixedLocalBounds.h"
#include "Runtime/Dynamics/Tests/PhysicsSceneTest.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/Serialize/TypeTreeTransfer.h"
#include "Runtime/ObjectModel/Transform.h"
#include "Runtime/Testing/ConsoleCapture.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <limits>
#include <string>

namespace Orvex {
namespace {

class JointTest : public PhysicsSceneTest {
protected:
    // An active unit box with a body at the height, and a joint of the kind added to it.
    template <class T>
    T& Jointed(const char* name, float height) {
        DynamicsTestObject& object = Make(name, height);
        Rigidbody& body = object.Add<Rigidbody>();
        BoxCollider& box = object.Add<BoxCollider>();
        T& joint = object.Add<T>();
        // Reset runs before activation, so the joint is first made from its default settings.
        joint.Reset();
        object.Activate();
        // Only the body and the box are loaded here. Activation has already made a kit joint, and
        // a test calls the joint's OnLoaded itself once its settings are in.
        body.OnLoaded(0);
        box.OnLoaded(0);
        return joint;
    }
    template <class Desc>
    static Desc Running(const Joint& joint) {
        // Desc has to fit the kit joint: the tests read fixed, character and configurable joints
        // as D6JointDesc, hinges as RevoluteJointDesc and springs as DistanceJointDesc. A missing
        // joint is reported with EXPECT, since ASSERT cannot be used in a function that returns a
        // value, and the default description is returned.
        Desc desc;
        EXPECT_NE(joint.GetKitJoint(), nullptr);
        if (joint.GetKitJoint() != nullptr)
            joint.GetKitJoint()->saveToDesc(desc);
        return desc;
    }
    // The joint's object must have a Rigidbody, because the query's result is used unchecked;
    // Jointed adds one.
    static Kit::Actor* ActorOf(const Joint& joint) {
        return static_cast<Rigidbody*>(joint.GetGameObject()->QueryComponentDerivedFrom(Rigidbody::kClassID))
            ->GetActor();
    }
};

TEST_F(JointTest, HingeLimitsAreBoundedToAFullTurnAndOrderedWithTheirBounces) {
    struct Case {
        float min, max, minBounce, maxBounce;
        size_t reports;
        float low, lowBounce, high, highBounce;
    };
    // Row one: -400 is cut to -360 degrees, -6.2831855 in radians, with one report. Row two: 60
    // and -30 are crossed, so they change places along with their bounces: low becomes -30 degrees
    // with 0.2 and high 60 degrees with 0.1, without a report. Row three: both ends are cut, with
    // a report for each.
    const Case cases[] = {
        {-400, 30, 0, 0, 1, -6.2831855f, 0, 0.5235988f, 0},
        {60, -30, 0.1f, 0.2f, 0, -0.5235988f, 0.2f, 1.0471976f, 0.1f},
        {-500, 500, 0, 0, 2, -6.2831855f, 0, 6.2831855f, 0},
    };
    for (const Case& c : cases) {
        HingeJoint& hinge = Jointed<HingeJoint>("hinge", 5);
        JointLimits limits;
        limits.min = c.min;
        limits.max = c.max;
        limits.minBounce = c.minBounce;
        limits.maxBounce = c.maxBounce;
        hinge.SetLimits(limits);
        hinge.SetUseLimits(true);
        // Capture starts after the setters, so just the reports printed by OnLoaded are counted.
        ConsoleCapture console;
        hinge.OnLoaded(0);
        const std::string text = console.GetText();
        size_t reports = 0;
        // The first search needs the whole message; later ones look for its opening words from one
        // past the last match. If the full text never appears, the count stays zero.
        for (size_t at =
                 text.find("Joint limits for hinge joint out of bounds. Limits need to be between -360 and "
                           "360 degrees.");
             at != std::string::npos; at = text.find("Joint limits for hinge joint", at + 1))
            ++reports;
        EXPECT_EQ(reports, c.reports) << c.min << " " << c.max;
        const auto desc = Running<Kit::RevoluteJointDesc>(hinge);
        EXPECT_FLOAT_EQ(desc.limit.low.value, c.low);
        EXPECT_FLOAT_EQ(desc.limit.low.restitution, c.lowBounce);
        EXPECT_FLOAT_EQ(desc.limit.high.value, c.high);
        EXPECT_FLOAT_EQ(desc.limit.high.restitution, c.highBounce);
        EXPECT_EQ(desc.flags, Kit::kRevoluteLimitEnabled);
        EXPECT_EQ(hinge.GetKitJoint() != nullptr, true);
    }
}

TEST_F(JointTest, HingeAnglesReachTheKitInRadians) {
    HingeJoint& hinge = Jointed<HingeJoint>("hinge", 5);
    hinge.SetMotor(JointMotor{90, 10, 1});
    hinge.SetSpring(JointSpring{3, 1, 180});
    hinge.SetUseMotor(true);
    hinge.SetUseSpring(true);
    hinge.OnLoaded(0);
    const auto desc = Running<Kit::RevoluteJointDesc>(hinge);
    // 90 degrees per second become pi/2 and the spring's target of 180 degrees becomes pi, while
    // the motor's force of 10 passes unchanged. The comparison is exact, so the conversion has to
    // round to these very floats.
    EXPECT_EQ(desc.motor.velTarget, 1.5707964f);
    EXPECT_EQ(desc.motor.maxForce, 10.0f);
    EXPECT_EQ(desc.motor.freeSpin, 1);
    EXPECT_EQ(desc.spring.targetValue, 3.1415927f);
    EXPECT_EQ(desc.flags, Kit::kRevoluteMotorEnabled | Kit::kRevoluteSpringEnabled);
}

// The stored limits carry no hardness: the hinge still stops at a limit without bounce and comes
// back off one with it.
TEST_F(JointTest, AHingeSwungIntoItsLimitComesBackByItsBounce) {
    for (const float bounce : {0.0f, 0.5f}) {
        // The heights come to 5 and 10, which keeps the unit boxes of the two passes apart.
        HingeJoint& hinge = Jointed<HingeJoint>("hinge", 5 + 10 * bounce);
        Rigidbody& body =
            *static_cast<Rigidbody*>(hinge.GetGameObject()->QueryComponentDerivedFrom(Rigidbody::kClassID));
        // Without gravity, nothing but the limit should change the spin.
        body.SetUseGravity(false);
        JointLimits limits;
        limits.min = -30;
        limits.max = 30;
        limits.maxBounce = bounce;
        hinge.SetLimits(limits);
        hinge.SetUseLimits(true);
        hinge.OnLoaded(0);
        ASSERT_NE(hinge.GetKitJoint(), nullptr);
        body.SetAngularVelocity(Vector3f(2, 0, 0));
        Step(30);
        // A spin of 2 should come back as 0 without bounce and as -1 with a bounce of 0.5, give or
        // take 0.15.
        EXPECT_NEAR(body.GetAngularVelocity().x, -2 * bounce, 0.15f) << "bounce " << bounce;
    }
}

TEST_F(JointTest, AnEndlessBreakForceIsTheLargestFloatAndZeroIsRefused) {
    FixedJoint& joint = Jointed<FixedJoint>("fixed", 5);
    joint.OnLoaded(0);
    const auto desc = Running<Kit::D6JointDesc>(joint);
    EXPECT_EQ(desc.maxForce, 3.4028235e38f);
    EXPECT_EQ(desc.maxTorque, 3.4028235e38f);
    // The kit joint points back at the component it was made for.
    EXPECT_EQ(desc.userData, &joint);

    // Built by hand instead of through Jointed, because the zero break force has to be set before
    // Activate tries to make the joint. The console is captured just before that call for the same
    // reason.
    DynamicsTestObject& object = Make("refused", 5);
    object.Add<Rigidbody>();
    FixedJoint& refused = object.Add<FixedJoint>();
    refused.SetBreakForce(0);
    ConsoleCapture console;
    object.Activate();
    EXPECT_EQ(refused.GetKitJoint(), nullptr);
    EXPECT_NE(console.GetText().find("NpScene::createJoint: desc.isValid() fails!"), std::string::npos);
}

TEST_F(JointTest, AJointWithoutConnectedBodyHoldsItsBodyToTheWorld) {
    FixedJoint& joint = Jointed<FixedJoint>("fixed", 5);
    joint.OnLoaded(0);
    const auto desc = Running<Kit::D6JointDesc>(joint);
    EXPECT_EQ(desc.actor[0], ActorOf(joint));
    EXPECT_EQ(desc.actor[1], nullptr);
    EXPECT_FLOAT_EQ(desc.localAnchor[1].y, 5.0f) << "the world side's anchor is a world point";
    EXPECT_FLOAT_EQ(joint.GetConnectedAnchor().y, 5.0f) << "auto-configured from the own anchor";
    // A body that is not held would fall during these steps, so staying within 0.01 of its height
    // shows that the joint works against the world.
    Step(50);
    EXPECT_NEAR(joint.GetGameObject()->GetTransformComponent()->GetPosition().y, 5.0f, 0.01f);
}

TEST_F(JointTest, SpringDistancesAreOrderedAndResetToTheirDefaults) {
    SpringJoint& spring = Jointed<SpringJoint>("spring", 5);
    // These four values come from the Reset inside Jointed; nothing has been set yet.
    EXPECT_EQ(spring.GetMinDistance(), 0.0f);
    EXPECT_EQ(spring.GetMaxDistance(), 0.5f);
    EXPECT_EQ(spring.GetSpring(), 2.0f);
    EXPECT_EQ(spring.GetDamper(), 0.2f);
    // Given as minimum 2 and maximum 1, the distances reach the kit exchanged, as 1 and 2.
    spring.SetDistances(2, 1);
    spring.OnLoaded(0);
    const auto desc = Running<Kit::DistanceJointDesc>(spring);
    EXPECT_EQ(desc.minDistance, 1.0f);
    EXPECT_EQ(desc.maxDistance, 2.0f);
    EXPECT_EQ(desc.flags, 7u);
}

TEST_F(JointTest, ResetPutsTheAnchorOnTopOfTheObjectsBounds) {
    HingeJoint& hinge = Jointed<HingeJoint>("hinge", 5);
    EXPECT_EQ(hinge.GetAnchor(), Vector3f(0, 0, 0)) << "no renderer or mesh";
    {
        // The box is centred at y = 1 and reaches 1 up and down, so its top is at 1 + 1 = 2, where
        // Reset puts the anchor. The inner block ends the override right after Reset, before the
        // checks.
        FixedLocalBounds bounds(AABB(Vector3f(0, 1, 0), Vector3f(0.5f, 1, 0.5f)));
        hinge.Reset();
    }
    EXPECT_EQ(hinge.GetAnchor(), Vector3f(0, 2, 0));
    EXPECT_EQ(hinge.GetAxis(), Vector3f(1, 0, 0));
    EXPECT_TRUE(hinge.GetAutoConfigureConnectedAnchor());
}

TEST_F(JointTest, CharacterJointLimitsAreClampedInTheComponent) {
    CharacterJoint& joint = Jointed<CharacterJoint>("limb", 5);
    // The twist limits are held to -180 to 180 and the swing limits to 0 to 180, so -200 becomes
    // -180 but -5 becomes 0. CheckConsistency changes the component's own values, which is why the
    // getters are read and not the kit joint.
    joint.SetTwistLimits(SoftJointLimit{-200}, SoftJointLimit{200});
    joint.SetSwingLimits(SoftJointLimit{-5}, SoftJointLimit{190});
    joint.CheckConsistency();
    EXPECT_EQ(joint.GetLowTwistLimit().limit, -180.0f);
    EXPECT_EQ(joint.GetHighTwistLimit().limit, 180.0f);
    EXPECT_EQ(joint.GetSwing1Limit().limit, 0.0f);
    EXPECT_EQ(joint.GetSwing2Limit().limit, 180.0f);
}

TEST_F(JointTest, CharacterJointResetPassesTheKitAndExchangesACrossedTwist) {
    CharacterJoint& joint = Jointed<CharacterJoint>("limb", 5);
    joint.OnLoaded(0);
    ASSERT_NE(joint.GetKitJoint(), nullptr) << "the reset limits pass";
    // The low twist of 30 lies above the high one of -10, so the two change places with their
    // bounces: low becomes -10 degrees, -0.17453292 in radians, with 0.2, and high becomes 30
    // degrees.
    joint.SetTwistLimits(SoftJointLimit{30, 0.1f}, SoftJointLimit{-10, 0.2f});
    joint.OnLoaded(0);
    const auto desc = Running<Kit::D6JointDesc>(joint);
    EXPECT_FLOAT_EQ(desc.twistLimit.low.value, -0.17453292f);
    EXPECT_FLOAT_EQ(desc.twistLimit.low.restitution, 0.2f);
    EXPECT_FLOAT_EQ(desc.twistLimit.high.value, 0.5235988f);
    EXPECT_EQ(desc.flags, Kit::kD6SlerpDrive);
    EXPECT_EQ(desc.xMotion, Kit::kMotionLocked);
    EXPECT_EQ(desc.twistMotion, Kit::kMotionLimited);
}

TEST_F(JointTest, ConfigurableProjectionAngleReachesTheKitInRadians) {
    ConfigurableJoint& joint = Jointed<ConfigurableJoint>("free", 5);
    joint.OnLoaded(0);
    // The test sets no angle, so this is the reset default: 5 degrees, or 5 * pi / 180 =
    // 0.08726646.
    EXPECT_EQ(Running<Kit::D6JointDesc>(joint).projectionAngle, 0.08726646f);
}

TEST_F(JointTest, SwappedBodiesKeepTheirFramesWhenTheJointIsMadeAgain) {
    ConfigurableJoint& joint = Jointed<ConfigurableJoint>("own", 5);
    ConfigurableJoint& other = Jointed<ConfigurableJoint>("other", 8);
    Rigidbody* otherBody =
        static_cast<Rigidbody*>(other.GetGameObject()->QueryComponentDerivedFrom(Rigidbody::kClassID));
    joint.SetConnectedBody(PPtr<Rigidbody>(otherBody->GetInstanceID()));
    // The own object stands at 5, so this anchor lies at world height 6. Seen from the other body
    // at 8 that is 6 - 8 = -2. With the bodies swapped, the own side is found at index 1 and the
    // other at index 0.
    joint.SetAnchor(Vector3f(0, 1, 0));
    joint.SetSwapBodies(true);
    joint.OnLoaded(0);
    const auto first = Running<Kit::D6JointDesc>(joint);
    EXPECT_EQ(first.actor[0], otherBody->GetActor());
    EXPECT_EQ(first.actor[1], ActorOf(joint));
    EXPECT_FLOAT_EQ(first.localAnchor[1].y, 1.0f) << "the own frame sits with the own actor";
    EXPECT_FLOAT_EQ(first.localAnchor[0].y, -2.0f);
    // Added at run time, a component is loaded twice.
    joint.OnLoaded(4);
    // Must match the first description. If the swap were applied again to frames already swapped,
    // the two anchors would trade places here.
    const auto second = Running<Kit::D6JointDesc>(joint);
    EXPECT_EQ(second.actor[0], otherBody->GetActor());
    EXPECT_FLOAT_EQ(second.localAnchor[1].y, 1.0f);
    EXPECT_FLOAT_EQ(second.localAnchor[0].y, -2.0f);
}

TEST_F(JointTest, AJointPulledPastItsBreakForceSendsOneMessageAndIsDestroyed) {
    // The list is shared by the whole program and is compared as a whole below, so entries left by
    // other tests must go.
    HeardMessages().clear();
    DynamicsTestObject& object = Make("heavy", 5);
    object.AddRecorder();
    Rigidbody& body = object.Add<Rigidbody>();
    object.Add<BoxCollider>();
    FixedJoint& joint = object.Add<FixedJoint>();
    body.SetMass(10);
    // With a mass of 10, a gravity above 5 already pulls harder than this limit.
    joint.SetBreakForce(50);
    object.Activate();
    object.Get().GetTransformComponent()->SetPosition(Vector3f(0, 5, 0));
    // Jointed is not used here, so every component is loaded in turn, the joint among them.
    for (size_t i = 0; i < object.Get().GetComponentCount(); ++i)
        object.Get().GetComponentAt(i)->OnLoaded(0);
    ASSERT_NE(joint.GetKitJoint(), nullptr);
    // Kept before the step, because the break destroys the component and leaves the reference to
    // it dangling. Afterwards only the ID can be asked whether the joint still exists.
    const int32_t jointID = joint.GetInstanceID();
    Step(10);
    EXPECT_EQ(PPtr<Joint>::Resolve(jointID), nullptr);
    EXPECT_EQ(GetDynamicsScene()->getNbJoints(), 0u);
    const std::vector<HeardMessage> expected = {{"heavy", "OnJointBreak", "1"}};
    EXPECT_EQ(HeardMessages(), expected);
    EXPECT_LT(body.GetPosition().y, 4.9f) << "it falls once free";
}

TEST_F(JointTest, AJointBrokenOnAnInactiveObjectIsDestroyedWithoutAMessage) {
    HeardMessages().clear();
    DynamicsTestObject& object = Make("heavy", 5);
    object.AddRecorder();
    Rigidbody& body = object.Add<Rigidbody>();
    object.Add<BoxCollider>();
    FixedJoint& joint = object.Add<FixedJoint>();
    body.SetMass(10);
    joint.SetBreakForce(50);
    object.Activate();
    for (size_t i = 0; i < object.Get().GetComponentCount(); ++i)
        object.Get().GetComponentAt(i)->OnLoaded(0);
    const int32_t jointID = joint.GetInstanceID();
    // The break is recorded by the step; the object goes inactive before the reports are sent.
    GetDynamicsScene()->simulate(0.02f);
    // The kit joint is gone as soon as the scene has simulated, while the component lives on until
    // the recorded reports are processed. Step is avoided because it would send the reports before
    // the object could be switched off.
    ASSERT_EQ(joint.GetKitJoint(), nullptr);
    object.Get().SetActive(false);
    m_Manager->ProcessRecordedReports();
    EXPECT_EQ(PPtr<Joint>::Resolve(jointID), nullptr);
    EXPECT_TRUE(HeardMessages().empty());
}

TEST_F(JointTest, TheHingeNormalFollowsTheAnchorElseThePerpendicularRule) {
    struct Case {
        Vector3f axis, anchor, normal;
    };
    // In row one the normal is the cross product of axis and anchor: x cross y gives z. In the
    // other rows that product is zero, since the anchor or the axis is zero, and the normal comes
    // from the perpendicular rule instead.
    const Case cases[] = {
        {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}},
        {{1, 0, 0}, {0, 0, 0}, {0, 1, 0}},
        {{0, 0, 0}, {2, 0, 0}, {0, 1, 0}},
        {{0, 0, 2}, {0, 0, 0}, {0, -1, 0}},
    };
    // At height 0 and without rotation the global frame equals the local one, so the anchor can be
    // compared with the value that was set.
    HingeJoint& hinge = Jointed<HingeJoint>("hinge", 0);
    for (const Case& c : cases) {
        hinge.SetAxis(c.axis);
        hinge.SetAnchor(c.anchor);
        Vector3f anchor, axis, normal;
        hinge.CalculateGlobalFrame(anchor, axis, normal);
        EXPECT_EQ(normal, c.normal) << c.axis.x << c.axis.z << " " << c.anchor.y;
        EXPECT_EQ(anchor, c.anchor);
    }
}

TEST_F(JointTest, FramesStayAsMadeUntilTheSettingsAreApplied) {
    FixedJoint& joint = Jointed<FixedJoint>("fixed", 5);
    Transform& transform = *joint.GetGameObject()->GetTransformComponent();
    // Jointed has already made the frames at height 5, so the move to 7 shows which later calls
    // work them out again: OnLoaded does not.
    transform.SetPosition(Vector3f(0, 7, 0));
    joint.OnLoaded(0);
    EXPECT_FLOAT_EQ(Running<Kit::D6JointDesc>(joint).localAnchor[1].y, 5.0f) << "made again, the frames stay";
    joint.SetAutoConfigureConnectedAnchor(false);
    EXPECT_FLOAT_EQ(joint.GetConnectedAnchor().y, 5.0f) << "the last auto-configured anchor is kept";
    EXPECT_FLOAT_EQ(Running<Kit::D6JointDesc>(joint).localAnchor[1].y, 5.0f)
        << "and the frames are made from it";
    // Turning auto-configuration back on works the connected anchor out from the present position,
    // so the world side moves from 5 to 7.
    joint.SetAutoConfigureConnectedAnchor(true);
    EXPECT_FLOAT_EQ(Running<Kit::D6JointDesc>(joint).localAnchor[1].y, 7.0f);
}

TEST_F(JointTest, AnInactiveConnectedBodyCountsAsTheWorld) {
    FixedJoint& joint = Jointed<FixedJoint>("fixed", 5);
    DynamicsTestObject& other = Make("other", 8);
    // The other object is never activated, which makes its body an inactive one.
    Rigidbody& body = other.Add<Rigidbody>();
    joint.SetConnectedBody(PPtr<Rigidbody>(body.GetInstanceID()));
    // The own anchor lies at 5 + 1 = 6 in the world. The kit gets that world point, while the
    // component keeps 6 - 8 = -2, measured from the connected body.
    joint.SetAnchor(Vector3f(0, 1, 0));
    joint.Deactivate(0);
    joint.OnLoaded(0);
    const auto desc = Running<Kit::D6JointDesc>(joint);
    EXPECT_EQ(desc.actor[1], nullptr);
    EXPECT_FLOAT_EQ(desc.localAnchor[1].y, 6.0f) << "a world point";
    EXPECT_FLOAT_EQ(joint.GetConnectedAnchor().y, -2.0f) << "still in the body's own space";
}

TEST_F(JointTest, AConfigurableJointInWorldSpaceKeepsItsAxesInTheWorld) {
    for (const bool world : {false, true}) {
        ConfigurableJoint& joint = Jointed<ConfigurableJoint>("turned", 5);
        Transform& transform = *joint.GetGameObject()->GetTransformComponent();
        // A quarter turn about z takes x to y.
        transform.SetRotation(Quaternionf(0, 0, 0.70710677f, 0.70710677f));
        joint.SetConfiguredInWorldSpace(world);
        joint.SetAnchor(Vector3f(1, 0, 0));
        // The joint was made before the object was turned, and OnLoaded alone would keep those
        // frames. Deactivating first has them made from the new rotation and settings.
        joint.Deactivate(0);
        joint.OnLoaded(0);
        const auto desc = Running<Kit::D6JointDesc>(joint);
        // Set up in the object's space, the axis stays local x. Set up in the world, world x has
        // to be expressed in the turned object's space, where it is (0, -1, 0).
        EXPECT_NEAR(desc.localAxis[0].x, world ? 0.0f : 1.0f, 1e-6f) << world;
        EXPECT_NEAR(desc.localAxis[0].y, world ? -1.0f : 0.0f, 1e-6f) << world;
        EXPECT_NEAR(desc.localAnchor[0].x, 1.0f, 1e-6f) << "the anchor follows the object either way";
        // The turn takes the anchor from (1, 0, 0) to (0, 1, 0), so its world height is 5 + 1 = 6.
        EXPECT_NEAR(desc.localAnchor[1].y, 6.0f, 1e-6f) << world;
    }
}

// The top-level fields of the stored form, in order.
std::string StoredFields(Object& object) {
    TypeTree tree;
    GenerateTypeTree(object, tree, 0);
    // The version comes first, so a change of version alters the string even when the names stay
    // the same. Fields nested inside a child are not listed.
    std::string fields = std::to_string(tree.m_Version);
    for (const TypeTree& child : tree.m_Children)
        fields += std::string(" ") + child.m_Name.c_str();
    return fields;
}

TEST_F(JointTest, StoredFormsKeepTheirFieldsInOrder) {
    // Shared by the hinge and the character joint. The spring joint spells its fields out because
    // it stores no m_Axis, and the fixed joint stores neither anchors nor an axis.
    const std::string head =
        " m_GameObject m_ConnectedBody m_Anchor m_Axis m_AutoConfigureConnectedAnchor m_ConnectedAnchor";
    const std::string tail = " m_BreakForce m_BreakTorque m_EnableCollision";
    const std::string cases[][2] = {
        {StoredFields(Jointed<FixedJoint>("fixed", 1)), "1 m_GameObject m_ConnectedBody" + tail},
        {StoredFields(Jointed<HingeJoint>("hinge", 1)),
         "1" + head + " m_UseSpring m_Spring m_UseMotor m_Motor m_UseLimits m_Limits" + tail},
        {StoredFields(Jointed<SpringJoint>("spring", 1)),
         "1 m_GameObject m_ConnectedBody m_Anchor m_AutoConfigureConnectedAnchor m_ConnectedAnchor m_Spring "
         "m_Damper m_MinDistance m_MaxDistance" +
             tail},
        {StoredFields(Jointed<CharacterJoint>("limb", 1)),
         "1" + head + " m_SwingAxis m_LowTwistLimit m_HighTwistLimit m_Swing1Limit m_Swing2Limit" + tail},
        {StoredFields(Make("walker", 1).Add<CharacterController>()),
         "2 m_GameObject m_Height m_Radius m_SlopeLimit m_StepOffset m_SkinWidth m_MinMoveDistance m_Center"},
    };
    // Any field added, dropped, renamed or moved at the top level makes the strings differ.
    for (const auto& c : cases)
        EXPECT_EQ(c[0], c[1]);
}

} // namespace
} // namespace Orvex
