// OrvexEngine/Interop/Physics2DCalls.h
#pragma once
// The layout of OrvexEngine.RaycastHit2D and the function types of the 2D ray queries and of a 2D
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
    // The nearest hit along the 2D ray into the record; a miss leaves the record as it was.
    using INTERNAL_CALL_Internal_Raycast = void(const Vector2Layout* origin, const Vector2Layout* direction,
                                                float distance, int32_t layerMask, float minDepth, float maxDepth,
                                                RaycastHit2DLayout* hit);
    // Every hit along the 2D ray, nearest first, as a new RaycastHit2D array.
    using INTERNAL_CALL_RaycastAll = ManagedArray*(const Vector2Layout* origin, const Vector2Layout* direction,
                                                   float distance, int32_t layerMask, float minDepth,
                                                   float maxDepth);
    // Fills the RaycastHit2D array from its start; answers the number written.
    using INTERNAL_CALL_GetRayIntersectionNonAlloc = int32_t(const Vector3Layout* origin,
                                                             const Vector3Layout* direction,
                                                             ManagedArray* results, float distance,
                                                             int32_t layerMask);
};

} // namespace Orvex
