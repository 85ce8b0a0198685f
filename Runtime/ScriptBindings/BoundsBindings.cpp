// Runtime/ScriptBindings/BoundsBindings.cpp
#include "Runtime/ScriptBindings/BoundsBindings.h"

#include "Runtime/Core/Math/AABB.h"
#include "Runtime/Core/Math/Intersection.h"
#include "Runtime/Core/Math/Ray.h"
#include "Runtime/Managed/InternalCalls.h"
#include "Runtime/ScriptBindings/ScriptBindingConversions.h"

namespace Orvex {
namespace {

using ScriptBindingConversions::FromLayout;

} // namespace

// Answers the scripts' box queries by converting the managed layouts to engine vectors and testing
// a centre with half-sizes per axis. The point queries are computed here, while the ray query is
// handed to the engine's intersection code. Install hands over the Register function, which binds
// the three bodies to their managed names.
bool Bounds_INTERNAL_CALL_Internal_Contains(const BoundsLayout* m, const Vector3Layout* point) {
    const Vector3f center = FromLayout(m->center), extents = FromLayout(m->extents), p = FromLayout(*point);
    for (int axis = 0; axis < 3; ++axis) {
        // Written as a negated "inside" test so that a NaN coordinate, which fails every
        // comparison, counts as outside.
        if (!(center[axis] - extents[axis] <= p[axis] && p[axis] <= center[axis] + extents[axis]))
            return false;
    }
    return true;
}

// Adds up the squared overshoot per axis. With centre 0 and extents 1, the point (4, 0, -3) gives
// 3 * 3 + 0 + 2 * 2 = 13.
float Bounds_INTERNAL_CALL_Internal_SqrDistance(const BoundsLayout* m, const Vector3Layout* point) {
    const Vector3f center = FromLayout(m->center), extents = FromLayout(m->extents), p = FromLayout(*point);
    float sum = 0.0f;
    for (int axis = 0; axis < 3; ++axis) {
        const float d = p[axis] - center[axis];
        if (d < -extents[axis])
            sum += (d + extents[axis]) * (d + extents[axis]);
        else if (d > extents[axis])
            sum += (d - extents[axis]) * (d - extents[axis]);
    }
    return sum;
}

bool Bounds_INTERNAL_CALL_Internal_IntersectRay(const RayLayout* ray, const BoundsLayout* bounds,
                                                float* distance) {
    // The direction is passed on as the script gave it, without normalising it here.
    const Ray engineRay{FromLayout(ray->m_Origin), FromLayout(ray->m_Direction)};
    return IntersectRayAABB(engineRay, AABB(FromLayout(bounds->center), FromLayout(bounds->extents)),
                            *distance);
}

void RegisterBoundsInternalCalls() {
    using C = BoundsCalls;
    // The template argument fixes the call's type and the string its managed name; both must name
    // the same call as the body.
    RegisterInternalCall<C::INTERNAL_CALL_Internal_Contains>(
        "OrvexEngine.Bounds::INTERNAL_CALL_Internal_Contains", &Bounds_INTERNAL_CALL_Internal_Contains);
    RegisterInternalCall<C::INTERNAL_CALL_Internal_SqrDistance>(
        "OrvexEngine.Bounds::INTERNAL_CALL_Internal_SqrDistance", &Bounds_INTERNAL_CALL_Internal_SqrDistance);
    RegisterInternalCall<C::INTERNAL_CALL_Internal_IntersectRay>(
        "OrvexEngine.Bounds::INTERNAL_CALL_Internal_IntersectRay",
        &Bounds_INTERNAL_CALL_Internal_IntersectRay);
}

void InstallBoundsInternalCalls() {
    // Keyed by the bare class name, while the calls themselves carry the namespace.
    SetInternalCallClassRegistration("Bounds", &RegisterBoundsInternalCalls);
}

} // namespace Orvex
