// Runtime/ScriptBindings/PhysicMaterialBindings.h
#pragma once
// The native bodies of OrvexEngine.PhysicMaterial's internal calls: each runs the raising self
// check of class 134 and forwards to the material, which refuses and replaces bad values.
#include "OrvexEngine/Interop/EngineValueLayouts.h"

#include <cstdint>

namespace Orvex {

float PhysicMaterial_get_dynamicFriction(EngineObjectLayout* self);
void PhysicMaterial_set_dynamicFriction(EngineObjectLayout* self, float value);
void PhysicMaterial_set_staticFriction(EngineObjectLayout* self, float value);
void PhysicMaterial_set_bounciness(EngineObjectLayout* self, float value);
float PhysicMaterial_get_dynamicFriction2(EngineObjectLayout* self);
void PhysicMaterial_set_dynamicFriction2(EngineObjectLayout* self, float value);
void PhysicMaterial_set_staticFriction2(EngineObjectLayout* self, float value);
// The scripts' combine numbering.
void PhysicMaterial_set_frictionCombine(EngineObjectLayout* self, int32_t mode);
void PhysicMaterial_set_bounceCombine(EngineObjectLayout* self, int32_t mode);

// The class's calls, by their names without parameter lists.
void RegisterPhysicMaterialInternalCalls();
// Makes RegisterPhysicMaterialInternalCalls the registration of the class PhysicMaterial; before
// the runtime starts.
void InstallPhysicMaterialInternalCalls();

} // namespace Orvex
