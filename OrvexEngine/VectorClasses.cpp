// OrvexEngine/VectorClasses.cpp
#include "OrvexEngine/VectorClasses.h"

#include "OrvexEngine/EngineClassDefinition.h"
#include "OrvexEngine/Interop/VectorCalls.h"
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

// (3, 0, 4) has length 5 and gives (0.6, 0, 0.8); a vector of length 1e-5 or shorter gives zero
// instead of being divided by almost nothing.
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
// Swapping the arguments negates the result: the x axis with the y axis gives (0, 0, 1), y with x
// gives (0, 0, -1).
Vector3Layout Cross(const Vector3Layout& a, const Vector3Layout& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
// Works per component, so the result may be neither input: (1, 5, 0) and (2, 3, 0) give (1, 3, 0).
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

// The vectors are taken by value because the engine call wants addresses; it gets those of the
// local copies, and the caller's vectors stay untouched.
Vector3Layout Slerp(Vector3Layout from, Vector3Layout to, float t) {
    // Being static, the binding is made on the first call and reused by later ones. The & in its
    // text marks the two vectors passed by address.
    static ManagedInternalCallBinding binding(
        "OrvexEngine.Vector3::INTERNAL_CALL_Slerp(OrvexEngine.Vector3&,OrvexEngine.Vector3&,System.Single)");
    return binding.Get<VectorCalls::INTERNAL_CALL_Slerp>()(&from, &to, t);
}

} // namespace Vector3Math

// Named inside the unnamed namespace, so that unity batches of this library keep its helpers apart.
namespace {
namespace VectorDefinition {

using namespace EngineAssemblyDefinition;

// One variable backs kEpsilon of all three vector classes, which are given its address, so it
// needs static lifetime. Near and Normalize use constants of their own, so a change here does not
// alter them.
float g_Epsilon = 1e-5f;

template <typename Layout>
Layout Map(const Layout& a, const Layout& b, float (*operation)(float, float)) {
    auto left = Of(a);
    const auto right = Of(b);
    for (size_t i = 0; i < left.size(); ++i)
        left[i] = operation(left[i], right[i]);
    return From<Layout>(left);
}

template <typename Layout>
Layout Add(Layout a, Layout b) {
    return Map(a, b, [](float x, float y) { return x + y; });
}
template <typename Layout>
Layout Subtract(Layout a, Layout b) {
    return Difference(a, b);
}
// Flips each sign, zero included: 0 becomes -0, which both == and Equals still treat as equal to
// 0.
template <typename Layout>
Layout Negate(Layout a) {
    auto c = Of(a);
    for (float& component : c)
        component = -component;
    return From<Layout>(c);
}
template <typename Layout>
Layout Times(Layout a, float d) {
    auto c = Of(a);
    for (float& component : c)
        component *= d;
    return From<Layout>(c);
}
// Serves the number-first order, 2 * v; it is registered as a second op_Multiply with the
// parameter types swapped.
template <typename Layout>
Layout TimesLeft(float d, Layout a) {
    return Times(a, d);
}
// True division, not a reciprocal.
template <typename Layout>
Layout Divide(Layout a, float d) {
    // A zero d gets no special case: under IEEE arithmetic 1 / 0 gives infinity and 0 / 0 gives
    // NaN, component by component.
    auto c = Of(a);
    for (float& component : c)
        component /= d;
    return From<Layout>(c);
}
template <typename Layout>
Layout Scale(Layout a, Layout b) {
    return Map(a, b, [](float x, float y) { return x * y; });
}
template <typename Layout>
float Dot(Layout a, Layout b) {
    float sum = 0.0f;
    const auto left = Of(a);
    const auto right = Of(b);
    for (size_t i = 0; i < left.size(); ++i)
        sum += left[i] * right[i];
    return sum;
}
template <typename Layout>
float StaticSqrMagnitude(Layout a) {
    return SqrMagnitude(a);
}
template <typename Layout>
Layout Lerp(Layout from, Layout to, float t) {
    t = Mathf::Clamp01(t);
    auto c = Of(from);
    const auto end = Of(to);
    for (size_t i = 0; i < c.size(); ++i)
        c[i] = c[i] + (end[i] - c[i]) * t;
    return From<Layout>(c);
}
// Vectors are equal when they lie less than about 1e-5 apart: a gap of 1e-6 in x squares to 1e-12
// and passes, one of 1e-4 squares to 1e-8 and fails. The relation is not transitive, and vectors
// equal here can still differ under Equals and in GetHashCode.
template <typename Layout>
bool Equality(Layout a, Layout b) {
    return Near(a, b);
}
// The exact opposite of Equality, so a vector holding NaN is != even to itself: its squared
// difference is NaN, and NaN < kSquaredEpsilon is false.
template <typename Layout>
bool Inequality(Layout a, Layout b) {
    return !Near(a, b);
}

constexpr const char* IndexMessage(size_t count) {
    return count == 2   ? "Invalid Vector2 index!"
           : count == 3 ? "Invalid Vector3 index!"
                        : "Invalid Vector4 index!";
}

// The members every vector has; they run on the value's address.
template <typename Layout>
struct VectorMembers : Layout {
    // Since this points at the bare components, VectorMembers and the structs derived from it must
    // add no fields and no virtual methods, or the offsets of x, y, z and w would no longer fit.
    float GetItem(int32_t index) {
        CheckIndex(index, kCount<Layout>, IndexMessage(kCount<Layout>));
        return Of<Layout>(*this)[static_cast<size_t>(index)];
    }
    // Copies the components out, changes one and copies all of them back; a bad index raises
    // before anything is written.
    void SetItem(int32_t index, float value) {
        CheckIndex(index, kCount<Layout>, IndexMessage(kCount<Layout>));
        auto c = Of<Layout>(*this);
        c[static_cast<size_t>(index)] = value;
        static_cast<Layout&>(*this) = From<Layout>(c);
    }
    // Layout is spelled out because deduction would yield the VectorMembers type, whose
    // ManagedValueClass is a different one from that of the boxed value. Unlike ==, this
    // comparison has no tolerance and takes NaN as equal to NaN.
    bool Equals(ManagedObject* other) { return EqualsBoxed<Layout>(*this, other); }
    // Position counts: as Vector3, (1, 0, 0) hashes to 0x3F800000, (0, 1, 0) to 0xFE000000 and (0,
    // 0, 1) to 0x0FE00000.
    int32_t GetHashCode() { return Hash<Layout>(*this); }
    float GetSqrMagnitude() { return SqrMagnitude<Layout>(*this); }
    float GetMagnitude() { return std::sqrt(SqrMagnitude<Layout>(*this)); }
};

struct Vector2Members : VectorMembers<Vector2Layout> {
    void Construct(float newX, float newY) { x = newX, y = newY; }
    ManagedString* ToString() { return FormatSingles("({0:F1}, {1:F1})", {x, y}); }
};

struct Vector3Members : VectorMembers<Vector3Layout> {
    void Construct(float newX, float newY, float newZ) { Set(newX, newY, newZ); }
    void Construct2(float newX, float newY) { Set(newX, newY, 0.0f); }
    void Set(float newX, float newY, float newZ) { x = newX, y = newY, z = newZ; }
    // Changes the vector in place, while the static Scale registered under the same name returns a
    // new one.
    void ScaleBy(Vector3Layout scale) { x *= scale.x, y *= scale.y, z *= scale.z; }
    Vector3Layout GetNormalized() { return Vector3Math::Normalize(*this); }
    ManagedString* ToString() { return Vector3Math::ToString(*this); }
    ManagedString* ToStringWithFormat(ManagedString* format) { return Vector3Math::ToString(*this, format); }
};

struct Vector4Members : VectorMembers<Vector4Layout> {
    void Construct(float newX, float newY, float newZ, float newW) { x = newX, y = newY, z = newZ, w = newW; }
    ManagedString* ToString() { return FormatSingles("({0:F1}, {1:F1}, {2:F1}, {3:F1})", {x, y, z, w}); }
};

// Computes v - 2 * dot(n, v) * n. With v = (1, -1, 0) and n = (0, 1, 0) the dot product is -1, the
// factor 2 and the result (1, 1, 0). A mirror image needs a unit normal, as inNormal is used as
// given: (0, 2, 0) makes the factor 4 and the result (1, 7, 0).
Vector3Layout Reflect(Vector3Layout inDirection, Vector3Layout inNormal) {
    return Vector3Math::Add(inDirection,
                            Vector3Math::Multiply(inNormal, -2.0f * Vector3Math::Dot(inNormal, inDirection)));
}
// Normalize3, Magnitude3, Min3, Max3 and Cross3 take values where Vector3Math takes references;
// DefineVector3 binds these forms to static methods whose parameters are declared as plain vector
// types.
Vector3Layout Normalize3(Vector3Layout value) {
    return Vector3Math::Normalize(value);
}
float Magnitude3(Vector3Layout value) {
    return Vector3Math::Magnitude(value);
}
float Distance(Vector3Layout a, Vector3Layout b) {
    return Vector3Math::Magnitude(Vector3Math::Subtract(a, b));
}
// Gives degrees from 0 to 180 with no sign for direction: (1, 0, 0) and (0, 1, 0) have cosine 0
// and give 90. A vector too short to normalise becomes zero, so its cosine is 0 and the answer is
// 90 too.
float Angle(Vector3Layout from, Vector3Layout to) {
    // Rounding can push the dot product of two unit vectors just past 1 or -1, where acos returns
    // NaN; the clamp prevents that.
    const float cosine =
        Mathf::Clamp(Vector3Math::Dot(Vector3Math::Normalize(from), Vector3Math::Normalize(to)), -1.0f, 1.0f);
    // The bit pattern is 180 / pi in single precision, about 57.29578, which turns radians into
    // degrees.
    return std::acos(cosine) * std::bit_cast<float>(0x42652EE1u);
}
Vector3Layout Min3(Vector3Layout a, Vector3Layout b) {
    return Vector3Math::Min(a, b);
}
Vector3Layout Max3(Vector3Layout a, Vector3Layout b) {
    return Vector3Math::Max(a, b);
}
Vector3Layout Cross3(Vector3Layout a, Vector3Layout b) {
    return Vector3Math::Cross(a, b);
}

// Drops z, so a trip through Vector2 and back turns (3, 4, 5) into (3, 4, 0).
Vector2Layout Vector2FromVector3(Vector3Layout v) {
    return {v.x, v.y};
}
Vector3Layout Vector3FromVector2(Vector2Layout v) {
    return {v.x, v.y, 0.0f};
}
Vector4Layout Vector4FromVector2(Vector2Layout v) {
    return {v.x, v.y, 0.0f, 0.0f};
}
Vector2Layout Vector2FromVector4(Vector4Layout v) {
    return {v.x, v.y};
}

// Each value makes its own function without parameters, whose address can be bound as a property
// getter. The layouts must stay usable as template arguments, which rules out private members.
template <auto Value>
auto Constant() {
    return Value;
}

// The type lists repeat the C++ signatures by hand, so return type and parameter order must change
// on both sides together. Members is the most derived struct, because ToString is declared there
// and not in VectorMembers.
template <typename Layout, typename Members>
void DefineCommonMembers(ManagedClass& vector) {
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
    DefineManagedMethod<&Dot<Layout>>(vector, "Dot", kStaticMethod, single, {self, self});
    DefineManagedMethod<&StaticSqrMagnitude<Layout>>(vector, "SqrMagnitude", kStaticMethod, single, {self});
    DefineManagedMethod<&Subtract<Layout>>(vector, "op_Subtraction", kOperator, self, {self, self});
    DefineManagedMethod<&Times<Layout>>(vector, "op_Multiply", kOperator, self, {self, single});
    DefineManagedMethod<&Divide<Layout>>(vector, "op_Division", kOperator, self, {self, single});
    DefineManagedMethod<&Equality<Layout>>(vector, "op_Equality", kOperator, boolean, {self, self});
    DefineManagedMethod<&Inequality<Layout>>(vector, "op_Inequality", kOperator, boolean, {self, self});
}

// The arithmetic Vector2 and Vector3 have beyond Vector4's.
template <typename Layout, typename Members>
void DefinePlaneArithmetic(ManagedClass& vector) {
    const ManagedType* self = vector.GetType();
    const ManagedType* single = GetCoreType(kCoreSingle);
    // Vector4 does not pass through here and so gets none of these, although the templates
    // themselves work on any number of components.
    DefineManagedMethod<&Members::GetMagnitude>(vector, "get_magnitude", kProperty, single, {});
    DefineManagedMethod<&Lerp<Layout>>(vector, "Lerp", kStaticMethod, self, {self, self, single});
    DefineManagedMethod<&Scale<Layout>>(vector, "Scale", kStaticMethod, self, {self, self});
    DefineManagedMethod<&Add<Layout>>(vector, "op_Addition", kOperator, self, {self, self});
    DefineManagedMethod<&Negate<Layout>>(vector, "op_UnaryNegation", kOperator, self, {self});
    DefineManagedMethod<&TimesLeft<Layout>>(vector, "op_Multiply", kOperator, self, {single, self});
}

// The type of Vector3 is needed because the conversions in both directions are registered on
// Vector2; the two op_Implicit overloads differ in parameter and return type.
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
    DefineManagedMethod<&Vector2FromVector3>(vector, "op_Implicit", kOperator, self, {vector3});
    DefineManagedMethod<&Vector3FromVector2>(vector, "op_Implicit", kOperator, vector3, {self});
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
    DefineManagedMethod<&Vector3Math::Slerp>(vector, "Slerp", kStaticMethod, self, {self, self, single});
    DefineManagedMethod<&Cross3>(vector, "Cross", kStaticMethod, self, {self, self});
    DefineManagedMethod<&Reflect>(vector, "Reflect", kStaticMethod, self, {self, self});
    DefineManagedMethod<&Normalize3>(vector, "Normalize", kStaticMethod, self, {self});
    DefineManagedMethod<&Magnitude3>(vector, "Magnitude", kStaticMethod, single, {self});
    DefineManagedMethod<&Distance>(vector, "Distance", kStaticMethod, single, {self, self});
    DefineManagedMethod<&Angle>(vector, "Angle", kStaticMethod, single, {self, self});
    DefineManagedMethod<&Min3>(vector, "Min", kStaticMethod, self, {self, self});
    DefineManagedMethod<&Max3>(vector, "Max", kStaticMethod, self, {self, self});
}

void DefineVector4(ManagedClass& vector, const ManagedType* vector2) {
    const ManagedType* self = vector.GetType();
    const ManagedType* single = GetCoreType(kCoreSingle);
    DefineCommonMembers<Vector4Layout, Vector4Members>(vector);
    DefineManagedMethod<&Vector4Members::Construct>(vector, ".ctor", kConstructor, GetCoreType(kCoreVoid),
                                                    {single, single, single, single});
    DefineManagedMethod<&Constant<Vector4Layout{0, 0, 0, 0}>>(vector, "get_zero", kStaticProperty, self, {});
    DefineManagedMethod<&Vector4FromVector2>(vector, "op_Implicit", kOperator, self, {vector2});
    DefineManagedMethod<&Vector2FromVector4>(vector, "op_Implicit", kOperator, vector2, {self});
}

// Offsets count from the start of a boxed object: for Vector3, x, y and z sit 0, 4 and 8 bytes
// after the header. They must match the order of the floats in Layout, which the C++ methods read
// from the same memory.
template <typename Layout>
void AddFields(ManagedClass& vector) {
    constexpr const char* kNames[] = {"x", "y", "z", "w"};
    for (size_t i = 0; i < kCount<Layout>; ++i)
        vector.AddFieldAtOffset(kNames[i], GetCoreType(kCoreSingle), kManagedFieldPublic,
                                kManagedObjectHeaderSize + i * sizeof(float));
}

// The three classes must already exist in the image, as the lookup results are dereferenced at
// once. All are found before any is filled, because the conversions of Vector2 need the type of
// Vector3 and those of Vector4 the type of Vector2.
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

// Apart from Vector3Math, this is the one function here with external linkage; it leads into the
// unnamed namespace.
void DefineVectorMembers(ManagedImage& image) {
    VectorDefinition::DefineAll(image);
}

} // namespace Orvex
