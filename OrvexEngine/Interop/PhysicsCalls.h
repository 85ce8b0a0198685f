// OrvexEngine/Interop/PhysicsCalls.h
#pragma once
// The layout of OrvexEngine.RaycastHit and the function types of OrvexEngine.Physics' internal
// calls, shared by the script side and the native bodies; vectors and the hit record cross by
// reference.
#include "OrvexEngine/Interop/EngineValueLayouts.h"

#include <cstddef>
#include <cstdint>

namespace Orvex {

struct ManagedArray;

struct RaycastHitLayout {
    Vector3Layout m_Point;
    Vector3Layout m_Normal;
    int32_t m_FaceID;
    float m_Distance;
    Vector2Layout m_UV;
    // Null when nothing was hit.
    EngineObjectLayout* m_Collider;
};
static_assert(sizeof(RaycastHitLayout) == 48 && offsetof(RaycastHitLayout, m_Collider) == 40,
              "ten 32-bit words, then the pointer-sized collider word");

struct PhysicsCalls {
    using INTERNAL_set_gravity = void(const Vector3Layout* value);
    using INTERNAL_CALL_Internal_Raycast = bool(const Vector3Layout* origin, const Vector3Layout* direction,
                                                RaycastHitLayout* hitInfo, float distance, int32_t layerMask);
    using INTERNAL_CALL_Internal_RaycastTest = bool(const Vector3Layout* origin,
                                                    const Vector3Layout* direction, float distance,
                                                    int32_t layerMask);
    // Of RaycastHit; never null.
    using INTERNAL_CALL_RaycastAll = ManagedArray*(const Vector3Layout* origin,
                                                   const Vector3Layout* direction, float distance,
                                                   int32_t layerMask);
};

} // namespace Orvex
