// Plane n·p + d = 0; the positive side is the front, the inside of a culling volume. The normal
// need not be unit length: distances are then scaled by it.
#pragma once

#include "Runtime/Core/Math/Vector3.h"

namespace Orvex {

struct Plane {
    Vector3f m_Normal;
    float m_Distance = 0.0f;

    float GetDistanceToPoint(const Vector3f& p) const { return Dot(m_Normal, p) + m_Distance; }
};

} // namespace Orvex
