// Assets/ui/UIEasing.cpp
#include "Assets/ui/UIEasing.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Game {

// Turns a tween's linear time into eased time with sine or bounce formulas; Apply clamps t, and
// both bounce cases go through Bounce.
float UIEasing::Bounce(float t) {
    constexpr float kScale = 7.5625f;
    if (t < 1.0f / 2.75f)
        return kScale * t * t;
    if (t < 2.0f / 2.75f) {
        // Centres the arc on its span: it dips to 0.75 at t = 1.5/2.75 and reaches 7.5625 *
        // (0.5/2.75)^2 + 0.75 = 1 at the ends.
        t -= 1.5f / 2.75f;
        return kScale * t * t + 0.75f;
    }
    if (t < 2.5f / 2.75f) {
        t -= 2.25f / 2.75f;
        return kScale * t * t + 0.9375f;
    }
    t -= 2.625f / 2.75f;
    return kScale * t * t + 0.984375f;
}

float UIEasing::Apply(int32_t method, float t) {
    constexpr float kPi = std::numbers::pi_v<float>;
    t = std::clamp(t, 0.0f, 1.0f);
    switch (static_cast<UIEasingMethod>(method)) {
    case UIEasingMethod::EaseIn:
        return 1.0f - std::sin(0.5f * kPi * (1.0f - t));
    case UIEasingMethod::EaseOut:
        return std::sin(0.5f * kPi * t);
    case UIEasingMethod::EaseInOut:
        return t - std::sin(2.0f * kPi * t) / (2.0f * kPi);
    case UIEasingMethod::BounceIn:
        return Bounce(t);
    case UIEasingMethod::BounceOut:
        // Bounce mirrored in time and value, so 0 and 1 still map to themselves.
        return 1.0f - Bounce(1.0f - t);
    case UIEasingMethod::Linear:
        break;
    }
    return t;
}

} // namespace Game
