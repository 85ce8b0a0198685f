/*
 * Bodies are stepped at a clock time set by hand, the clock is moved on by part of a step, and the
 * manager is asked to write the display pose to the transforms. The tests then compare each
 * transform with the position held by the body itself, which is the simulated pose. Blending,
 * running ahead, restoring and leaving a pose alone all show up as a difference between those two,
 * or as none.
 */
#include "Runtime/Dynamics/PhysicsManager.h"
#include "Runtime/Dynamics/PhysicsModuleState.h"
#include "Runtime/Dynamics/Rigidbody.h"
#include "Runtime/Dynamics/Tests/PhysicsSceneTest.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/PlayerLoopHooks.h"
#include "Runtime/ObjectModel/Transform.h"

#include <gtest/gtest.h>

namespace Orvex {
namespace {

constexpr uint8_t kInterpolate = 1;
constexpr uint8_t kExtrapolate = 2;

class PhysicsInterpolationTest : public PhysicsSceneTest {
protected:
    // A falling body that has taken one fixed step at time 10; the frame is then a quarter step on.
    Rigidbody& SteppedBody(uint8_t mode) {
        Rigidbody& body = FallingBox(10);
        body.SetInterpolation(mode);
        m_Time->SetTime(10.0);
        Step(1);
        m_Time->SetTime(10.005);
        return body;
    }
    static Vector3f TransformPosition(const Rigidbody& body) {
        return body.GetGameObject()->GetTransformComponent()->GetPosition();
    }
};

TEST_F(PhysicsInterpolationTest, InstallsTheFiveHooksAndTakesThemAwayAtShutDown) {
    // The reference stays bound to the live hook table, so the null checks after shutdown see what
    // CleanupPhysics did to it.
    const PlayerLoopHooks& hooks = GetPlayerLoopHooks();
    for (PlayerLoopHook hook : {hooks.physicsFixedStep, hooks.physicsInterpolate, hooks.physicsZeroTimeStep,
                                hooks.physicsClothStep, hooks.physicsRestorePoses})
        EXPECT_NE(hook, nullptr);
    Rigidbody& body = FallingBox(10);
    hooks.physicsFixedStep();
    EXPECT_LT(body.GetPosition().y, 10.0f);
    m_Objects.clear();
    CleanupPhysics();
    EXPECT_EQ(hooks.physicsFixedStep, nullptr);
    EXPECT_EQ(hooks.physicsRestorePoses, nullptr);
    // The fixture's TearDown cleans physics up once more, so physics is started again for it.
    InitializePhysics();
}

TEST_F(PhysicsInterpolationTest, InterpolatedBodyLiesBetweenItsLastTwoPoses) {
    Rigidbody& body = SteppedBody(kInterpolate);
    // The box starts at height 10 and has taken a single step, so 10 is its pose before that step.
    const float previous = 10.0f, current = body.GetPosition().y;
    ASSERT_LT(current, previous);
    m_Manager->InterpolateBodies();
    EXPECT_NEAR(TransformPosition(body).y, previous + (current - previous) * 0.25f, 1e-5f);
    // Before the next frame's first fixed step the transform is the body's true pose again.
    m_Manager->RestoreInterpolatedPoses();
    EXPECT_FLOAT_EQ(TransformPosition(body).y, current);
}

TEST_F(PhysicsInterpolationTest, ExtrapolatedBodyRunsAheadByItsVelocity) {
    Rigidbody& body = SteppedBody(kExtrapolate);
    body.SetVelocity(Vector3f(2, 0, 0));
    const Vector3f position = body.GetPosition();
    m_Manager->InterpolateBodies();
    // At 2 units per second, 0.005 s past the step puts the transform 0.01 ahead on x; gravity
    // acts on y alone and does not disturb this.
    EXPECT_NEAR(TransformPosition(body).x, position.x + 2 * 0.005f, 1e-5f);
}

TEST_F(PhysicsInterpolationTest, PoseWrittenThroughTheBodyIsLeftAloneUntilTheNextStep) {
    Rigidbody& body = SteppedBody(kInterpolate);
    body.MovePosition(Vector3f(0, 3, 0));
    body.GetGameObject()->GetTransformComponent()->SetPosition(Vector3f(0, 3, 0));
    // A blend of the last two stepped poses would put y close to 10, so a result of 3 shows that
    // the written pose was not overwritten.
    m_Manager->InterpolateBodies();
    EXPECT_FLOAT_EQ(TransformPosition(body).y, 3.0f);
}

TEST_F(PhysicsInterpolationTest, OnlyInterpolatingBodiesInMainSceneAreMoved) {
    Rigidbody& plain = SteppedBody(0);
    m_Manager->InterpolateBodies();
    EXPECT_FLOAT_EQ(TransformPosition(plain).y, plain.GetPosition().y);
    // Leaving the list: a body switched off interpolation is no longer touched.
    Rigidbody& body = SteppedBody(kInterpolate);
    body.SetInterpolation(0);
    const float written = TransformPosition(body).y;
    m_Manager->InterpolateBodies();
    EXPECT_FLOAT_EQ(TransformPosition(body).y, written);
}

} // namespace
} // namespace Orvex
