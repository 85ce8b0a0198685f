// OrvexEngine/VectorClasses.cpp
#include "OrvexEngine/VectorClasses.h"

#include "OrvexEngine/EngineClassDefinition.h"
#include "OrvexEngine/Interop/VectorMembers.h"
#include "OrvexEngine/MathfClass.h"
#include "OrvexEngine/ValueComponents.h"
#include "Platform/ManagedRuntime/ManagedCoreLibrary.h"
#include "Platform/ManagedRuntime/ManagedInternalCallBinding.h"
#include "Platform/ManagedRuntime/ManagedInvoker.h"

#include <bit>
#include <cmath>

namespace Orvex {

using namespace ValueComponents;

namespace Vector3Math {

Vector3Layout Normalize(const Vector3Layout& value) {
    const float m = std::sqrt((value.x * value.x + value.y * value.y) + value.z * value.z);
    // A NaN length is not "1e-5 or less", so it divides into NaN components.
    if (m <= std::bit_cast<float>(0x3727C5ACu))
        return {0.0f, 0.0f, 0.0f};
    return {value.x / m, value.y / m, value.z / m};
}
float Magnitude(const Vector3Layout& value) {
    return std::sqrt(value.x * value.x + value.y * value.y + value.z * value.z);
}
float Dot(const Vector3Layout& a, const Vector3Layout& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
Vector3Layout Cross(const Vector3Layout& a, const Vector3Layout& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
Vector3Layout Min(const Vector3Layout& a, const Vector3Layout& b) {
    return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y), Mathf::Min(a.z, b.z)};
}
Vector3Layout Max(const Vector3Layout& a, const Vector3Layout& b) {
    return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y), Mathf::Max(a.z, b.z)};
}
Vector3Layout Add(const Vector3Layout& a, const Vector3Layout& b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}
Vector3Layout Subtract(const Vector3Layout& a, const Vector3Layout& b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}
Vector3Layout Multiply(const Vector3Layout& a, float d) {
    return {a.x * d, a.y * d, a.z * d};
}
ManagedString* ToString(const Vector3Layout& value) {
    return FormatSingles("({0:F1}, {1:F1}, {2:F1})", {value.x, value.y, value.z});
}
ManagedString* ToString(const Vector3Layout& value, ManagedString* format) {
    return FormatSinglesEach("({0}, {1}, {2})", {value.x, value.y, value.z}, format);
}

} // namespace Vector3Math

// Named inside the unnamed namespace, so that unity batches of this library keep its helpers apart.
namespace {
namespace VectorDefinition {

using namespace EngineAssemblyDefinition;

float g_Epsilon = 1e-5f;

template <auto Value>
auto Constant() {
    return Value;
}

template <typename Layout, typename Members>
void DefineCommonMembers(ManagedClass& vector) {
    using Math = VectorMembers<Layout>;
    const ManagedType* self = vector.GetType();
    const ManagedType* single = GetCoreType(kCoreSingle);
    const ManagedType* integer = GetCoreType(kCoreInt32);
    const ManagedType* boolean = GetCoreType(kCoreBoolean);
    vector.AddStaticField("kEpsilon", &g_Epsilon, single,
                          kManagedFieldPublic | kManagedFieldStatic | kManagedFieldLiteral);
    DefineManagedMethod<&Members::GetItem>(vector, "get_Item", kProperty, single, {integer});
    DefineManagedMethod<&Members::SetItem>(vector, "set_Item", kProperty, GetCoreType(kCoreVoid),
                                           {integer, single});
    DefineManagedMethod<&Members::GetSqrMagnitude>(vector, "get_sqrMagnitude", kProperty, single, {});
    DefineManagedMethod<&Members::Equals>(vector, "Equals", kOverride, boolean, {GetCoreType(kCoreObject)});
    DefineManagedMethod<&Members::GetHashCode>(vector, "GetHashCode", kOverride, integer, {});
    DefineManagedMethod<&Members::ToString>(vector, "ToString", kOverride, GetCoreType(kCoreString), {});
    DefineManagedMethod<&Math::Dot>(vector, "Dot", kStaticMethod, single, {self, self});
    DefineManagedMethod<&Math::StaticSqrMagnitude>(vector, "SqrMagnitude", kStaticMethod, single, {self});
    DefineManagedMethod<&Math::Subtract>(vector, "op_Subtraction", kOperator, self, {self, self});
    DefineManagedMethod<&Math::Times>(vector, "op_Multiply", kOperator, self, {self, single});
    DefineManagedMethod<&Math::Divide>(vector, "op_Division", kOperator, self, {self, single});
    DefineManagedMethod<&Math::Equality>(vector, "op_Equality", kOperator, boolean, {self, self});
    DefineManagedMethod<&Math::Inequality>(vector, "op_Inequality", kOperator, boolean, {self, self});
}

// The arithmetic Vector2 and Vector3 have beyond Vector4's.
template <typename Layout, typename Members>
void DefinePlaneArithmetic(ManagedClass& vector) {
    using Math = VectorMembers<Layout>;
    const ManagedType* self = vector.GetType();
    const ManagedType* single = GetCoreType(kCoreSingle);
    DefineManagedMethod<&Members::GetMagnitude>(vector, "get_magnitude", kProperty, single, {});
    DefineManagedMethod<&Math::Lerp>(vector, "Lerp", kStaticMethod, self, {self, self, single});
    DefineManagedMethod<&Math::Scale>(vector, "Scale", kStaticMethod, self, {self, self});
    DefineManagedMethod<&Math::Add>(vector, "op_Addition", kOperator, self, {self, self});
    DefineManagedMethod<&Math::Negate>(vector, "op_UnaryNegation", kOperator, self, {self});
    DefineManagedMethod<&Math::TimesLeft>(vector, "op_Multiply", kOperator, self, {single, self});
}

void DefineVector2(ManagedClass& vector, const ManagedType* vector3) {
    const ManagedType* self = vector.GetType();
    const ManagedType* single = GetCoreType(kCoreSingle);
    DefineCommonMembers<Vector2Layout, Vector2Members>(vector);
    DefinePlaneArithmetic<Vector2Layout, Vector2Members>(vector);
    DefineManagedMethod<&Vector2Members::Construct>(vector, ".ctor", kConstructor, GetCoreType(kCoreVoid),
                                                    {single, single});
    DefineManagedMethod<&Constant<Vector2Layout{0, 0}>>(vector, "get_zero", kStaticProperty, self, {});
    DefineManagedMethod<&Constant<Vector2Layout{1, 1}>>(vector, "get_one", kStaticProperty, self, {});
    DefineManagedMethod<&Constant<Vector2Layout{0, 1}>>(vector, "get_up", kStaticProperty, self, {});
    DefineManagedMethod<&Vector2Members::FromVector3>(vector, "op_Implicit", kOperator, self, {vector3});
    DefineManagedMethod<&Vector2Members::ToVector3>(vector, "op_Implicit", kOperator, vector3, {self});
}

void DefineVector3Constants(ManagedClass& vector) {
    const ManagedType* self = vector.GetType();
    DefineManagedMethod<&Constant<Vector3Layout{0, 0, 0}>>(vector, "get_zero", kStaticProperty, self, {});
    DefineManagedMethod<&Constant<Vector3Layout{1, 1, 1}>>(vector, "get_one", kStaticProperty, self, {});
    DefineManagedMethod<&Constant<Vector3Layout{0, 0, 1}>>(vector, "get_forward", kStaticProperty, self, {});
    DefineManagedMethod<&Constant<Vector3Layout{0, 0, -1}>>(vector, "get_back", kStaticProperty, self, {});
    DefineManagedMethod<&Constant<Vector3Layout{0, 1, 0}>>(vector, "get_up", kStaticProperty, self, {});
    DefineManagedMethod<&Constant<Vector3Layout{0, -1, 0}>>(vector, "get_down", kStaticProperty, self, {});
    DefineManagedMethod<&Constant<Vector3Layout{-1, 0, 0}>>(vector, "get_left", kStaticProperty, self, {});
    DefineManagedMethod<&Constant<Vector3Layout{1, 0, 0}>>(vector, "get_right", kStaticProperty, self, {});
}

void DefineVector3(ManagedClass& vector) {
    const ManagedType* self = vector.GetType();
    const ManagedType* single = GetCoreType(kCoreSingle);
    const ManagedType* none = GetCoreType(kCoreVoid);
    using V = Vector3Members;
    DefineCommonMembers<Vector3Layout, V>(vector);
    DefinePlaneArithmetic<Vector3Layout, V>(vector);
    DefineVector3Constants(vector);
    DefineManagedMethod<&V::Construct>(vector, ".ctor", kConstructor, none, {single, single, single});
    DefineManagedMethod<&V::Construct2>(vector, ".ctor", kConstructor, none, {single, single});
    DefineManagedMethod<&V::Set>(vector, "Set", kPublicMethod, none, {single, single, single});
    DefineManagedMethod<&V::ScaleBy>(vector, "Scale", kPublicMethod, none, {self});
    DefineManagedMethod<&V::GetNormalized>(vector, "get_normalized", kProperty, self, {});
    DefineManagedMethod<&V::ToStringWithFormat>(vector, "ToString", kPublicMethod, GetCoreType(kCoreString),
                                                {GetCoreType(kCoreString)});
    DefineManagedMethod<&V::Slerp>(vector, "Slerp", kStaticMethod, self, {self, self, single});
    DefineManagedMethod<&V::Cross>(vector, "Cross", kStaticMethod, self, {self, self});
    DefineManagedMethod<&V::Reflect>(vector, "Reflect", kStaticMethod, self, {self, self});
    DefineManagedMethod<&V::Normalize>(vector, "Normalize", kStaticMethod, self, {self});
    DefineManagedMethod<&V::Magnitude>(vector, "Magnitude", kStaticMethod, single, {self});
    DefineManagedMethod<&V::Distance>(vector, "Distance", kStaticMethod, single, {self, self});
    DefineManagedMethod<&V::Angle>(vector, "Angle", kStaticMethod, single, {self, self});
    DefineManagedMethod<&V::Min>(vector, "Min", kStaticMethod, self, {self, self});
    DefineManagedMethod<&V::Max>(vector, "Max", kStaticMethod, self, {self, self});
}

void DefineVector4(ManagedClass& vector, const ManagedType* vector2) {
    const ManagedType* self = vector.GetType();
    const ManagedType* single = GetCoreType(kCoreSingle);
    DefineCommonMembers<Vector4Layout, Vector4Members>(vector);
    DefineManagedMethod<&Vector4Members::Construct>(vector, ".ctor", kConstructor, GetCoreType(kCoreVoid),
                                                    {single, single, single, single});
    DefineManagedMethod<&Constant<Vector4Layout{0, 0, 0, 0}>>(vector, "get_zero", kStaticProperty, self, {});
    DefineManagedMethod<&Vector4Members::FromVector2>(vector, "op_Implicit", kOperator, self, {vector2});
    DefineManagedMethod<&Vector4Members::ToVector2>(vector, "op_Implicit", kOperator, vector2, {self});
}

template <typename Layout>
void AddFields(ManagedClass& vector) {
    constexpr const char* kNames[] = {"x", "y", "z", "w"};
    for (size_t i = 0; i < kCount<Layout>; ++i)
        vector.AddFieldAtOffset(kNames[i], GetCoreType(kCoreSingle), kManagedFieldPublic,
                                kManagedObjectHeaderSize + i * sizeof(float));
}

void DefineAll(ManagedImage& image) {
    ManagedClass& vector2 = *image.FindClass(kNamespace, "Vector2");
    ManagedClass& vector3 = *image.FindClass(kNamespace, "Vector3");
    ManagedClass& vector4 = *image.FindClass(kNamespace, "Vector4");
    AddFields<Vector2Layout>(vector2);
    AddFields<Vector3Layout>(vector3);
    AddFields<Vector4Layout>(vector4);
    DefineVector2(vector2, vector3.GetType());
    DefineVector3(vector3);
    DefineVector4(vector4, vector2.GetType());
}

} // namespace VectorDefinition
} // namespace

void DefineVectorMembers(ManagedImage& image) {
    VectorDefinition::DefineAll(image);
}

} // namespace Orvex
