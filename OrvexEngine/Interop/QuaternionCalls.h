// OrvexEngine/Interop/QuaternionCalls.h
#pragma once
// The function types of the internal calls of OrvexEngine.Quaternion and Matrix4x4: structs arrive
// as references to copies and come back by value.
#include "OrvexEngine/Interop/EngineValueLayouts.h"

namespace Orvex {

// Gives the C++ signatures that bindings use to call the quaternion and matrix routines. Inputs
// are pointers to const, so a callee reads them without altering them, and a single result is the
// return value. Internal_ToAxisAngleRad has two results and so writes them through its axis and
// angle pointers. The Rad calls work in radians, which leaves conversion from degrees to the
// caller.
struct QuaternionCalls {
    using INTERNAL_CALL_LookRotation = QuaternionLayout(const Vector3Layout* forward,
                                                        const Vector3Layout* upwards);
    using INTERNAL_CALL_Slerp = QuaternionLayout(const QuaternionLayout* from, const QuaternionLayout* to,
                                                 float t);
    using INTERNAL_CALL_Inverse = QuaternionLayout(const QuaternionLayout* rotation);
    using INTERNAL_CALL_Internal_ToEulerRad = Vector3Layout(const QuaternionLayout* rotation);
    using INTERNAL_CALL_Internal_FromEulerRad = QuaternionLayout(const Vector3Layout* euler);
    using INTERNAL_CALL_Internal_ToAxisAngleRad = void(const QuaternionLayout* q, Vector3Layout* axis,
                                                       float* angle);
};

// Inverse returns its matrix directly, while Invert writes to dest and returns a bool, so its
// caller has to supply the storage. Ortho and Perspective take plain floats by value, with no
// struct passed by reference.
struct Matrix4x4Calls {
    using INTERNAL_CALL_Inverse = Matrix4x4Layout(const Matrix4x4Layout* m);
    using INTERNAL_CALL_Transpose = Matrix4x4Layout(const Matrix4x4Layout* m);
    using INTERNAL_CALL_Invert = bool(const Matrix4x4Layout* inMatrix, Matrix4x4Layout* dest);
    using get_isIdentity = bool(const Matrix4x4Layout* self);
    using INTERNAL_CALL_TRS = Matrix4x4Layout(const Vector3Layout* pos, const QuaternionLayout* q,
                                              const Vector3Layout* s);
    using Ortho = Matrix4x4Layout(float left, float right, float bottom, float top, float zNear, float zFar);
    using Perspective = Matrix4x4Layout(float fov, float aspect, float zNear, float zFar);
};

} // namespace Orvex
