// Runtime/Input/InputCodes.h
// Key codes, touch phases and the touch record as both the engine and the scripts see them: the
// script-facing library copies its Touch value from this layout field by field.
#pragma once
#include <cstddef>
#include <cstdint>

namespace Orvex {

// Key codes run from 0 (no key) to kKeyCodeCount - 1.
constexpr int32_t kKeyCodeCount = 570;
constexpr int32_t kNoKey = 0;
// Mouse button b is key kMouseButtonKeyBase + b, for b from 0 to kMouseButtonCount - 1.
constexpr int32_t kMouseButtonKeyBase = 323;
constexpr int32_t kMouseButtonCount = 7;
// Joystick j (0 stands for any joystick) button b is key kJoystickButtonKeyBase + 20 j + b.
constexpr int32_t kJoystickButtonKeyBase = 330;
constexpr int32_t kJoystickCount = 12;
constexpr int32_t kJoystickButtonCount = 20;
constexpr int32_t kJoystickAxisCount = 20;

enum TouchPhase : int32_t {
    kTouchBegan = 0,
    kTouchMoved = 1,
    kTouchStationary = 2,
    kTouchEnded = 3,
    kTouchCanceled = 4,
};

inline bool IsTouchPhaseFinished(int32_t phase) {
    return phase == kTouchEnded || phase == kTouchCanceled;
}

struct InputVector2 {
    float x;
    float y;
};

// One touch as scripts read it (their Touch value); the first part of the engine's touch slot.
struct ScriptTouch {
    int32_t m_FingerId;
    InputVector2 m_Position;
    InputVector2 m_RawPosition;
    InputVector2 m_PositionDelta;
    float m_TimeDelta;
    int32_t m_TapCount;
    int32_t m_Phase;
};

static_assert(sizeof(ScriptTouch) == 40, "Touch is ten 32-bit words");
static_assert(offsetof(ScriptTouch, m_PositionDelta) == 20 && offsetof(ScriptTouch, m_Phase) == 36);

} // namespace Orvex
