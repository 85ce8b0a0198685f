// OrvexEngine/Interop/Physics2DCalls.h
#pragma once
// The layout of OrvexEngine.RaycastHit2D and the function types of the 2D ray query and of a 2D
// collider's body, shared by the script side and the native bodies.
#include "OrvexEngine/Interop/EngineValueLayouts.h"

#include <cstdint>

namespace Orvex {

struct ManagedArray;

struct RaycastHit2DLayout {
    Vector2Layout m_Centroid;
    Vector2Layout m_Point;
    Vector2Layout m_Normal;
    float m_Distance;
    float m_Fraction;
    // Null when nothing was hit.
    EngineObjectLayout* m_Collider;
};

struct Collider2DCalls {
    // Null for a collider without a body.
    using get_attachedRigidbody = EngineObjectLayout*(EngineObjectLayout* self);
};

struct Physics2DCalls {
    // Fills the RaycastHit2D array from its start; answers the number written.
    using INTERNAL_CALL_GetRayIntersectionNonAlloc = int32_t(const Vector3Layout* origin,
                                                             const Vector3Layout* direction,
                                                             ManagedArray* results, float distance,
                                                             int32_t layerMask);
};

} // namespace Orvex
