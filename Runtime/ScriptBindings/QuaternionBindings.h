// Runtime/ScriptBindings/QuaternionBindings.h
#pragma once
// The native bodies of OrvexEngine.Quaternion's internal calls over the engine's rotation math:
// look rotations, slerp, the conjugate and Euler and axis-angle conversions in radians.
#include "OrvexEngine/Interop/EngineValueLayouts.h"

namespace Orvex {

// The identity, with the log message "Look rotation viewing vector is zero", for a zero forward.
QuaternionLayout Quaternion_INTERNAL_CALL_LookRotation(const Vector3Layout* forward,
                                                       const Vector3Layout* upwards);
// t clamped to [0, 1]; the shorter arc.
QuaternionLayout Quaternion_INTERNAL_CALL_Slerp(const QuaternionLayout* from, const QuaternionLayout* to,
                                                float t);
// The conjugate, not divided by the squared length.
QuaternionLayout Quaternion_INTERNAL_CALL_Inverse(const QuaternionLayout* rotation);
// Normalised first (a quaternion shorter than 1e-5 counts as the identity); angles in [0, 2π).
Vector3Layout Quaternion_INTERNAL_CALL_Internal_ToEulerRad(const QuaternionLayout* rotation);
// Rotates about z, then x, then y.
QuaternionLayout Quaternion_INTERNAL_CALL_Internal_FromEulerRad(const Vector3Layout* euler);
void Quaternion_INTERNAL_CALL_Internal_ToAxisAngleRad(const QuaternionLayout* q, Vector3Layout* axis,
                                                      float* angle);

void RegisterQuaternionInternalCalls();
// Makes RegisterQuaternionInternalCalls the registration of the class Quaternion; before the runtime starts.
void InstallQuaternionInternalCalls();

} // namespace Orvex
