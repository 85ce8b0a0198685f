// Runtime/ScriptBindings/PhysicMaterialBindings.cpp
#include "Runtime/ScriptBindings/PhysicMaterialBindings.h"

#include "OrvexEngine/Interop/PhysicMaterialCalls.h"
#include "Runtime/Dynamics/PhysicMaterial.h"
#include "Runtime/Managed/InternalCalls.h"
#include "Runtime/Managed/ScriptingObjectBinding.h"
#include "Runtime/ScriptBindings/ScriptBindingHandles.h"

namespace Orvex {
namespace {

// Exposes friction, bounciness and the combine modes of a physics material to scripts. Each body
// fetches the material through the raising self check and makes one call on it, so no state is
// kept here and a missing material raises before anything changes. The public bodies are paired
// with their managed names in the registration function, which the install function hands over for
// the class.
PhysicMaterial& RequirePhysicMaterial(EngineObjectLayout* self) {
    return *static_cast<PhysicMaterial*>(
        SelfCheck<PhysicMaterial::kClassID, SelfCheckFailure::kRaise>(AsScripting(self)));
}

} // namespace

float PhysicMaterial_get_dynamicFriction(EngineObjectLayout* self) {
    // Reads back what the material holds, which may differ from the number a script last set,
    // since the material can replace a value.
    return RequirePhysicMaterial(self).GetDynamicFriction();
}

void PhysicMaterial_set_dynamicFriction(EngineObjectLayout* self, float value) {
    RequirePhysicMaterial(self).SetDynamicFriction(value);
}

void PhysicMaterial_set_staticFriction(EngineObjectLayout* self, float value) {
    // Static friction can only be set through these calls; of the friction values, just the two
    // dynamic ones have getters here.
    RequirePhysicMaterial(self).SetStaticFriction(value);
}

void PhysicMaterial_set_bounciness(EngineObjectLayout* self, float value) {
    RequirePhysicMaterial(self).SetBounciness(value);
}

float PhysicMaterial_get_dynamicFriction2(EngineObjectLayout* self) {
    // Reads a value of its own, apart from dynamicFriction; the accessors ending in 2 use separate
    // methods of the material.
    return RequirePhysicMaterial(self).GetDynamicFriction2();
}

void PhysicMaterial_set_dynamicFriction2(EngineObjectLayout* self, float value) {
    RequirePhysicMaterial(self).SetDynamicFriction2(value);
}

void PhysicMaterial_set_staticFriction2(EngineObjectLayout* self, float value) {
    RequirePhysicMaterial(self).SetStaticFriction2(value);
}

void PhysicMaterial_set_frictionCombine(EngineObjectLayout* self, int32_t mode) {
    // The number is passed on unconverted, so translating the scripts' numbering and dealing with
    // unknown modes is left to the material.
    RequirePhysicMaterial(self).SetFrictionCombine(mode);
}

void PhysicMaterial_set_bounceCombine(EngineObjectLayout* self, int32_t mode) {
    RequirePhysicMaterial(self).SetBounceCombine(mode);
}

void RegisterPhysicMaterialInternalCalls() {
    using C = PhysicMaterialCalls;
    // The getters and setters of one property are separate calls, so each needs its own entry. A
    // new accessor takes a body, a PhysicMaterialCalls member and a line here.
    RegisterInternalCall<C::get_dynamicFriction>("OrvexEngine.PhysicMaterial::get_dynamicFriction",
                                                 &PhysicMaterial_get_dynamicFriction);
    RegisterInternalCall<C::set_dynamicFriction>("OrvexEngine.PhysicMaterial::set_dynamicFriction",
                                                 &PhysicMaterial_set_dynamicFriction);
    RegisterInternalCall<C::set_staticFriction>("OrvexEngine.PhysicMaterial::set_staticFriction",
                                                &PhysicMaterial_set_staticFriction);
    RegisterInternalCall<C::set_bounciness>("OrvexEngine.PhysicMaterial::set_bounciness",
                                            &PhysicMaterial_set_bounciness);
    RegisterInternalCall<C::get_dynamicFriction2>("OrvexEngine.PhysicMaterial::get_dynamicFriction2",
                                                  &PhysicMaterial_get_dynamicFriction2);
    RegisterInternalCall<C::set_dynamicFriction2>("OrvexEngine.PhysicMaterial::set_dynamicFriction2",
                                                  &PhysicMaterial_set_dynamicFriction2);
    RegisterInternalCall<C::set_staticFriction2>("OrvexEngine.PhysicMaterial::set_staticFriction2",
                                                 &PhysicMaterial_set_staticFriction2);
    RegisterInternalCall<C::set_frictionCombine>("OrvexEngine.PhysicMaterial::set_frictionCombine",
                                                 &PhysicMaterial_set_frictionCombine);
    RegisterInternalCall<C::set_bounceCombine>("OrvexEngine.PhysicMaterial::set_bounceCombine",
                                               &PhysicMaterial_set_bounceCombine);
}

void InstallPhysicMaterialInternalCalls() {
    // The name must be the bare class name; the namespace appears only in the call names.
    SetInternalCallClassRegistration("PhysicMaterial", &RegisterPhysicMaterialInternalCalls);
}

} // namespace Orvex
