// OrvexEngine/Api/Vector4.h
#pragma once
// OrvexEngine.Vector4 for compiled game code, laid out as the engine's value so it crosses calls as
// it is; it converts to and from Vector2 as the scripts' implicit conversions do.
#include "OrvexEngine/Api/ApiMembers.h"
#include "OrvexEngine/Api/Vector2.h"
#include "OrvexEngine/Api/VectorValue.h"

namespace OrvexEngine {

class Vector4 : public VectorValue<Vector4, Orvex::Vector4Layout, Orvex::Vector4Members> {
public:
    static constexpr const char* kClassName = "Vector4";

    Vector4() = default;
    constexpr Vector4(const Orvex::Vector4Layout& layout) : VectorValue(layout) {}
    constexpr Vector4(float newX, float newY, float newZ, float newW)
        : VectorValue(Orvex::Vector4Layout{newX, newY, newZ, newW}) {}
    // z and w are 0.
    Vector4(const Orvex::Vector2Layout& value) : VectorValue(M::FromVector2(value)) {}
    // z and w are dropped.
    operator Vector2() const { return M::ToVector2(*this); }

    static Vector4 zero() { return {0, 0, 0, 0}; }
};
static_assert(sizeof(Vector4) == sizeof(Orvex::Vector4Layout));

} // namespace OrvexEngine

// A Vector4 boxes, and is declared in game classes, as the engine's value type.
template <>
struct Orvex::ManagedValueClass<OrvexEngine::Vector4> : Orvex::ManagedValueClass<Orvex::Vector4Layout> {};

// x, y, z and w are the layout's own fields; the operators are found by argument, so they are declared.
ORVEX_API_MEMBERS(Vector4, DeclaredInstance<".ctor", void(float, float, float, float) const, Vector4>(),
                  Method<"get_Item">(Pick<float(int32_t) const>(&Vector4::Item)),
                  DeclaredInstance<"set_Item", void(int32_t, float) const, Vector4>(),
                  Getter<"get_sqrMagnitude">(&Vector4::sqrMagnitude), Getter<"get_zero">(&Vector4::zero),
                  Method<"Equals">(&Vector4::Equals), Method<"GetHashCode">(&Vector4::GetHashCode),
                  Method<"ToString">(&Vector4::ToString), Method<"Dot">(&Vector4::Dot),
                  Method<"SqrMagnitude">(&Vector4::SqrMagnitude),
                  Declared<"op_Subtraction", Vector4(Vector4, Vector4)>(),
                  Declared<"op_Multiply", Vector4(Vector4, float)>(),
                  Declared<"op_Division", Vector4(Vector4, float)>(),
                  Declared<"op_Equality", bool(Vector4, Vector4)>(),
                  Declared<"op_Inequality", bool(Vector4, Vector4)>(),
                  Declared<"op_Implicit", Vector4(Vector2)>(), Declared<"op_Implicit", Vector2(Vector4)>())
