// Assets/ui/UIEasing.h
#pragma once
// The easings a tween applies to its linear time before its curve: the numbers are those the
// screens' prefabs store.
#include <cstdint>

namespace Game {

enum class UIEasingMethod : int32_t {
    Linear = 0,
    EaseIn = 1,
    EaseOut = 2,
    EaseInOut = 3,
    BounceIn = 4,
    BounceOut = 5,
};

class UIEasing {
public:
    // The eased value of t, which is first clamped to 0..1; an unknown method is linear.
    static float Apply(int32_t method, float t);
    // Four parabolas that meet the line y = 1 at 1/2.75, 2/2.75, 2.5/2.75 and 1.
    static float Bounce(float t);
};

} // namespace Game
