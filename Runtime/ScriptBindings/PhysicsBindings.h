// Runtime/ScriptBindings/PhysicsBindings.h
#pragma once
// The native bodies of OrvexEngine.Physics' internal calls, over the physics manager: gravity, and
// the three ray casts, which first make the direction unit length and give no hit for one too short
// to have a direction. Without a physics manager nothing is hit.
#include "OrvexEngine/Interop/PhysicsCalls.h"

#include <cstdint>
#include <vector>

namespace Orvex {

struct RaycastHit;

void Physics_INTERNAL_set_gravity(const Vector3Layout* value);
// The record's collider is cleared first; the rest of it is written only on a hit.
bool Physics_INTERNAL_CALL_Internal_Raycast(const Vector3Layout* origin, const Vector3Layout* direction,
                                            RaycastHitLayout* hitInfo, float distance, int32_t layerMask);
bool Physics_INTERNAL_CALL_Internal_RaycastTest(const Vector3Layout* origin, const Vector3Layout* direction,
                                                float distance, int32_t layerMask);
// Every hit in the order physics reports them, unsorted; an empty array for none.
ManagedArray* Physics_INTERNAL_CALL_RaycastAll(const Vector3Layout* origin, const Vector3Layout* direction,
                                               float distance, int32_t layerMask);

// A new RaycastHit[] of the records, each collider as its wrapper; null while the engine assembly
// is not loaded.
ManagedArray* ConvertRaycastHitsToArray(const std::vector<RaycastHit>& hits);

// The class's calls, by their names without parameter lists.
void RegisterPhysicsInternalCalls();
// Makes RegisterPhysicsInternalCalls the registration of the class Physics; before the runtime
// starts.
void InstallPhysicsInternalCalls();

} // namespace Orvex
