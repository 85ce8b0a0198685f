// The drivers' rules that need no scene: the steering schemes' figures, the wall sensor's table
// and the car avoidance's swerve, against values worked out by hand.
#include "Assets/race/drivers/CarAICollisionHandler.h"
#include "Assets/race/drivers/CarControllerUserInput.h"
#include "Assets/race/drivers/WallChecker.h"

#include <gtest/gtest.h>

#include <cmath>

namespace Game {
namespace {

// Each test that needs a driver builds its own here, so touches, arrows and steering left over
// from one test cannot reach the next.
CarControllerUserInput NewPlayerDriver() {
    CarControllerUserInput input{};
    input.Construct();
    return input;
}

// The expected figures are multiples of one step of 0.18. The call made at -0.90 still takes a
// whole step and lands on -1.08, and the seventh and eighth calls must leave it there.
TEST(PlayerDriver, HoldingAnArrowStepsOnePastTheBoundAndStays) {
    CarControllerUserInput input = NewPlayerDriver();
    const float expected[] = {-0.18f, -0.36f, -0.54f, -0.72f, -0.90f, -1.08f, -1.08f, -1.08f};
    for (float value : expected) {
        input.TorqueLeft();
        EXPECT_NEAR(input.outputSteering, value, 1e-5f);
    }
    // The release brings the steering back to exactly zero, not one step nearer to it, so the
    // eight right steps below start from the centre and six of them make 6 * 0.18 = 1.08.
    input.LeftArrowPress();
    input.LeftArrowRelease();
    EXPECT_EQ(input.outputSteering, 0.0f);
    EXPECT_FALSE(input.leftArrowDown);
    for (int step = 0; step < 8; ++step)
        input.TorqueRight();
    EXPECT_NEAR(input.outputSteering, 1.08f, 1e-5f);
}

TEST(PlayerDriver, TheBehindWheelRisesByAPowerAndClampsAtNineTenths) {
    struct Case {
        float angle, torque;
    };
    // A straight line through the 90 degree figure would give about 0.756 at 143 degrees, so
    // 0.8975 pins the steeper growth. It also lies further below 0.9 than the tolerance of 5e-4,
    // which keeps the last angle before the clamp distinct from the clamped 150. The negative
    // angles check that the sign carries through.
    const Case cases[] = {{0.0f, 0.0f},
                          {90.0f, 0.4757f},
                          {-90.0f, -0.4757f},
                          {143.0f, 0.8975f},
                          {150.0f, 0.9f},
                          {-150.0f, -0.9f}};
    for (const Case& c : cases)
        EXPECT_NEAR(CarControllerUserInput::BehindWheelTorque(c.angle), c.torque, 5e-4f) << c.angle;
}

TEST(PlayerDriver, TheSliderHalvesAreNotMirrorsAndTheEdgesTakeTheEdgeGain) {
    constexpr float kGain = 0.2f;
    constexpr float kEdge = 0.1f;
    struct Case {
        float value, steering;
    };
    // From the centre up the factor is (value - 0.5) * 2, so 0.75 gives 0.5. Below the centre it
    // is value - 1, so 0.49 jumps straight to -0.51 and steers -0.102. The edge gain includes its
    // limits, 0.1 and 0.9: 0.1 steers -0.09, while 0.11 is back on the ordinary gain with -0.178.
    const Case cases[] = {{0.5f, 0.0f},          {0.75f, 0.5f * kGain},  {0.49f, -0.51f * kGain},
                          {0.05f, -0.95f * kEdge}, {1.0f, 1.0f * kEdge}, {0.9f, 0.8f * kEdge},
                          {0.1f, -0.9f * kEdge},   {0.11f, -0.89f * kGain}};
    for (const Case& c : cases)
        EXPECT_NEAR(CarControllerUserInput::SliderSteering(c.value, kGain, kEdge), c.steering, 1e-6f) << c.value;
}

TEST(PlayerDriver, OnlyATouchInTheLowerCornerTakesTheWheel) {
    CarControllerUserInput input = NewPlayerDriver();
    // The upper half, and the lower half beyond the corner square of half the screen's height.
    input.BehindViewWheel(1, 0.1f, 0.6f);
    // This touch is low enough but too far right, and the one before it is far enough left but too
    // high, so each fails just one of the two conditions.
    input.BehindViewWheel(2, 0.5f, 0.2f);
    EXPECT_EQ(input.inputSteeringTouchIndex, -1);
    EXPECT_EQ(input.steeringTorque, 0.0f);
    // Straight right of the centre is a quarter turn; another finger then changes nothing.
    input.BehindViewWheel(3, 0.3f, 2.0f / 9.0f);
    // The height of 2/9 is that of the wheel's centre, which is why the angle comes out as 90, and
    // the torque is then the 90 degree figure of the behind wheel test.
    EXPECT_EQ(input.inputSteeringTouchIndex, 3);
    EXPECT_NEAR(input.controlWheelAngle, 90.0f, 1e-3f);
    EXPECT_NEAR(input.steeringTorque, 0.4757f, 5e-4f);
    input.BehindViewWheel(4, 0.05f, 0.1f);
    EXPECT_NEAR(input.steeringTorque, 0.4757f, 5e-4f);
    // Lifting the steering finger drops the torque at once.
    input.WheelTouch(3, OrvexEngine::TouchPhase::Ended, 0.3f, 0.2f);
    EXPECT_EQ(input.inputSteeringTouchIndex, -1);
    EXPECT_EQ(input.steeringTorque, 0.0f);
}

TEST(PlayerDriver, ArrowZonesSplitAtTheWheelCentreOnceAFingerSteers) {
    CarControllerUserInput input = NewPlayerDriver();
    using OrvexEngine::TouchPhase;
    // Until a finger steers, height counts: the same x is refused at 0.7 and taken at 0.3. The
    // second finger's press at a height of 0.9 still sets the right arrow, because only its side
    // of the wheel's centre matters by then.
    input.ArrowZones(1, TouchPhase::Began, 0.1f, 0.7f);
    EXPECT_EQ(input.inputSteeringTouchIndex, -1);
    input.ArrowZones(1, TouchPhase::Began, 0.1f, 0.3f);
    EXPECT_TRUE(input.leftArrowDown);
    // Any finger in the band sets the arrows; beyond it nothing changes.
    input.ArrowZones(2, TouchPhase::Began, 0.3f, 0.9f);
    EXPECT_TRUE(input.rightArrowDown);
    EXPECT_FALSE(input.leftArrowDown);
    input.ArrowZones(2, TouchPhase::Moved, 0.7f, 0.2f);
    EXPECT_TRUE(input.rightArrowDown);
    // A steering value is planted so that the reset is visible. Finger 1 is the one that steers,
    // so its end clears the right arrow too, although finger 2 had set it.
    input.outputSteering = 0.36f;
    input.ArrowZones(1, TouchPhase::Ended, 0.1f, 0.3f);
    EXPECT_EQ(input.outputSteering, 0.0f);
    EXPECT_FALSE(input.rightArrowDown);
}

TEST(WallSensor, TheFlagsSteerAwayFromWhatTheyHit) {
    struct Case {
        bool left, left2, right, right2, forward;
        float steer;
    };
    // The rows to watch are the pairs that differ in the forward flag alone: left with right2
    // cancels to 0, but with forward added it steers 45, since the far right ray is then ignored.
    // The comparison is exact because the results are constants and not sums.
    const Case cases[] = {
        {true, false, false, false, false, 45.0f},  {true, false, true, false, false, 0.0f},
        {true, false, false, true, false, 0.0f},    {true, false, false, true, true, 45.0f},
        {true, false, true, false, true, 0.0f},     {false, false, true, false, true, -45.0f},
        {false, false, false, true, false, -45.0f}, {false, false, true, false, false, -45.0f},
        {false, false, false, false, true, 0.0f},   {false, true, false, false, false, 45.0f},
        {false, true, false, true, true, 0.0f},     {false, false, false, false, false, 0.0f},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WallChecker::SteerFor(c.left, c.left2, c.right, c.right2, c.forward), c.steer)
            << c.left << c.left2 << c.right << c.right2 << c.forward;
}

TEST(CarAvoidance, TheFasterTheCarTheSmallerTheSwerve) {
    struct Case {
        float angle, speed, swerve;
    };
    // These figures fit 1200 divided by the speed, held to 90 at most, less the angle, and never
    // under 20. Speed 20 at 30 degrees gives 60 - 30 = 30. Standing still at 100 degrees gives 90
    // - 100, which the floor lifts to 20.
    const Case cases[] = {{0.0f, 40.0f, 30.0f}, {0.0f, 60.0f, 20.0f}, {90.0f, 10.0f, 20.0f},
                          {0.0f, 0.0f, 90.0f},  {100.0f, 0.0f, 20.0f}, {30.0f, 20.0f, 30.0f}};
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(CarAICollisionHandler::SwerveFor(c.angle, c.speed), c.swerve) << c.angle << " " << c.speed;
}

} // namespace
} // namespace Game
