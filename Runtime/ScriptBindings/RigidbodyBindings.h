// Runtime/ScriptBindings/RigidbodyBindings.h
#pragma once
// The native bodies of OrvexEngine.Rigidbody's internal calls: each runs the raising self check of
// class 54 and forwards to the body, force modes unchanged.
#include "OrvexEngine/Interop/EngineValueLayouts.h"

#include <cstdint>

namespace Orvex {

void Rigidbody_INTERNAL_get_velocity(EngineObjectLayout* self, Vector3Layout* value);
void Rigidbody_INTERNAL_set_velocity(EngineObjectLayout* self, const Vector3Layout* value);
void Rigidbody_set_drag(EngineObjectLayout* self, float value);
void Rigidbody_set_angularDrag(EngineObjectLayout* self, float value);
void Rigidbody_set_mass(EngineObjectLayout* self, float value);
void Rigidbody_set_useGravity(EngineObjectLayout* self, bool value);
bool Rigidbody_get_isKinematic(EngineObjectLayout* self);
void Rigidbody_set_isKinematic(EngineObjectLayout* self, bool value);
// A kinematic body ignores the force.
void Rigidbody_INTERNAL_CALL_AddForce(EngineObjectLayout* self, const Vector3Layout* force, int32_t mode);
void Rigidbody_INTERNAL_CALL_AddRelativeForce(EngineObjectLayout* self, const Vector3Layout* force,
                                              int32_t mode);
void Rigidbody_INTERNAL_set_centerOfMass(EngineObjectLayout* self, const Vector3Layout* value);

// The class's calls, by their names without parameter lists.
void RegisterRigidbodyInternalCalls();
// Makes RegisterRigidbodyInternalCalls the registration of the class Rigidbody; before the runtime
// starts.
void InstallRigidbodyInternalCalls();

} // namespace Orvex
