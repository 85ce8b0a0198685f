// Runtime/ScriptBindings/Physics2DBindings.cpp
#include "Runtime/ScriptBindings/Physics2DBindings.h"

#include "OrvexEngine/Interop/Physics2DCalls.h"
#include "Runtime/Managed/InternalCalls.h"

namespace Orvex {
namespace {

EngineObjectLayout* Collider2D_get_attachedRigidbody(EngineObjectLayout*) {
    return nullptr;
}

int32_t Physics2D_INTERNAL_CALL_GetRayIntersectionNonAlloc(const Vector3Layout*, const Vector3Layout*,
                                                           ManagedArray*, float, int32_t) {
    return 0;
}

} // namespace

void RegisterPhysics2DInternalCalls() {
    RegisterInternalCall<Physics2DCalls::INTERNAL_CALL_GetRayIntersectionNonAlloc>(
        "OrvexEngine.Physics2D::INTERNAL_CALL_GetRayIntersectionNonAlloc",
        &Physics2D_INTERNAL_CALL_GetRayIntersectionNonAlloc);
}

void RegisterCollider2DInternalCalls() {
    RegisterInternalCall<Collider2DCalls::get_attachedRigidbody>(
        "OrvexEngine.Collider2D::get_attachedRigidbody", &Collider2D_get_attachedRigidbody);
}

void InstallPhysics2DInternalCalls() {
    SetInternalCallClassRegistration("Physics2D", &RegisterPhysics2DInternalCalls);
    SetInternalCallClassRegistration("Collider2D", &RegisterCollider2DInternalCalls);
}

} // namespace Orvex
