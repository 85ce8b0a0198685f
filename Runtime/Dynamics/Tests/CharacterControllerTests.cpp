/*
 * Exercises the character controller against the kit: capsule size, moves, root motion, hit
 * messages, refusal and fitting. Most tests get a ready, active controller from the fixture's
 * Controller helper, act on it, then compare the transform, the kit's capsule and the recorded
 * messages. The message list, the hit reaction and the call record are shared between tests, so
 * the fixture resets them around each one. Expected numbers follow from a floor top at y 0.5, a
 * radius of 0.3, a height of 2 and a skin of 0.08.
 */
#include "Runtime/Dynamics/CharacterController.h"

#include "Platform/PhysicsKit/KitActor.h"
#include "Platform/PhysicsKit/KitCallRecord.h"
#include "Platform/PhysicsKit/KitCapsuleController.h"
#include "Platform/PhysicsKit/KitShape.h"
#include "Runtime/Core/Math/Ray.h"
#include "Runtime/Dynamics/BoxCollider.h"
#include "Runtime/Dynamics/Tests/FixedLocalBounds.h"
#include "Runtime/Dynamics/Tests/PhysicsSceneTest.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/MessageRecords.h"
#include "Runtime/ObjectModel/RootMotionData.h"
#include "Runtime/ObjectModel/Transform.h"
#include "Runtime/Testing/ConsoleCapture.h"

#include <gtest/gtest.h>

#include <string>

namespace Orvex {
namespace {

// A controller standing on the test floor (top at y 0.5): its centre is 1 + skin above the top.
constexpr float kStandingY = 0.5f + 1.0f + 0.08f;

class CharacterControllerTest : public PhysicsSceneTest {
protected:
    // The messages and the reaction outlive a single test, so leftovers from an earlier one are
    // dropped after the base has set up.
    void SetUp() override {
        PhysicsSceneTest::SetUp();
        HeardMessages().clear();
        ControllerHitReaction() = nullptr;
    }
    // Runs even when a failed assertion leaves the test body early, so neither a reaction nor call
    // recording carries over.
    void TearDown() override {
        ControllerHitReaction() = nullptr;
        Kit::CallRecord::SetEnabled(false);
        PhysicsSceneTest::TearDown();
    }

    // Scale and reset values are in place before Activate, so the capsule is first made from them.
    // The recorder is what lets the object hear hit messages.
    CharacterController& Controller(float height, bool recorder = false, const Vector3f& scale = {1, 1, 1}) {
        DynamicsTestObject& object = Make("walker", height);
        if (recorder)
            object.AddRecorder();
        object.GetTransform().SetLocalScale(scale);
        CharacterController& controller = object.Add<CharacterController>();
        controller.Reset();
        object.Activate();
        return controller;
    }
    static Vector3f PositionOf(const CharacterController& controller) {
        return controller.GetGameObject()->GetTransformComponent()->GetPosition();
    }
    // The time manager's active clock at one fixed step of 0.02 s.
    void InsideFixedStep() {
        m_Time->SetTime(1.0);
        ASSERT_TRUE(m_Time->StepFixedTime());
        ASSERT_FLOAT_EQ(m_Time->GetDeltaTime(), 0.02f);
    }
    static RootMotionData Motion(const Vector3f& delta, float weight) {
        RootMotionData motion;
        motion.deltaPosition = delta;
        motion.gravityWeight = weight;
        return motion;
    }
};

// The slope limit arrives as a cosine, 0.7071 for 45 degrees. The kit's height leaves out the two
// caps: 2 - 2 * 0.3 = 1.4.
TEST_F(CharacterControllerTest, ResetValuesReachTheKit) {
    CharacterController& controller = Controller(5);
    const Kit::CapsuleController* kit = controller.GetKitController();
    ASSERT_NE(kit, nullptr);
    EXPECT_EQ(kit->getSlopeLimit(), 0.70710677f);
    EXPECT_EQ(kit->getSkinWidth(), 0.08f);
    EXPECT_EQ(kit->getStepOffset(), 0.3f);
    EXPECT_FLOAT_EQ(kit->getRadius(), 0.3f);
    EXPECT_FLOAT_EQ(kit->getHeight(), 1.4f);
    EXPECT_EQ(kit->getClimbingMode(), 1);
    EXPECT_EQ(kit->getInteractionFlag(), 2u);
    EXPECT_EQ(controller.GetShape(), kit->getActor()->getShape(0));
    EXPECT_EQ(controller.GetShape()->userData, &controller);
    // The cosine of 100 degrees is negative, and the kit is expected to get 0 instead.
    controller.SetSlopeLimit(100);
    controller.Recreate();
    EXPECT_EQ(controller.GetKitController()->getSlopeLimit(), 0.0f) << "past upright, nothing is walkable";
}

TEST_F(CharacterControllerTest, TheKitCapsuleIsScaledByTheTransform) {
    struct Case {
        Vector3f scale;
        float radius, height, kitRadius, kitHeight;
    };
    // The radius grows by the larger of the x and z scales, the height by y, signs ignored, and
    // the caps are taken off afterwards. First case: 0.3 * 3 = 0.9 and 2 * 1 - 2 * 0.9 = 0.2.
    // Second: 2 - 2 = 0, held at 1e-5. Third: 2 * 2 - 0.6 = 3.4.
    const Case cases[] = {
        {{2, 1, 3}, 0.3f, 2, 0.9f, 0.2f},
        {{1, 1, 1}, 1, 2, 1, 1e-5f},
        {{-1, -2, 1}, 0.3f, 2, 0.3f, 3.4f},
    };
    for (const Case& c : cases) {
        CharacterController& controller = Controller(5, false, c.scale);
        controller.SetRadius(c.radius);
        controller.SetHeight(c.height);
        EXPECT_NEAR(controller.GetKitController()->getRadius(), c.kitRadius, 1e-6f);
        EXPECT_NEAR(controller.GetKitController()->getHeight(), c.kitHeight, 1e-6f);
    }
}

// At weight 1 the animation's rise of 0.5 gives way to the fall: -9.81 * 0.02 = -0.1962 as speed,
// times 0.02 = -0.003924 as the step. At weight 0 the 0.5 goes through. Together the height
// becomes 5 - 0.0039 + 0.5 = 5.496.
TEST_F(CharacterControllerTest, RootMotionFallsWithGravityWeighedIn) {
    CharacterController& controller = Controller(5);
    InsideFixedStep();
    Kit::CallRecord::Clear();
    Kit::CallRecord::SetEnabled(true);
    RootMotionData motion = Motion(Vector3f(0.1f, 0.5f, 0), 1);
    controller.GetGameObject()->SendMessage(kOnAnimatorMoveBuiltin,
                                            MessagePayload::Address(kMessageParameterRootMotion, &motion));
    EXPECT_TRUE(motion.didApply);
    EXPECT_FLOAT_EQ(controller.GetVerticalSpeed(), -0.1962f);
    RootMotionData own = Motion(Vector3f(0, 0.5f, 0), 0);
    controller.ApplyRootMotion(own);
    Kit::CallRecord::SetEnabled(false);
    const auto moves = Kit::CallRecord::GetCalls("move");
    ASSERT_EQ(moves.size(), 2u);
    EXPECT_EQ(moves[0], "move((0.1, -0.003924, 0), 4294967295, 0, 1)");
    EXPECT_EQ(moves[1], "move((0, 0.5, 0), 4294967295, 0, 1)") << "weight 0 keeps the animation's own";
    EXPECT_NEAR(PositionOf(controller).y, 5.496f, 1e-3f);
}

TEST_F(CharacterControllerTest, LandingWhileFallingStopsTheFall) {
    Floor();
    // The gap of 0.01 outlasts the first step's fall of 0.0039. The second step adds 0.0078,
    // 0.0118 in all, and lands, so the first check sees no floor and five more steps are ample.
    CharacterController& controller = Controller(kStandingY + 0.01f);
    InsideFixedStep();
    RootMotionData motion = Motion(Vector3f(0, 0, 0), 1);
    controller.ApplyRootMotion(motion);
    EXPECT_EQ(controller.GetCollisionFlags() & CharacterController::kCollidedBelow, 0u);
    for (int i = 0; i < 5; ++i)
        controller.ApplyRootMotion(motion);
    EXPECT_NE(controller.GetCollisionFlags() & CharacterController::kCollidedBelow, 0u);
    EXPECT_EQ(controller.GetVerticalSpeed(), 0.0f);
    EXPECT_NEAR(PositionOf(controller).y, kStandingY, 0.01f);
}

TEST_F(CharacterControllerTest, SlidesAlongAWallAndClimbsAStep) {
    Floor();
    DynamicsTestObject& wall = Make("wall", 1.5f);
    wall.GetTransform().SetPosition(Vector3f(2, 1.5f, 0));
    BoxCollider& box = wall.Add<BoxCollider>();
    box.SetSize(Vector3f(1, 2, 10));
    wall.Activate();
    DynamicsTestObject& step = Make("step", 0.65f);
    step.GetTransform().SetPosition(Vector3f(-2, 0.65f, 0));
    BoxCollider& stepBox = step.Add<BoxCollider>();
    stepBox.SetSize(Vector3f(1, 0.3f, 10));
    step.Activate();
    CharacterController& controller = Controller(kStandingY);
    // The slight downward part keeps the controller on the floor while it is pushed diagonally
    // into the wall.
    controller.Move(Vector3f(3, -0.01f, 3));
    EXPECT_NEAR(PositionOf(controller).x, 1.5f - 0.38f, 0.02f) << "held at the wall by radius and skin";
    EXPECT_GT(PositionOf(controller).z, 2.9f) << "and slid along it";
    // From x 1.12 to -1.88, over the step's edge at -1.5.
    for (int i = 0; i < 30; ++i)
        controller.Move(Vector3f(-0.1f, -0.05f, 0));
    EXPECT_NEAR(PositionOf(controller).y, kStandingY + 0.3f, 0.02f) << "on top of the step";
}

TEST_F(CharacterControllerTest, AReceiverThatDisablesTheControllerEndsTheMoveUnmoved) {
    Floor(false, false);
    CharacterController& controller = Controller(3, true);
    // Disabling from within the hit message destroys the kit controller while Move is still
    // running. Move must still report the floor, leave the transform at y 3 and send no second
    // message.
    ControllerHitReaction() = [](GameObject& gameObject) {
        static_cast<CharacterController*>(gameObject.QueryComponentDerivedFrom(CharacterController::kClassID))
            ->SetEnabled(false);
    };
    EXPECT_NE(controller.Move(Vector3f(0, -5, 0)) & CharacterController::kCollidedBelow, 0u);
    EXPECT_EQ(controller.GetKitController(), nullptr);
    EXPECT_EQ(PositionOf(controller).y, 3.0f);
    const std::vector<HeardMessage> expected = {{"walker", "OnControllerColliderHit", ""}};
    EXPECT_EQ(HeardMessages(), expected);
    RootMotionData motion = Motion(Vector3f(0, 1, 0), 0);
    controller.ApplyRootMotion(motion);
    EXPECT_FALSE(motion.didApply) << "a disabled controller leaves the record to the animator";
}

// No recorder is added, so nothing may be heard, yet the fall must end on the floor as usual.
TEST_F(CharacterControllerTest, HitsAreReportedOnlyToObjectsThatListen) {
    Floor();
    CharacterController& deaf = Controller(3);
    deaf.Move(Vector3f(0, -5, 0));
    EXPECT_TRUE(HeardMessages().empty());
    EXPECT_NEAR(PositionOf(deaf).y, kStandingY, 0.01f);
}

TEST_F(CharacterControllerTest, ARefusedCapsuleLeavesNoControllerAndSaysSo) {
    DynamicsTestObject& object = Make("bad", 5);
    CharacterController& controller = object.Add<CharacterController>();
    controller.Reset();
    // The negative step offset makes the kit refuse the capsule at activation, so the console
    // capture has to start before Activate.
    controller.SetStepOffset(-0.1f);
    ConsoleCapture console;
    object.Activate();
    EXPECT_EQ(controller.GetKitController(), nullptr);
    EXPECT_EQ(controller.GetShape(), nullptr);
    EXPECT_NE(
        console.GetText().find("This collider has some illegal parameters. Choose 'Reset' in the component "
                               "popup menu to fix it."),
        std::string::npos);
    // Without a capsule a move reports no collisions, and moving the transform must still work.
    EXPECT_EQ(controller.Move(Vector3f(0, -1, 0)), 0u);
    object.GetTransform().SetPosition(Vector3f(1, 1, 1));
    EXPECT_EQ(PositionOf(controller), Vector3f(1, 1, 1));
}

// The request is answered with a console message and changes neither the component's flag nor the
// kit shape's.
TEST_F(CharacterControllerTest, AControllerIsNeverATrigger) {
    CharacterController& controller = Controller(5);
    ConsoleCapture console;
    controller.SetIsTrigger(true);
    EXPECT_NE(console.GetText().find("A Character Controller cannot be a trigger."), std::string::npos);
    EXPECT_FALSE(controller.GetIsTrigger());
    EXPECT_FALSE(controller.GetShape()->isTrigger());
}

TEST_F(CharacterControllerTest, MovingTheObjectMovesTheCapsuleAndTurningLeavesItUpright) {
    CharacterController& controller = Controller(5);
    InsideFixedStep();
    RootMotionData motion = Motion(Vector3f(0, 0, 0), 1);
    controller.ApplyRootMotion(motion);
    // There must be some fall speed first, or the zero expected after the teleport would prove
    // nothing.
    ASSERT_LT(controller.GetVerticalSpeed(), 0.0f);
    Transform& transform = *controller.GetGameObject()->GetTransformComponent();
    transform.SetPosition(Vector3f(3, 7, 0));
    EXPECT_EQ(controller.GetVerticalSpeed(), 0.0f);
    EXPECT_FLOAT_EQ(float(controller.GetKitController()->getDebugPosition().y), 7.0f);
    // A quarter turn that would lay the capsule down if it followed. The bounds still have to be 1
    // high and 0.3 wide from the centre.
    transform.SetRotation(Quaternionf(0.70710677f, 0, 0, 0.70710677f));
    const AABB bounds = controller.GetBounds();
    EXPECT_FLOAT_EQ(bounds.m_Extent.y, 1.0f);
    EXPECT_FLOAT_EQ(bounds.m_Extent.x, 0.3f);
    // Upright at y 7 with a half height of 1, the capsule's top is at 8, where the ray from above
    // has to meet it.
    Ray down(Vector3f(3, 20, 0), Vector3f(0, -1, 0));
    RaycastHit hit;
    ASSERT_TRUE(m_Manager->Raycast(down, 100, hit, 0xFFFFFFFF)) << "rays meet the capsule";
    EXPECT_EQ(hit.collider, &controller);
    EXPECT_NEAR(hit.point.y, 8.0f, 1e-3f);
}

TEST_F(CharacterControllerTest, FitToBoundsSizesTheCapsuleByTheObject) {
    CharacterController& controller = Controller(5);
    controller.SetCenter(Vector3f(0, 0.25f, 0));
    // No bounds are supplied yet, so the size falls back to radius 0.5 and height 2.
    controller.FitToBounds();
    EXPECT_EQ(controller.GetRadius(), 0.5f);
    EXPECT_EQ(controller.GetHeight(), 2.0f);
    {
        // These bounds span y 0 to 2 and exist only within this block; the sizes they lead to are
        // checked after it. The height becomes 4, the centre set above stays, and the kit gets 4 -
        // 2 * 0.5 = 3.
        FixedLocalBounds bounds(AABB(Vector3f(0, 1, 0), Vector3f(0.5f, 1, 0.5f)));
        controller.FitToBounds();
    }
    EXPECT_EQ(controller.GetRadius(), 0.5f);
    EXPECT_EQ(controller.GetHeight(), 4.0f);
    EXPECT_EQ(controller.GetCenter(), Vector3f(0, 0.25f, 0));
    EXPECT_FLOAT_EQ(controller.GetKitController()->getHeight(), 3.0f);
}

} // namespace
} // namespace Orvex
