// Runtime/Dynamics/RaycastHit.h
#pragma once
#include "Runtime/Core/Math/Vector3.h"

#include <cstddef>
#include <cstdint>

namespace Orvex {

class Collider;

// One hit of a scene ray cast, laid out as the scripts' value of the same name: the collider word
// is pointer-sized, at byte 40.
struct RaycastHit {
    Vector3f point;
    Vector3f normal;
    uint32_t faceID = 0;
    float distance = 0;
    float u = 0, v = 0;
    Collider* collider = nullptr;
};

static_assert(sizeof(RaycastHit) == 48);
static_assert(offsetof(RaycastHit, collider) == 40);

} // namespace Orvex
