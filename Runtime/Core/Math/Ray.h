// Ray origin + t·direction; the direction need not be unit length, so t is in its units.
#pragma once

#include "Runtime/Core/Math/Vector3.h"

namespace Orvex {

struct Ray {
    Vector3f m_Origin;
    Vector3f m_Direction;

    Vector3f GetPoint(float t) const { return m_Origin + m_Direction * t; }
};

} // namespace Orvex
