// OrvexEngine/Interop/BoundsCalls.h
#pragma once
// The layouts of OrvexEngine.Ray and Plane and the function types of OrvexEngine.Bounds' internal
// calls, shared by the script side and the native bodies.
#include "OrvexEngine/Interop/EngineValueLayouts.h"

namespace Orvex {

// Origin, then a unit (or zero) direction: the engine's own ray.
struct RayLayout {
    Vector3Layout m_Origin;
    Vector3Layout m_Direction;
};

// The points p with Dot(m_Normal, p) + m_Distance = 0.
struct PlaneLayout {
    Vector3Layout m_Normal;
    float m_Distance;
};

struct BoundsCalls {
    using INTERNAL_CALL_Internal_Contains = bool(const BoundsLayout* m, const Vector3Layout* point);
    using INTERNAL_CALL_Internal_SqrDistance = float(const BoundsLayout* m, const Vector3Layout* point);
    using INTERNAL_CALL_Internal_IntersectRay = bool(const RayLayout* ray, const BoundsLayout* bounds,
                                                     float* distance);
};

} // namespace Orvex
