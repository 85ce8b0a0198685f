// Runtime/ObjectModel/RootMotionData.h
#pragma once
// The root motion an animator hands its game object with "OnAnimatorMoveBuiltin" after evaluating
// it: a receiver that applies the motion marks it handled, else the animator applies it itself.
#include "Runtime/Core/Math/Quaternion.h"
#include "Runtime/Core/Math/Vector3.h"

namespace Orvex {

struct RootMotionData {
    Vector3f deltaPosition;
    Quaternionf targetRotation;
    // 1 leaves the vertical motion to gravity, 0 to the animation.
    float gravityWeight = 0;
    bool didApply = false;
};

} // namespace Orvex
