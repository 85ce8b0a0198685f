// Runtime/ScriptBindings/BoundsBindings.h
#pragma once
// The native bodies of OrvexEngine.Bounds' internal calls: containment, squared distance and the
// ray test against the engine's box.
#include "OrvexEngine/Interop/BoundsCalls.h"

namespace Orvex {

// All faces inclusive.
bool Bounds_INTERNAL_CALL_Internal_Contains(const BoundsLayout* m, const Vector3Layout* point);
// 0 inside the box.
float Bounds_INTERNAL_CALL_Internal_SqrDistance(const BoundsLayout* m, const Vector3Layout* point);
// The slab test; distance is negative from inside the box and left as it was on a miss.
bool Bounds_INTERNAL_CALL_Internal_IntersectRay(const RayLayout* ray, const BoundsLayout* bounds,
                                                float* distance);

void RegisterBoundsInternalCalls();
// Makes RegisterBoundsInternalCalls the registration of the class Bounds; before the runtime starts.
void InstallBoundsInternalCalls();

} // namespace Orvex
