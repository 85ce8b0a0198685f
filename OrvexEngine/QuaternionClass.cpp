// OrvexEngine/QuaternionClass.cpp
#include "OrvexEngine/QuaternionClass.h"

#include "OrvexEngine/EngineClassDefinition.h"
#include "OrvexEngine/Interop/QuaternionMembers.h"
#include "OrvexEngine/ValueComponents.h"
#include "Platform/ManagedRuntime/ManagedCoreLibrary.h"
#include "Platform/ManagedRuntime/ManagedInternalCallBinding.h"
#include "Platform/ManagedRuntime/ManagedInvoker.h"

#include <bit>

namespace Orvex {

QuaternionLayout QuaternionMath::Multiply(const QuaternionLayout& lhs, const QuaternionLayout& rhs) {
    return {lhs.w * rhs.x + lhs.x * rhs.w + lhs.y * rhs.z - lhs.z * rhs.y,
            lhs.w * rhs.y + lhs.y * rhs.w + lhs.z * rhs.x - lhs.x * rhs.z,
            lhs.w * rhs.z + lhs.z * rhs.w + lhs.x * rhs.y - lhs.y * rhs.x,
            lhs.w * rhs.w - lhs.x * rhs.x - lhs.y * rhs.y - lhs.z * rhs.z};
}

Vector3Layout QuaternionMath::Rotate(const QuaternionLayout& q, const Vector3Layout& p) {
    const float X = q.x * 2.0f, Y = q.y * 2.0f, Z = q.z * 2.0f;
    const float xx = q.x * X, yy = q.y * Y, zz = q.z * Z;
    const float xy = q.x * Y, xz = q.x * Z, yz = q.y * Z;
    const float wx = q.w * X, wy = q.w * Y, wz = q.w * Z;
    return {(1.0f - (yy + zz)) * p.x + (xy - wz) * p.y + (xz + wy) * p.z,
            (xy + wz) * p.x + (1.0f - (xx + zz)) * p.y + (yz - wx) * p.z,
            (xz - wy) * p.x + (yz + wx) * p.y + (1.0f - (xx + yy)) * p.z};
}

// Named inside the unnamed namespace, so that unity batches of this library keep its helpers apart.
namespace {
namespace QuaternionDefinition {

using namespace EngineAssemblyDefinition;

float g_Epsilon = 1e-6f;

void DefineInstanceMembers(ManagedClass& quaternion, const ManagedType* vector3) {
    using Q = QuaternionMembers;
    const ManagedType* single = GetCoreType(kCoreSingle);
    const ManagedType* none = GetCoreType(kCoreVoid);
    DefineManagedMethod<&Q::Construct>(quaternion, ".ctor", kConstructor, none,
                                       {single, single, single, single});
    DefineManagedMethod<&Q::GetEulerAngles>(quaternion, "get_eulerAngles", kProperty, vector3, {});
    DefineManagedMethod<&Q::SetEulerAngles>(quaternion, "set_eulerAngles", kProperty, none, {vector3});
    // The out parameters are the caller's own float and vector.
    DefineManagedMethod<&Q::ToAngleAxis>(quaternion, "ToAngleAxis", kPublicMethod, none, {single, vector3});
    DefineManagedMethod<&Q::Equals>(quaternion, "Equals", kOverride, GetCoreType(kCoreBoolean),
                                    {GetCoreType(kCoreObject)});
    DefineManagedMethod<&Q::GetHashCode>(quaternion, "GetHashCode", kOverride, GetCoreType(kCoreInt32), {});
    DefineManagedMethod<&Q::ToString>(quaternion, "ToString", kOverride, GetCoreType(kCoreString), {});
}

void DefineStaticMembers(ManagedClass& quaternion, const ManagedType* vector3) {
    using Q = QuaternionMembers;
    const ManagedType* self = quaternion.GetType();
    const ManagedType* single = GetCoreType(kCoreSingle);
    DefineManagedMethod<&Q::Identity>(quaternion, "get_identity", kStaticMethod | kManagedMethodSpecialName,
                                      self, {});
    DefineManagedMethod<&Q::Dot>(quaternion, "Dot", kStaticMethod, single, {self, self});
    DefineManagedMethod<&Q::Product>(quaternion, "op_Multiply", kOperator, self, {self, self});
    DefineManagedMethod<&Q::RotatePoint>(quaternion, "op_Multiply", kOperator, vector3, {self, vector3});
    DefineManagedMethod<&Q::Inequality>(quaternion, "op_Inequality", kOperator, GetCoreType(kCoreBoolean),
                                        {self, self});
    DefineManagedMethod<&Q::Euler>(quaternion, "Euler", kStaticMethod, self, {single, single, single});
    DefineManagedMethod<&Q::EulerVector>(quaternion, "Euler", kStaticMethod, self, {vector3});
    DefineManagedMethod<&Q::LookRotation>(quaternion, "LookRotation", kStaticMethod, self,
                                          {vector3, vector3});
    DefineManagedMethod<&Q::LookRotationUp>(quaternion, "LookRotation", kStaticMethod, self, {vector3});
    DefineManagedMethod<&Q::Slerp>(quaternion, "Slerp", kStaticMethod, self, {self, self, single});
    DefineManagedMethod<&Q::Inverse>(quaternion, "Inverse", kStaticMethod, self, {self});
    DefineManagedMethod<&Q::Internal_ToEulerRad>(quaternion, "Internal_ToEulerRad", kPrivateStatic, vector3,
                                                 {self});
    DefineManagedMethod<&Q::Internal_FromEulerRad>(quaternion, "Internal_FromEulerRad", kPrivateStatic, self,
                                                   {vector3});
    DefineManagedMethod<&Q::Internal_ToAxisAngleRad>(quaternion, "Internal_ToAxisAngleRad", kPrivateStatic,
                                                     GetCoreType(kCoreVoid), {self, vector3, single});
}

void DefineAll(ManagedImage& image) {
    ManagedClass& quaternion = *image.FindClass(kNamespace, "Quaternion");
    constexpr const char* kNames[] = {"x", "y", "z", "w"};
    for (size_t i = 0; i < 4; ++i)
        quaternion.AddFieldAtOffset(kNames[i], GetCoreType(kCoreSingle), kManagedFieldPublic,
                                    kManagedObjectHeaderSize + i * sizeof(float));
    quaternion.AddStaticField("kEpsilon", &g_Epsilon, GetCoreType(kCoreSingle),
                              kManagedFieldPublic | kManagedFieldStatic | kManagedFieldLiteral);
    const ManagedType* vector3 = image.FindClass(kNamespace, "Vector3")->GetType();
    DefineInstanceMembers(quaternion, vector3);
    DefineStaticMembers(quaternion, vector3);
}

} // namespace QuaternionDefinition
} // namespace

Vector3Layout QuaternionMath::ToEulerRad(const QuaternionLayout& rotation) {
    return QuaternionMembers::Internal_ToEulerRad(rotation);
}

QuaternionLayout QuaternionMath::FromEulerRad(const Vector3Layout& euler) {
    return QuaternionMembers::Internal_FromEulerRad(euler);
}

QuaternionLayout QuaternionMath::Inverse(const QuaternionLayout& rotation) {
    return QuaternionMembers::Inverse(rotation);
}

void DefineQuaternionMembers(ManagedImage& image) {
    QuaternionDefinition::DefineAll(image);
}

} // namespace Orvex
