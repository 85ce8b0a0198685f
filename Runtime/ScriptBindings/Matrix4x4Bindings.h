// Runtime/ScriptBindings/Matrix4x4Bindings.h
#pragma once
// The native bodies of OrvexEngine.Matrix4x4's internal calls over the engine's 4x4 matrix.
#include "OrvexEngine/Interop/EngineValueLayouts.h"

namespace Orvex {

// The all-zero matrix for a singular one.
Matrix4x4Layout Matrix4x4_INTERNAL_CALL_Inverse(const Matrix4x4Layout* m);
Matrix4x4Layout Matrix4x4_INTERNAL_CALL_Transpose(const Matrix4x4Layout* m);
// False, with dest all zeros, for a singular matrix.
bool Matrix4x4_INTERNAL_CALL_Invert(const Matrix4x4Layout* inMatrix, Matrix4x4Layout* dest);
// Every element within strictly less than 1e-5 of the identity's.
bool Matrix4x4_get_isIdentity(const Matrix4x4Layout* self);
// The quaternion is used as given, not normalised.
Matrix4x4Layout Matrix4x4_INTERNAL_CALL_TRS(const Vector3Layout* pos, const QuaternionLayout* q,
                                            const Vector3Layout* s);
Matrix4x4Layout Matrix4x4_Ortho(float left, float right, float bottom, float top, float zNear, float zFar);
// fov is the vertical field of view in degrees.
Matrix4x4Layout Matrix4x4_Perspective(float fov, float aspect, float zNear, float zFar);

void RegisterMatrix4x4InternalCalls();
// Makes RegisterMatrix4x4InternalCalls the registration of the class Matrix4x4; before the runtime starts.
void InstallMatrix4x4InternalCalls();

} // namespace Orvex
