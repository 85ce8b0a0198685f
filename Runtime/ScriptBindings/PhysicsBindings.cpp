// Runtime/ScriptBindings/PhysicsBindings.cpp
#include "Runtime/ScriptBindings/PhysicsBindings.h"

#include "Platform/ManagedRuntime/ManagedArray.h"
#include "Platform/ManagedRuntime/ManagedDomain.h"
#include "Platform/ManagedRuntime/ManagedHeap.h"
#include "Platform/ManagedRuntime/ManagedImage.h"
#include "Platform/ManagedRuntime/ManagedRuntime.h"
#include "Runtime/Core/Math/Ray.h"
#include "Runtime/Dynamics/Collider.h"
#include "Runtime/Dynamics/PhysicsManager.h"
#include "Runtime/Dynamics/RaycastHit.h"
#include "Runtime/Managed/InternalCalls.h"
#include "Runtime/ScriptBindings/ScriptBindingConversions.h"

#include <cmath>

namespace Orvex {
namespace {

using ScriptBindingConversions::FromLayout;
using ScriptBindingConversions::ToLayout;
using ScriptBindingConversions::WrapperOf;

// Serves the scripts' 3D ray casts and gravity setter from the physics manager, which is fetched
// anew on each call. The casts share one order: check the manager, let PrepareRay build the ray,
// and only then query physics. Hits return through ToLayout, which exchanges the native collider
// for its script wrapper. ConvertRaycastHitsToArray is visible outside this unit, so other code
// can turn its own records into the same kind of array.
constexpr float kShortestDirection = 0.00001f;

// The origin with the direction made unit length; false for a direction too short to have one, or
// not a number.
bool PrepareRay(const Vector3Layout* origin, const Vector3Layout* direction, Ray& ray) {
    const float length =
        std::sqrt(direction->x * direction->x + direction->y * direction->y + direction->z * direction->z);
    // Written as a negated less-than so that a NaN length, for which every comparison is false, is
    // rejected along with short ones. A direction of (0, 0, 0.000001) fails here and leaves ray
    // unset.
    if (!(kShortestDirection < length))
        return false;
    // A direction of (0, 3, 4) has length 5 and becomes (0, 0.6, 0.8), so the cast distance does
    // not scale with the length of the script's vector.
    ray = Ray{FromLayout(*origin), FromLayout(*direction) / length};
    return true;
}

// The nested calls for point and normal pick the vector overload brought in by the
// using-declaration. Values are placed by position and must follow the order of RaycastHitLayout.
RaycastHitLayout ToLayout(const RaycastHit& hit) {
    return RaycastHitLayout{
        ToLayout(hit.point), ToLayout(hit.normal),        static_cast<int32_t>(hit.faceID),
        hit.distance,        Vector2Layout{hit.u, hit.v}, WrapperOf(hit.collider)};
}

// Nothing is cached, so an assembly that loads later is found by the next call.
ManagedClass* FindRaycastHitClass() {
    ManagedImage* image = ManagedRuntime::GetDomain()->OpenAssembly("OrvexEngine.dll");
    return image != nullptr ? image->FindClass("OrvexEngine", "RaycastHit") : nullptr;
}

} // namespace

// Without a manager the new gravity is dropped silently; it is not kept for later.
void Physics_INTERNAL_set_gravity(const Vector3Layout* value) {
    if (PhysicsManager* manager = GetPhysicsManagerPtr())
        manager->SetGravity(FromLayout(*value));
}

bool Physics_INTERNAL_CALL_Internal_Raycast(const Vector3Layout* origin, const Vector3Layout* direction,
                                            RaycastHitLayout* hitInfo, float distance, int32_t layerMask) {
    // Comes before every early return, so a record reused from an earlier hit cannot still name
    // that hit's collider after a miss.
    hitInfo->m_Collider = nullptr;
    Ray ray;
    const PhysicsManager* manager = GetPhysicsManagerPtr();
    RaycastHit hit;
    // The order of the tests matters: the manager is checked before it is used, and PrepareRay
    // fills ray before Raycast reads it.
    if (manager == nullptr || !PrepareRay(origin, direction, ray) ||
        !manager->Raycast(ray, distance, hit, static_cast<uint32_t>(layerMask)))
        return false;
    *hitInfo = ToLayout(hit);
    return true;
}

bool Physics_INTERNAL_CALL_Internal_RaycastTest(const Vector3Layout* origin, const Vector3Layout* direction,
                                                float distance, int32_t layerMask) {
    Ray ray;
    const PhysicsManager* manager = GetPhysicsManagerPtr();
    // The cast to unsigned keeps the mask's bits, so a script's -1 arrives as 0xFFFFFFFF with
    // every layer bit set.
    return manager != nullptr && PrepareRay(origin, direction, ray) &&
           manager->RaycastAny(ray, distance, static_cast<uint32_t>(layerMask));
}

ManagedArray* Physics_INTERNAL_CALL_RaycastAll(const Vector3Layout* origin, const Vector3Layout* direction,
                                               float distance, int32_t layerMask) {
    Ray ray;
    PhysicsManager* manager = GetPhysicsManagerPtr();
    // Both failures go through the converter with an empty list, so they look to the script like a
    // cast that hit nothing.
    if (manager == nullptr || !PrepareRay(origin, direction, ray))
        return ConvertRaycastHitsToArray({});
    return ConvertRaycastHitsToArray(manager->RaycastAll(ray, distance, static_cast<uint32_t>(layerMask)));
}

ManagedArray* ConvertRaycastHitsToArray(const std::vector<RaycastHit>& hits) {
    ManagedClass* hitClass = FindRaycastHitClass();
    if (hitClass == nullptr)
        return nullptr;
    // Null also results when this allocation fails, so callers cannot tell that from a class that
    // was not found.
    ManagedArray* array = ManagedHeap::NewArray(hitClass, static_cast<int32_t>(hits.size()));
    if (array == nullptr)
        return nullptr;
    for (size_t index = 0; index < hits.size(); ++index)
        *static_cast<RaycastHitLayout*>(ManagedArrayElementAddress(array, index, sizeof(RaycastHitLayout))) =
            ToLayout(hits[index]);
    return array;
}

void RegisterPhysicsInternalCalls() {
    using C = PhysicsCalls;
    RegisterInternalCall<C::INTERNAL_set_gravity>("OrvexEngine.Physics::INTERNAL_set_gravity",
                                                  &Physics_INTERNAL_set_gravity);
    RegisterInternalCall<C::INTERNAL_CALL_Internal_Raycast>(
        "OrvexEngine.Physics::INTERNAL_CALL_Internal_Raycast", &Physics_INTERNAL_CALL_Internal_Raycast);
    RegisterInternalCall<C::INTERNAL_CALL_Internal_RaycastTest>(
        "OrvexEngine.Physics::INTERNAL_CALL_Internal_RaycastTest",
        &Physics_INTERNAL_CALL_Internal_RaycastTest);
    RegisterInternalCall<C::INTERNAL_CALL_RaycastAll>("OrvexEngine.Physics::INTERNAL_CALL_RaycastAll",
                                                      &Physics_INTERNAL_CALL_RaycastAll);
}

void InstallPhysicsInternalCalls() {
    SetInternalCallClassRegistration("Physics", &RegisterPhysicsInternalCalls);
}

} // namespace Orvex
