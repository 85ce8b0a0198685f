// OrvexEngine/Api/Vector2.h
#pragma once
// OrvexEngine.Vector2 for compiled game code, laid out as the engine's value so it crosses calls as
// it is; it converts to and from Vector3 as the scripts' implicit conversions do.
#include "OrvexEngine/Api/ApiMembers.h"
#include "OrvexEngine/Api/Vector3.h"
#include "OrvexEngine/Api/VectorValue.h"

namespace OrvexEngine {

class Vector2 : public VectorValue<Vector2, Orvex::Vector2Layout, Orvex::Vector2Members> {
public:
    static constexpr const char* kClassName = "Vector2";

    Vector2() = default;
    constexpr Vector2(const Orvex::Vector2Layout& layout) : VectorValue(layout) {}
    constexpr Vector2(float newX, float newY) : VectorValue(Orvex::Vector2Layout{newX, newY}) {}
    // z is dropped.
    Vector2(const Orvex::Vector3Layout& value) : VectorValue(M::FromVector3(value)) {}
    // z is 0.
    operator Vector3() const { return M::ToVector3(*this); }

    static Vector2 zero() { return {0, 0}; }
    static Vector2 one() { return {1, 1}; }
    static Vector2 up() { return {0, 1}; }
};
static_assert(sizeof(Vector2) == sizeof(Orvex::Vector2Layout));

} // namespace OrvexEngine

// A Vector2 boxes, and is declared in game classes, as the engine's value type.
template <>
struct Orvex::ManagedValueClass<OrvexEngine::Vector2> : Orvex::ManagedValueClass<Orvex::Vector2Layout> {};

// x and y are the layout's own fields; the operators are found by argument, so they are declared.
ORVEX_API_MEMBERS(
    Vector2, DeclaredInstance<".ctor", void(float, float) const, Vector2>(),
    Method<"get_Item">(Pick<float(int32_t) const>(&Vector2::Item)),
    DeclaredInstance<"set_Item", void(int32_t, float) const, Vector2>(),
    Getter<"get_sqrMagnitude">(&Vector2::sqrMagnitude), Getter<"get_magnitude">(&Vector2::magnitude),
    Getter<"get_zero">(&Vector2::zero), Getter<"get_one">(&Vector2::one), Getter<"get_up">(&Vector2::up),
    Method<"Equals">(&Vector2::Equals), Method<"GetHashCode">(&Vector2::GetHashCode),
    Method<"ToString">(&Vector2::ToString), Method<"Dot">(&Vector2::Dot),
    Method<"SqrMagnitude">(&Vector2::SqrMagnitude), Method<"Lerp">(&Vector2::Lerp),
    Method<"Scale">(&Vector2::Scale), Declared<"op_Addition", Vector2(Vector2, Vector2)>(),
    Declared<"op_Subtraction", Vector2(Vector2, Vector2)>(), Declared<"op_UnaryNegation", Vector2(Vector2)>(),
    Declared<"op_Multiply", Vector2(Vector2, float)>(), Declared<"op_Multiply", Vector2(float, Vector2)>(),
    Declared<"op_Division", Vector2(Vector2, float)>(), Declared<"op_Equality", bool(Vector2, Vector2)>(),
    Declared<"op_Inequality", bool(Vector2, Vector2)>(), Declared<"op_Implicit", Vector2(Vector3)>(),
    Declared<"op_Implicit", Vector3(Vector2)>())
