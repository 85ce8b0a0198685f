// Runtime/ScriptBindings/Physics2DBindings.cpp
#include "Runtime/ScriptBindings/Physics2DBindings.h"

#include "OrvexEngine/Interop/Physics2DCalls.h"
#include "Platform/ManagedRuntime/ManagedArray.h"
#include "Platform/ManagedRuntime/ManagedDomain.h"
#include "Platform/ManagedRuntime/ManagedHeap.h"
#include "Platform/ManagedRuntime/ManagedImage.h"
#include "Platform/ManagedRuntime/ManagedRuntime.h"
#include "Runtime/Core/Math/Ray.h"
#include "Runtime/Managed/InternalCalls.h"
#include "Runtime/Managed/ScriptingObjectBinding.h"
#include "Runtime/Physics2D/Collider2D.h"
#include "Runtime/Physics2D/Physics2DManager.h"
#include "Runtime/Physics2D/Physics2DModule.h"
#include "Runtime/Physics2D/Rigidbody2D.h"
#include "Runtime/ScriptBindings/ScriptBindingConversions.h"
#include "Runtime/ScriptBindings/ScriptBindingHandles.h"

#include <vector>

namespace Orvex {
namespace {

using ScriptBindingConversions::FromLayout;
using ScriptBindingConversions::WrapperOf;

// Answers 2D ray queries and the attached-body lookup for scripts by translating between script
// layouts and the engine's records. The queries ask for the Physics2DManager at call time and
// report no hits without one. The single-hit and non-allocating queries write into memory the
// caller supplies, while the all-hits query builds a new managed array. Scripts reach these bodies
// through one registration function per class, which has to be installed first.
Vector2f FromLayout2(const Vector2Layout& v) {
    return {v.x, v.y};
}

// Fields are filled by position, so their order here must follow the declaration of
// RaycastHit2DLayout. The collider pointer is exchanged for its script wrapper, so a record cannot
// simply be copied across as bytes.
RaycastHit2DLayout ToLayout(const RaycastHit2DRecord& hit) {
    return RaycastHit2DLayout{{hit.centroid.x, hit.centroid.y}, {hit.point.x, hit.point.y},
                              {hit.normal.x, hit.normal.y},     hit.distance,
                              hit.fraction,                     WrapperOf(hit.collider)};
}

// Looks up the element class on each call, allocates exactly hits.size() elements and writes them
// in place. An empty vector still gives a zero-length array; null means that the assembly, the
// class or the array could not be had.
ManagedArray* ConvertRaycastHits2D(const std::vector<RaycastHit2DRecord>& hits) {
    ManagedImage* image = ManagedRuntime::GetDomain()->OpenAssembly("OrvexEngine.dll");
    ManagedClass* hitClass = image != nullptr ? image->FindClass("OrvexEngine", "RaycastHit2D") : nullptr;
    ManagedArray* array = hitClass != nullptr ? ManagedHeap::NewArray(hitClass, int32_t(hits.size())) : nullptr;
    // Each lookup above runs only if the one before it succeeded, so this one test covers all
    // three failures.
    if (array == nullptr)
        return nullptr;
    // The native layout's size is the element stride, so RaycastHit2DLayout must stay the same
    // size as the managed struct.
    for (size_t index = 0; index < hits.size(); ++index)
        *static_cast<RaycastHit2DLayout*>(ManagedArrayElementAddress(array, index, sizeof(RaycastHit2DLayout))) =
            ToLayout(hits[index]);
    return array;
}

// The class check comes before the cast and is told to raise on failure, so the static_cast relies
// on it for the object's type.
EngineObjectLayout* Collider2D_get_attachedRigidbody(EngineObjectLayout* self) {
    auto* collider =
        static_cast<Collider2D*>(SelfCheck<Collider2D::kClassID, SelfCheckFailure::kRaise>(AsScripting(self)));
    return WrapperOf(collider->GetAttachedRigidbody());
}

// Offers room for a single record and treats a returned count of 1 as a hit. On a miss, or without
// a manager, hit is left exactly as the caller passed it.
void Physics2D_INTERNAL_CALL_Internal_Raycast(const Vector2Layout* origin, const Vector2Layout* direction,
                                              float distance, int32_t layerMask, float minDepth, float maxDepth,
                                              RaycastHit2DLayout* hit) {
    const Physics2DManager* manager = GetPhysics2DManager();
    RaycastHit2DRecord found;
    if (manager != nullptr && manager->Raycast(FromLayout2(*origin), FromLayout2(*direction), distance, layerMask,
                                               minDepth, maxDepth, &found, 1) == 1)
        *hit = ToLayout(found);
}

// Without a manager the vector stays empty and still goes through the converter, so the script
// receives a zero-length array and not null.
ManagedArray* Physics2D_INTERNAL_CALL_RaycastAll(const Vector2Layout* origin, const Vector2Layout* direction,
                                                 float distance, int32_t layerMask, float minDepth, float maxDepth) {
    std::vector<RaycastHit2DRecord> hits;
    if (const Physics2DManager* manager = GetPhysics2DManager())
        manager->RaycastAll(FromLayout2(*origin), FromLayout2(*direction), distance, layerMask, minDepth, maxDepth,
                            hits);
    return ConvertRaycastHits2D(hits);
}

// Fills results from the front and returns how many elements were written; later elements keep
// their old contents. With an array of 8 and 3 hits, indices 0 to 2 are written, 3 to 7 are
// untouched and 3 is returned.
int32_t Physics2D_INTERNAL_CALL_GetRayIntersectionNonAlloc(const Vector3Layout* origin, const Vector3Layout* direction,
                                                           ManagedArray* results, float distance, int32_t layerMask) {
    const Physics2DManager* manager = GetPhysics2DManager();
    // A null array counts as length 0, so both cases leave before anything is allocated or the ray
    // is read.
    const int32_t capacity = results != nullptr ? ManagedArrayGetLength(results) : 0;
    if (manager == nullptr || capacity == 0)
        return 0;
    // Hits are gathered in native records first, because the managed elements have another layout
    // that holds wrappers in place of collider pointers.
    std::vector<RaycastHit2DRecord> hits(static_cast<size_t>(capacity));
    const int32_t count =
        manager->GetRayIntersection(Ray{FromLayout(*origin), FromLayout(*direction)}, distance, layerMask,
                                    hits.data(), capacity);
    for (int32_t index = 0; index < count; ++index)
        *static_cast<RaycastHit2DLayout*>(ManagedArrayElementAddress(results, size_t(index),
                                                                     sizeof(RaycastHit2DLayout))) =
            ToLayout(hits[size_t(index)]);
    return count;
}

} // namespace

void RegisterPhysics2DInternalCalls() {
    using C = Physics2DCalls;
    RegisterInternalCall<C::INTERNAL_CALL_GetRayIntersectionNonAlloc>(
        "OrvexEngine.Physics2D::INTERNAL_CALL_GetRayIntersectionNonAlloc",
        &Physics2D_INTERNAL_CALL_GetRayIntersectionNonAlloc);
    RegisterInternalCall<C::INTERNAL_CALL_Internal_Raycast>("OrvexEngine.Physics2D::INTERNAL_CALL_Internal_Raycast",
                                                            &Physics2D_INTERNAL_CALL_Internal_Raycast);
    RegisterInternalCall<C::INTERNAL_CALL_RaycastAll>("OrvexEngine.Physics2D::INTERNAL_CALL_RaycastAll",
                                                      &Physics2D_INTERNAL_CALL_RaycastAll);
}

void RegisterCollider2DInternalCalls() {
    RegisterInternalCall<Collider2DCalls::get_attachedRigidbody>(
        "OrvexEngine.Collider2D::get_attachedRigidbody", &Collider2D_get_attachedRigidbody);
}

// Scripts see two classes here, so each gets its own registration function under its own class
// name.
void InstallPhysics2DInternalCalls() {
    SetInternalCallClassRegistration("Physics2D", &RegisterPhysics2DInternalCalls);
    SetInternalCallClassRegistration("Collider2D", &RegisterCollider2DInternalCalls);
}

} // namespace Orvex
