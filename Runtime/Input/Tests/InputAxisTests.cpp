/*
 * Checks how InputManager turns keys, mouse movement and joystick positions into axis values and
 * button answers. Tests set raw state on the manager, evaluate one axis with Update or all of them
 * with ProcessInput, and then read the result. ClearFrameState ends a frame: it drops presses and
 * releases but leaves held keys held. Most tests use the default axes, some by their place in the
 * list, so the order of the defaults matters here.
 */
#include "Runtime/Input/InputManager.h"

#include "Runtime/Input/KeyNames.h"
#include "Runtime/Input/Tests/MouseKeyCodes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace Orvex {
namespace {

// With the key axes' sensitivity and gravity of 3, a frame of 0.1 moves the value by 0.3.
constexpr float kDt = 0.1f;
constexpr int32_t kRight = 275;
constexpr int32_t kLeft = 276;
constexpr int32_t kSpace = 32;

class InputAxisTest : public ::testing::Test {
protected:
    InputManager m_Input{kMemManager, kCreateObjectDefault};

    // The first default axis, the one on the left and right keys. The reference is into the axis
    // list, so it must not be kept across a change to that list.
    InputAxis& Horizontal() { return m_Input.GetAxes()[0]; }
    // One frame of the key axis: the keys of the frame, the evaluation, the end-of-frame clearing.
    float Frame(InputAxis& axis) {
        // Update has to come before the clearing, or a key pressed and released within the frame
        // would be lost to the axis.
        axis.Update(m_Input, kDt);
        m_Input.ClearFrameState();
        return axis.value;
    }
};

TEST_F(InputAxisTest, KeyAxisMovesThreeTenthsPerFrameAndSnapsOnTheOppositeKey) {
    m_Input.SetKeyState(kRight, true);
    // 3 * 0.1 per frame in single precision, capped at 1.
    const float rising[] = {0.3f, 0.3f + 0.3f, 0.3f + 0.3f + 0.3f, 1.0f, 1.0f};
    // The fourth step would reach 1.2 and is capped at 1.
    for (float expected : rising)
        EXPECT_FLOAT_EQ(Frame(Horizontal()), expected);
    EXPECT_EQ(Horizontal().rawValue, 1.0f);

    m_Input.SetKeyState(kRight, false);
    // Gravity takes 0.3 off per frame and stops at 0 instead of passing it. Repeated subtraction
    // rounds, hence the tolerance.
    const float falling[] = {0.7f, 0.4f, 0.1f, 0.0f, 0.0f};
    for (float expected : falling)
        EXPECT_NEAR(Frame(Horizontal()), expected, 1e-6f);
    EXPECT_EQ(Horizontal().rawValue, 0.0f);

    // Two frames bring the value to 0.6. With snap on, the opposite key first drops it to 0 while
    // the raw value is already -1; movement to -0.3 starts a frame later.
    m_Input.SetKeyState(kRight, true);
    Frame(Horizontal());
    Frame(Horizontal());
    m_Input.SetKeyState(kRight, false);
    m_Input.SetKeyState(kLeft, true);
    EXPECT_EQ(Frame(Horizontal()), 0.0f);
    EXPECT_EQ(Horizontal().rawValue, -1.0f);
    EXPECT_FLOAT_EQ(Frame(Horizontal()), -0.3f);
}

TEST_F(InputAxisTest, BothKeysFreezeTheValueWithRawZero) {
    m_Input.SetKeyState(kRight, true);
    Frame(Horizontal());
    m_Input.SetKeyState(kLeft, true);
    // Opposite keys cancel to a raw 0, yet gravity does not pull: the value stays at 0.3 until one
    // key is let go.
    EXPECT_FLOAT_EQ(Frame(Horizontal()), 0.3f);
    EXPECT_FLOAT_EQ(Frame(Horizontal()), 0.3f);
    EXPECT_EQ(Horizontal().rawValue, 0.0f);
}

TEST_F(InputAxisTest, KeyPressedAndReleasedInOneFrameCountsAsHeldAndDown) {
    m_Input.SetKeyState(kMouse0, true);
    m_Input.SetKeyState(kMouse0, false);
    EXPECT_TRUE(m_Input.GetKey(kMouse0));
    EXPECT_TRUE(m_Input.GetKeyDown(kMouse0));
    EXPECT_TRUE(m_Input.GetKeyUp(kMouse0));
    // No axis has been updated yet, so the button's answer comes from the key state and not from
    // an evaluated axis.
    EXPECT_TRUE(m_Input.GetButtonDown("Fire1"));
    // The first of the two default "Fire1" axes; mouse 0 is its alternative positive key. Its
    // sensitivity of 1000 gives 100 in one frame, capped at 1.
    InputAxis& fire1 = m_Input.GetAxes()[2];
    fire1.Update(m_Input, kDt);
    EXPECT_EQ(fire1.value, 1.0f);
    EXPECT_EQ(fire1.rawValue, 1.0f);
    EXPECT_FALSE(m_Input.GetButtonDown("Jump"));

    m_Input.ClearFrameState();
    EXPECT_FALSE(m_Input.GetKey(kMouse0));
    EXPECT_FALSE(m_Input.GetButtonDown("Fire1"));
}

TEST_F(InputAxisTest, HeldKeyIsDownOnlyInItsFirstFrame) {
    m_Input.SetKeyState(kSpace, true);
    EXPECT_TRUE(m_Input.GetKeyDown(kSpace));
    m_Input.ClearFrameState();
    // A repeated press of a held key, as key repeat sends it, is no new press. The second release
    // below likewise is no new release.
    m_Input.SetKeyState(kSpace, true);
    EXPECT_FALSE(m_Input.GetKeyDown(kSpace));
    EXPECT_TRUE(m_Input.GetKey(kSpace));
    m_Input.SetKeyState(kSpace, false);
    EXPECT_TRUE(m_Input.GetKeyUp(kSpace));
    m_Input.ClearFrameState();
    m_Input.SetKeyState(kSpace, false);
    EXPECT_FALSE(m_Input.GetKeyUp(kSpace));
}

TEST_F(InputAxisTest, KeysOutsideTheTableAnswerFalseAndAreNotStored) {
    // One below the table, the first code past it, one far past it, and the smallest int, written
    // as a subtraction because 2147483648 does not fit an int.
    for (int32_t key : {-1, kKeyCodeCount, kMouse0 + 1000, -2147483647 - 1}) {
        m_Input.SetKeyState(key, true);
        EXPECT_FALSE(m_Input.GetKey(key)) << key;
        EXPECT_FALSE(m_Input.GetKeyDown(key)) << key;
        EXPECT_FALSE(m_Input.GetKeyUp(key)) << key;
    }
}

TEST_F(InputAxisTest, JoystickAxisAppliesSensitivityAndDeadZone) {
    struct Case {
        float position, dead, expected;
    };
    // What lies beyond the dead zone is stretched over the full range: (0.595 - 0.19) / (1 - 0.19)
    // = 0.405 / 0.81 = 0.5, and results are capped at 1. A dead zone of 1 would make that division
    // 0 / 0, so full deflection must still give 1 and anything less 0.
    const Case cases[] = {
        {0.1f, 0.19f, 0.0f}, {0.595f, 0.19f, 0.5f}, {-0.595f, 0.19f, -0.5f},
        {1.5f, 0.19f, 1.0f}, {-1.5f, 0.19f, -1.0f}, {0.19f, 0.19f, 0.0f},
        {1.0f, 1.0f, 1.0f},  {-1.0f, 1.0f, -1.0f},  {0.99f, 1.0f, 0.0f},
    };
    for (const Case& c : cases) {
        InputAxis axis = InputAxis::MakeJoystickAxis("Test", 4);
        axis.joyNum = 2;
        axis.dead = c.dead;
        m_Input.SetJoystickPosition(2, 4, c.position);
        axis.Update(m_Input, kDt);
        EXPECT_NEAR(axis.value, c.expected, 1e-6f) << c.position << " dead " << c.dead;
        EXPECT_FALSE(std::isnan(axis.value));
        // The raw value is the position as it was set, before dead zone and cap, so 1.5 stays 1.5.
        EXPECT_EQ(axis.rawValue, c.position);
    }
}

TEST_F(InputAxisTest, JoystickVerticalIsInvertedAndAxesPickTheLargestMagnitude) {
    m_Input.SetJoystickPosition(3, 1, 0.595f);
    m_Input.SetJoystickPosition(5, 1, -0.3f);
    m_Input.SetJoystickPosition(4, 0, 0.595f);
    m_Input.ProcessInput();
    // Joystick 0 answers with the position of largest magnitude among the joysticks: 0.595 of
    // joystick 3 beats -0.3 of joystick 5.
    EXPECT_EQ(m_Input.GetJoystickPosition(0, 1), 0.595f);
    EXPECT_NEAR(m_Input.GetAxis("Vertical"), -0.5f, 1e-6f);
    // For a joystick axis GetAxisRaw gives the value after dead zone and inversion, not the
    // position.
    EXPECT_FLOAT_EQ(m_Input.GetAxisRaw("Vertical"), -0.5f);
    EXPECT_NEAR(m_Input.GetAxis("Horizontal"), 0.5f, 1e-6f);
    EXPECT_EQ(m_Input.GetAxis("Nothing"), 0.0f);
}

TEST_F(InputAxisTest, EqualMagnitudesAnswerTheFirstAxis) {
    m_Input.GetAxes().clear();
    InputAxis first = InputAxis::MakeMouseAxis("Look", 0);
    // A sensitivity of 1 lets the mouse deltas through unscaled, so the two axes tie at magnitude
    // 2 with opposite signs. The earlier axis wins a tie; a larger magnitude wins wherever it
    // stands.
    first.sensitivity = 1.0f;
    InputAxis second = InputAxis::MakeMouseAxis("Look", 1);
    second.sensitivity = 1.0f;
    m_Input.GetAxes().push_back(first);
    m_Input.GetAxes().push_back(second);
    m_Input.SetMouseDelta(-2.0f, 2.0f);
    m_Input.ProcessInput();
    EXPECT_EQ(m_Input.GetAxis("Look"), -2.0f);
    m_Input.SetMouseDelta(-2.0f, 3.0f);
    m_Input.ProcessInput();
    EXPECT_EQ(m_Input.GetAxis("Look"), 3.0f);
}

TEST_F(InputAxisTest, MouseAxesReadDeltasAndScrollByAxisIndex) {
    m_Input.SetMouseDelta(10.0f, -20.0f);
    m_Input.SetScrollDelta(3.0f, 4.0f);
    struct Case {
        int32_t axis;
        float raw;
    };
    // Axis 0 is the mouse's x and 1 its y; 3 is the horizontal scroll. 2 reads the vertical
    // scroll, and so does an index with no meaning of its own, such as 7.
    const Case cases[] = {{0, 10.0f}, {1, -20.0f}, {2, 4.0f}, {3, 3.0f}, {7, 4.0f}};
    for (const Case& c : cases) {
        InputAxis axis = InputAxis::MakeMouseAxis("Mouse", c.axis);
        axis.Update(m_Input, kDt);
        EXPECT_EQ(axis.rawValue, c.raw) << c.axis;
        EXPECT_EQ(axis.value, c.raw * 0.1f) << c.axis;
    }
}

TEST_F(InputAxisTest, JoystickIndexesOutsideTheRangeReadZeroAndAreIgnored) {
    // Joysticks run from 0 to 11 and axes from 0 to 19; these pairs step just outside each end,
    // and the last valid pair is checked below.
    const int32_t bad[][2] = {{-1, 0}, {12, 0}, {0, -1}, {0, 20}};
    for (const auto& index : bad) {
        m_Input.SetJoystickPosition(index[0], index[1], 1.0f);
        EXPECT_EQ(m_Input.GetJoystickPosition(index[0], index[1]), 0.0f);
    }
    m_Input.SetJoystickPosition(11, 19, 0.5f);
    EXPECT_EQ(m_Input.GetJoystickPosition(11, 19), 0.5f);
}

TEST_F(InputAxisTest, ConsistencyCheckClearsTheStateButKeepsRawValues) {
    m_Input.SetKeyState(kRight, true);
    m_Input.SetMouseDelta(1.0f, 2.0f);
    m_Input.SetMousePosition(5.0f, 6.0f);
    m_Input.SetJoystickPosition(1, 1, 0.5f);
    Horizontal().Update(m_Input, kDt);
    // Keys, joystick positions, mouse delta and axis values go back to zero, while the raw axis
    // value and the mouse position survive.
    m_Input.CheckConsistency();
    EXPECT_EQ(Horizontal().value, 0.0f);
    EXPECT_EQ(Horizontal().rawValue, 1.0f);
    EXPECT_FALSE(m_Input.GetKey(kRight));
    EXPECT_FALSE(m_Input.GetKeyDown(kRight));
    EXPECT_EQ(m_Input.GetJoystickPosition(1, 1), 0.0f);
    EXPECT_EQ(m_Input.GetMouseDelta().x, 0.0f);
    EXPECT_EQ(m_Input.GetMousePositionX(), 5.0f);
}

TEST_F(InputAxisTest, ResetInstallsTheDefaultAxesAgain) {
    m_Input.GetAxes().clear();
    // Leaves one blank axis, so a Reset that added to the list instead of replacing it would end
    // with 19.
    m_Input.GetAxes().emplace_back();
    m_Input.Reset();
    ASSERT_EQ(m_Input.GetAxes().size(), 18u);
    EXPECT_EQ(m_Input.GetAxes()[17].m_Name, "Cancel");
}

} // namespace
} // namespace Orvex
