// Runtime/Dynamics/RigidbodyInterpolationNode.h
#pragma once
#include "Runtime/Core/Math/Quaternion.h"
#include "Runtime/Core/Math/Vector3.h"

namespace Orvex {

class Rigidbody;

// A body that interpolates or extrapolates between fixed steps: its pose at the last step and
// whether the next frames must leave its transform alone (set on creation and by pose writes
// through the body, cleared by the next fixed step).
struct RigidbodyInterpolationNode {
    Vector3f previousPosition;
    Quaternionf previousRotation = Quaternionf::identity;
    Rigidbody* body = nullptr;
    bool skip = true;
};

} // namespace Orvex
