// Runtime/ScriptBindings/Matrix4x4Bindings.cpp
#include "Runtime/ScriptBindings/Matrix4x4Bindings.h"

#include "OrvexEngine/Interop/QuaternionCalls.h"
#include "Runtime/Core/Math/Matrix4x4.h"
#include "Runtime/Core/Math/Quaternion.h"
#include "Runtime/Managed/InternalCalls.h"
#include "Runtime/ScriptBindings/ScriptBindingConversions.h"

namespace Orvex {
namespace {

using ScriptBindingConversions::FromLayout;
using ScriptBindingConversions::ToLayout;

} // namespace

Matrix4x4Layout Matrix4x4_INTERNAL_CALL_Inverse(const Matrix4x4Layout* m) {
    Matrix4x4Layout result;
    Matrix4x4_INTERNAL_CALL_Invert(m, &result);
    return result;
}

Matrix4x4Layout Matrix4x4_INTERNAL_CALL_Transpose(const Matrix4x4Layout* m) {
    Matrix4x4f result = FromLayout(*m);
    return ToLayout(result.Transpose());
}

bool Matrix4x4_INTERNAL_CALL_Invert(const Matrix4x4Layout* inMatrix, Matrix4x4Layout* dest) {
    Matrix4x4f result;
    const bool inverted = InvertMatrix4x4Full(FromLayout(*inMatrix), result);
    *dest = ToLayout(result);
    return inverted;
}

bool Matrix4x4_get_isIdentity(const Matrix4x4Layout* self) {
    return FromLayout(*self).IsIdentity(1e-5f);
}

Matrix4x4Layout Matrix4x4_INTERNAL_CALL_TRS(const Vector3Layout* pos, const QuaternionLayout* q,
                                            const Vector3Layout* s) {
    Matrix4x4f result;
    result.SetTRS(FromLayout(*pos), FromLayout(*q), FromLayout(*s));
    return ToLayout(result);
}

Matrix4x4Layout Matrix4x4_Ortho(float left, float right, float bottom, float top, float zNear, float zFar) {
    Matrix4x4f result;
    return ToLayout(result.SetOrtho(left, right, bottom, top, zNear, zFar));
}

Matrix4x4Layout Matrix4x4_Perspective(float fov, float aspect, float zNear, float zFar) {
    Matrix4x4f result;
    return ToLayout(result.SetPerspective(fov, aspect, zNear, zFar));
}

void RegisterMatrix4x4InternalCalls() {
    using C = Matrix4x4Calls;
    RegisterInternalCall<C::INTERNAL_CALL_Inverse>("OrvexEngine.Matrix4x4::INTERNAL_CALL_Inverse",
                                                   &Matrix4x4_INTERNAL_CALL_Inverse);
    RegisterInternalCall<C::INTERNAL_CALL_Transpose>("OrvexEngine.Matrix4x4::INTERNAL_CALL_Transpose",
                                                     &Matrix4x4_INTERNAL_CALL_Transpose);
    RegisterInternalCall<C::INTERNAL_CALL_Invert>("OrvexEngine.Matrix4x4::INTERNAL_CALL_Invert",
                                                  &Matrix4x4_INTERNAL_CALL_Invert);
    RegisterInternalCall<C::get_isIdentity>("OrvexEngine.Matrix4x4::get_isIdentity",
                                            &Matrix4x4_get_isIdentity);
    RegisterInternalCall<C::INTERNAL_CALL_TRS>("OrvexEngine.Matrix4x4::INTERNAL_CALL_TRS",
                                               &Matrix4x4_INTERNAL_CALL_TRS);
    RegisterInternalCall<C::Ortho>("OrvexEngine.Matrix4x4::Ortho", &Matrix4x4_Ortho);
    RegisterInternalCall<C::Perspective>("OrvexEngine.Matrix4x4::Perspective", &Matrix4x4_Perspective);
}

void InstallMatrix4x4InternalCalls() {
    SetInternalCallClassRegistration("Matrix4x4", &RegisterMatrix4x4InternalCalls);
}

} // namespace Orvex
