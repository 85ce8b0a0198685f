// OrvexEngine/Api/Vector3.h
#pragma once
// OrvexEngine.Vector3 for compiled game code, laid out as the engine's value so it crosses calls as
// it is.
#include "OrvexEngine/Api/ApiMembers.h"
#include "OrvexEngine/Api/VectorValue.h"

namespace OrvexEngine {

class Vector3 : public VectorValue<Vector3, Orvex::Vector3Layout, Orvex::Vector3Members> {
public:
    static constexpr const char* kClassName = "Vector3";

    Vector3() = default;
    constexpr Vector3(const Orvex::Vector3Layout& layout) : VectorValue(layout) {}
    constexpr Vector3(float newX, float newY, float newZ)
        : VectorValue(Orvex::Vector3Layout{newX, newY, newZ}) {}
    // z is 0.
    constexpr Vector3(float newX, float newY) : Vector3(newX, newY, 0.0f) {}

    static Vector3 zero() { return {0, 0, 0}; }
    static Vector3 one() { return {1, 1, 1}; }
    static Vector3 forward() { return {0, 0, 1}; }
    static Vector3 back() { return {0, 0, -1}; }
    static Vector3 up() { return {0, 1, 0}; }
    static Vector3 down() { return {0, -1, 0}; }
    static Vector3 left() { return {-1, 0, 0}; }
    static Vector3 right() { return {1, 0, 0}; }

    void Set(float newX, float newY, float newZ) { Members(*this).Set(newX, newY, newZ); }
    // Multiplied component by component.
    void Scale(Vector3 scale) { Members(*this).ScaleBy(scale); }
    using VectorValue::Scale;
    // Zero when the length is 1e-5 or less.
    Vector3 normalized() const { return Members(*this).GetNormalized(); }
    using VectorValue::ToString;
    // Each component formatted with the format.
    Orvex::ManagedString* ToString(Orvex::ManagedString* format) const {
        return Members(*this).ToStringWithFormat(format);
    }

    static Vector3 Slerp(Vector3 from, Vector3 to, float t) { return M::Slerp(from, to, t); }
    static Vector3 Cross(Vector3 a, Vector3 b) { return M::Cross(a, b); }
    static Vector3 Reflect(Vector3 inDirection, Vector3 inNormal) {
        return M::Reflect(inDirection, inNormal);
    }
    static Vector3 Normalize(Vector3 value) { return M::Normalize(value); }
    static float Magnitude(Vector3 value) { return M::Magnitude(value); }
    static float Distance(Vector3 a, Vector3 b) { return M::Distance(a, b); }
    // In degrees.
    static float Angle(Vector3 from, Vector3 to) { return M::Angle(from, to); }
    // Per component the first's when it is less (Min) or greater (Max), or either is NaN.
    static Vector3 Min(Vector3 a, Vector3 b) { return M::Min(a, b); }
    static Vector3 Max(Vector3 a, Vector3 b) { return M::Max(a, b); }
};
static_assert(sizeof(Vector3) == sizeof(Orvex::Vector3Layout));

} // namespace OrvexEngine

// A Vector3 boxes, and is declared in game classes, as the engine's value type.
template <>
struct Orvex::ManagedValueClass<OrvexEngine::Vector3> : Orvex::ManagedValueClass<Orvex::Vector3Layout> {};

// x, y and z are the layout's own fields; the operators are found by argument, so they are declared.
ORVEX_API_MEMBERS(
    Vector3, DeclaredInstance<".ctor", void(float, float, float) const, Vector3>(),
    DeclaredInstance<".ctor", void(float, float) const, Vector3>(),
    Method<"get_Item">(Pick<float(int32_t) const>(&Vector3::Item)),
    DeclaredInstance<"set_Item", void(int32_t, float) const, Vector3>(),
    Getter<"get_sqrMagnitude">(&Vector3::sqrMagnitude), Getter<"get_magnitude">(&Vector3::magnitude),
    Getter<"get_normalized">(&Vector3::normalized), Getter<"get_zero">(&Vector3::zero),
    Getter<"get_one">(&Vector3::one), Getter<"get_forward">(&Vector3::forward),
    Getter<"get_back">(&Vector3::back), Getter<"get_up">(&Vector3::up), Getter<"get_down">(&Vector3::down),
    Getter<"get_left">(&Vector3::left), Getter<"get_right">(&Vector3::right),
    DeclaredInstance<"Set", void(float, float, float) const, Vector3>(),
    DeclaredInstance<"Scale", void(Vector3) const, Vector3>(),
    Method<"Scale">(Pick<Vector3(Vector3, Vector3)>(&Vector3::Scale)), Method<"Equals">(&Vector3::Equals),
    Method<"GetHashCode">(&Vector3::GetHashCode),
    Method<"ToString">(Pick<Orvex::ManagedString*() const>(&Vector3::ToString)),
    Method<"ToString">(Pick<Orvex::ManagedString*(Orvex::ManagedString*) const>(&Vector3::ToString)),
    Method<"Dot">(&Vector3::Dot), Method<"SqrMagnitude">(&Vector3::SqrMagnitude),
    Method<"Lerp">(&Vector3::Lerp), Method<"Slerp">(&Vector3::Slerp), Method<"Cross">(&Vector3::Cross),
    Method<"Reflect">(&Vector3::Reflect), Method<"Normalize">(&Vector3::Normalize),
    Method<"Magnitude">(&Vector3::Magnitude), Method<"Distance">(&Vector3::Distance),
    Method<"Angle">(&Vector3::Angle), Method<"Min">(&Vector3::Min), Method<"Max">(&Vector3::Max),
    Declared<"op_Addition", Vector3(Vector3, Vector3)>(),
    Declared<"op_Subtraction", Vector3(Vector3, Vector3)>(), Declared<"op_UnaryNegation", Vector3(Vector3)>(),
    Declared<"op_Multiply", Vector3(Vector3, float)>(), Declared<"op_Multiply", Vector3(float, Vector3)>(),
    Declared<"op_Division", Vector3(Vector3, float)>(), Declared<"op_Equality", bool(Vector3, Vector3)>(),
    Declared<"op_Inequality", bool(Vector3, Vector3)>())
