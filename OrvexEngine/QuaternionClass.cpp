// OrvexEngine/QuaternionClass.cpp
#include "OrvexEngine/QuaternionClass.h"

#include "OrvexEngine/EngineClassDefinition.h"
#include "OrvexEngine/Interop/QuaternionCalls.h"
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
using namespace ValueComponents;

const float kRadiansToDegrees = std::bit_cast<float>(0x42652EE1u);
const float kDegreesToRadians = std::bit_cast<float>(0x3C8EFA35u);
float g_Epsilon = 1e-6f;

Vector3Layout Internal_ToEulerRad(QuaternionLayout rotation) {
    static ManagedInternalCallBinding binding(
        "OrvexEngine.Quaternion::INTERNAL_CALL_Internal_ToEulerRad(OrvexEngine.Quaternion&)");
    return binding.Get<QuaternionCalls::INTERNAL_CALL_Internal_ToEulerRad>()(&rotation);
}
QuaternionLayout Internal_FromEulerRad(Vector3Layout euler) {
    static ManagedInternalCallBinding binding(
        "OrvexEngine.Quaternion::INTERNAL_CALL_Internal_FromEulerRad(OrvexEngine.Vector3&)");
    return binding.Get<QuaternionCalls::INTERNAL_CALL_Internal_FromEulerRad>()(&euler);
}
void Internal_ToAxisAngleRad(QuaternionLayout q, Vector3Layout& axis, float& angle) {
    static ManagedInternalCallBinding binding("OrvexEngine.Quaternion::INTERNAL_CALL_Internal_ToAxisAngleRad("
                                              "OrvexEngine.Quaternion&,OrvexEngine.Vector3&,System.Single&)");
    binding.Get<QuaternionCalls::INTERNAL_CALL_Internal_ToAxisAngleRad>()(&q, &axis, &angle);
}

Vector3Layout Scaled(Vector3Layout v, float factor) {
    return {v.x * factor, v.y * factor, v.z * factor};
}
QuaternionLayout EulerVector(Vector3Layout euler) {
    return Internal_FromEulerRad(Scaled(euler, kDegreesToRadians));
}
QuaternionLayout Euler(float x, float y, float z) {
    return EulerVector({x, y, z});
}

QuaternionLayout LookRotation(Vector3Layout forward, Vector3Layout upwards) {
    static ManagedInternalCallBinding binding(
        "OrvexEngine.Quaternion::INTERNAL_CALL_LookRotation(OrvexEngine.Vector3&,OrvexEngine.Vector3&)");
    return binding.Get<QuaternionCalls::INTERNAL_CALL_LookRotation>()(&forward, &upwards);
}
QuaternionLayout LookRotationUp(Vector3Layout forward) {
    return LookRotation(forward, {0.0f, 1.0f, 0.0f});
}
QuaternionLayout Slerp(QuaternionLayout from, QuaternionLayout to, float t) {
    static ManagedInternalCallBinding binding("OrvexEngine.Quaternion::INTERNAL_CALL_Slerp(OrvexEngine."
                                              "Quaternion&,OrvexEngine.Quaternion&,System.Single)");
    return binding.Get<QuaternionCalls::INTERNAL_CALL_Slerp>()(&from, &to, t);
}
QuaternionLayout Inverse(QuaternionLayout rotation) {
    static ManagedInternalCallBinding binding(
        "OrvexEngine.Quaternion::INTERNAL_CALL_Inverse(OrvexEngine.Quaternion&)");
    return binding.Get<QuaternionCalls::INTERNAL_CALL_Inverse>()(&rotation);
}

QuaternionLayout Identity() {
    return {0.0f, 0.0f, 0.0f, 1.0f};
}
float Dot(QuaternionLayout a, QuaternionLayout b) {
    return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
}
QuaternionLayout Product(QuaternionLayout lhs, QuaternionLayout rhs) {
    return QuaternionMath::Multiply(lhs, rhs);
}
Vector3Layout RotatePoint(QuaternionLayout rotation, Vector3Layout point) {
    return QuaternionMath::Rotate(rotation, point);
}
// q and -q, the same rotation, are unequal; NaN is unequal too.
bool Inequality(QuaternionLayout lhs, QuaternionLayout rhs) {
    return !(Dot(lhs, rhs) > std::bit_cast<float>(0x3F7FFFEFu));
}

// The instance members run on the value's address.
struct QuaternionMembers : QuaternionLayout {
    void Construct(float newX, float newY, float newZ, float newW) { x = newX, y = newY, z = newZ, w = newW; }
    Vector3Layout GetEulerAngles() { return Scaled(Internal_ToEulerRad(*this), kRadiansToDegrees); }
    void SetEulerAngles(Vector3Layout value) { static_cast<QuaternionLayout&>(*this) = EulerVector(value); }
    void ToAngleAxis(float& angle, Vector3Layout& axis) {
        Internal_ToAxisAngleRad(*this, axis, angle);
        angle *= kRadiansToDegrees;
    }
    bool Equals(ManagedObject* other) { return EqualsBoxed<QuaternionLayout>(*this, other); }
    int32_t GetHashCode() { return Hash<QuaternionLayout>(*this); }
    ManagedString* ToString() { return FormatSingles("({0:F1}, {1:F1}, {2:F1}, {3:F1})", {x, y, z, w}); }
};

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
    const ManagedType* self = quaternion.GetType();
    const ManagedType* single = GetCoreType(kCoreSingle);
    DefineManagedMethod<&Identity>(quaternion, "get_identity", kStaticMethod | kManagedMethodSpecialName,
                                   self, {});
    DefineManagedMethod<&Dot>(quaternion, "Dot", kStaticMethod, single, {self, self});
    DefineManagedMethod<&Product>(quaternion, "op_Multiply", kOperator, self, {self, self});
    DefineManagedMethod<&RotatePoint>(quaternion, "op_Multiply", kOperator, vector3, {self, vector3});
    DefineManagedMethod<&Inequality>(quaternion, "op_Inequality", kOperator, GetCoreType(kCoreBoolean),
                                     {self, self});
    DefineManagedMethod<&Euler>(quaternion, "Euler", kStaticMethod, self, {single, single, single});
    DefineManagedMethod<&EulerVector>(quaternion, "Euler", kStaticMethod, self, {vector3});
    DefineManagedMethod<&LookRotation>(quaternion, "LookRotation", kStaticMethod, self, {vector3, vector3});
    DefineManagedMethod<&LookRotationUp>(quaternion, "LookRotation", kStaticMethod, self, {vector3});
    DefineManagedMethod<&Slerp>(quaternion, "Slerp", kStaticMethod, self, {self, self, single});
    DefineManagedMethod<&Inverse>(quaternion, "Inverse", kStaticMethod, self, {self});
    DefineManagedMethod<&Internal_ToEulerRad>(quaternion, "Internal_ToEulerRad", kPrivateStatic, vector3,
                                              {self});
    DefineManagedMethod<&Internal_FromEulerRad>(quaternion, "Internal_FromEulerRad", kPrivateStatic, self,
                                                {vector3});
    DefineManagedMethod<&Internal_ToAxisAngleRad>(quaternion, "Internal_ToAxisAngleRad", kPrivateStatic,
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
    return QuaternionDefinition::Internal_ToEulerRad(rotation);
}

QuaternionLayout QuaternionMath::FromEulerRad(const Vector3Layout& euler) {
    return QuaternionDefinition::Internal_FromEulerRad(euler);
}

QuaternionLayout QuaternionMath::Inverse(const QuaternionLayout& rotation) {
    return QuaternionDefinition::Inverse(rotation);
}

void DefineQuaternionMembers(ManagedImage& image) {
    QuaternionDefinition::DefineAll(image);
}

} // namespace Orvex
