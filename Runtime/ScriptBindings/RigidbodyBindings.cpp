// Runtime/ScriptBindings/RigidbodyBindings.cpp
#include "Runtime/ScriptBindings/RigidbodyBindings.h"

#include "OrvexEngine/Interop/RigidbodyCalls.h"
#include "Runtime/Dynamics/Rigidbody.h"
#include "Runtime/Managed/InternalCalls.h"
#include "Runtime/ScriptBindings/ScriptBindingConversions.h"

namespace Orvex {
namespace {

using ScriptBindingConversions::FromLayout;
using ScriptBindingConversions::ToLayout;

// The check raises for a null or destroyed body, so the dereference is reached only with a live
// object. The static_cast relies on SelfCheck having tested the same class id.
Rigidbody& RequireBody(EngineObjectLayout* self) {
    return *static_cast<Rigidbody*>(
        SelfCheck<Rigidbody::kClassID, SelfCheckFailure::kRaise>(AsScripting(self)));
}

} // namespace

// The vector goes back through the caller's storage, not as a return value. The body is checked
// before anything is assigned, so a raising call leaves value as it was.
void Rigidbody_INTERNAL_get_velocity(EngineObjectLayout* self, Vector3Layout* value) {
    *value = ToLayout(RequireBody(self).GetVelocity());
}

// The layout struct is converted to the engine's own vector first, so the body keeps no pointer
// into the script's memory.
void Rigidbody_INTERNAL_set_velocity(EngineObjectLayout* self, const Vector3Layout* value) {
    RequireBody(self).SetVelocity(FromLayout(*value));
}

// Drag, angular drag and mass pass through without any range test here; whatever limits apply are
// those of the Rigidbody setters.
void Rigidbody_set_drag(EngineObjectLayout* self, float value) {
    RequireBody(self).SetDrag(value);
}

void Rigidbody_set_angularDrag(EngineObjectLayout* self, float value) {
    RequireBody(self).SetAngularDrag(value);
}

void Rigidbody_set_mass(EngineObjectLayout* self, float value) {
    RequireBody(self).SetMass(value);
}

void Rigidbody_set_useGravity(EngineObjectLayout* self, bool value) {
    RequireBody(self).SetUseGravity(value);
}

bool Rigidbody_get_isKinematic(EngineObjectLayout* self) {
    return RequireBody(self).IsKinematic();
}

// Pairs with get_isKinematic. The flag also decides what the force calls do, since they have no
// effect on a kinematic body.
void Rigidbody_set_isKinematic(EngineObjectLayout* self, bool value) {
    RequireBody(self).SetIsKinematic(value);
}

// The mode is a plain integer that is neither translated nor tested here, so the script-side
// values and those read by Rigidbody::AddForce have to stay the same.
void Rigidbody_INTERNAL_CALL_AddForce(EngineObjectLayout* self, const Vector3Layout* force, int32_t mode) {
    RequireBody(self).AddForce(FromLayout(*force), mode);
}

// The vector is passed on exactly as the script gave it. Any change of frame is made inside
// Rigidbody::AddRelativeForce, so it must not be applied here as well.
void Rigidbody_INTERNAL_CALL_AddRelativeForce(EngineObjectLayout* self, const Vector3Layout* force,
                                              int32_t mode) {
    RequireBody(self).AddRelativeForce(FromLayout(*force), mode);
}

void Rigidbody_INTERNAL_set_centerOfMass(EngineObjectLayout* self, const Vector3Layout* value) {
    RequireBody(self).SetCenterOfMass(FromLayout(*value));
}

// Each name is the class, two colons and the method without parameters. Calls that pass a vector
// by address carry the INTERNAL_ prefix in the name, and the scalar and flag calls do not.
void RegisterRigidbodyInternalCalls() {
    using C = RigidbodyCalls;
    RegisterInternalCall<C::INTERNAL_get_velocity>("OrvexEngine.Rigidbody::INTERNAL_get_velocity",
                                                   &Rigidbody_INTERNAL_get_velocity);
    RegisterInternalCall<C::INTERNAL_set_velocity>("OrvexEngine.Rigidbody::INTERNAL_set_velocity",
                                                   &Rigidbody_INTERNAL_set_velocity);
    RegisterInternalCall<C::set_drag>("OrvexEngine.Rigidbody::set_drag", &Rigidbody_set_drag);
    RegisterInternalCall<C::set_angularDrag>("OrvexEngine.Rigidbody::set_angularDrag",
                                             &Rigidbody_set_angularDrag);
    RegisterInternalCall<C::set_mass>("OrvexEngine.Rigidbody::set_mass", &Rigidbody_set_mass);
    RegisterInternalCall<C::set_useGravity>("OrvexEngine.Rigidbody::set_useGravity",
                                            &Rigidbody_set_useGravity);
    RegisterInternalCall<C::get_isKinematic>("OrvexEngine.Rigidbody::get_isKinematic",
                                             &Rigidbody_get_isKinematic);
    RegisterInternalCall<C::set_isKinematic>("OrvexEngine.Rigidbody::set_isKinematic",
                                             &Rigidbody_set_isKinematic);
    RegisterInternalCall<C::INTERNAL_CALL_AddForce>("OrvexEngine.Rigidbody::INTERNAL_CALL_AddForce",
                                                    &Rigidbody_INTERNAL_CALL_AddForce);
    // This call differs from the one above only by name, since both functions have the same
    // parameters. Swapping the two function addresses would still compile and would apply forces
    // in the wrong way.
    RegisterInternalCall<C::INTERNAL_CALL_AddRelativeForce>(
        "OrvexEngine.Rigidbody::INTERNAL_CALL_AddRelativeForce", &Rigidbody_INTERNAL_CALL_AddRelativeForce);
    RegisterInternalCall<C::INTERNAL_set_centerOfMass>("OrvexEngine.Rigidbody::INTERNAL_set_centerOfMass",
                                                       &Rigidbody_INTERNAL_set_centerOfMass);
}

void InstallRigidbodyInternalCalls() {
    // The class name here is the short one, without the OrvexEngine prefix that the registered
    // call names carry.
    SetInternalCallClassRegistration("Rigidbody", &RegisterRigidbodyInternalCalls);
}

} // namespace Orvex
