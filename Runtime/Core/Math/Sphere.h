// Sphere by centre and radius, for the box overlap tests.
#pragma once

#include "Runtime/Core/Math/Vector3.h"

namespace Orvex {

struct Sphere {
    Vector3f m_Center;
    float m_Radius = 0.0f;
};

} // namespace Orvex
