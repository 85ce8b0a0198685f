// OrvexEngine/Api/Quaternion.h
#pragma once
// OrvexEngine.Quaternion for compiled game code, laid out as the engine's value so it crosses calls
// as it is; what needs trigonometry crosses to the engine, as the script calls do.
#include "OrvexEngine/Api/ApiMembers.h"
#include "OrvexEngine/Api/Vector3.h"
#include "OrvexEngine/Interop/QuaternionMembers.h"

namespace OrvexEngine {

class Quaternion : public Orvex::QuaternionLayout {
public:
    static constexpr const char* kClassName = "Quaternion";
    using M = Orvex::QuaternionMembers;
    static constexpr float kEpsilon = 1e-6f;

    Quaternion() = default;
    constexpr Quaternion(const Orvex::QuaternionLayout& layout) : Orvex::QuaternionLayout(layout) {}
    constexpr Quaternion(float newX, float newY, float newZ, float newW)
        : Orvex::QuaternionLayout{newX, newY, newZ, newW} {}

    static Quaternion identity() { return M::Identity(); }
    // In degrees.
    Vector3 eulerAngles() const { return Members().GetEulerAngles(); }
    void eulerAngles(Vector3 value) { Members().SetEulerAngles(value); }
    // The angle in degrees about the axis.
    void ToAngleAxis(float& angle, Vector3& axis) const { Members().ToAngleAxis(angle, axis); }

    static float Dot(Quaternion a, Quaternion b) { return M::Dot(a, b); }
    // Degrees about z, then x, then y.
    static Quaternion Euler(float x, float y, float z) { return M::Euler(x, y, z); }
    static Quaternion Euler(Vector3 euler) { return M::EulerVector(euler); }
    static Quaternion LookRotation(Vector3 forward, Vector3 upwards = Vector3::up()) {
        return M::LookRotation(forward, upwards);
    }
    static Quaternion Slerp(Quaternion from, Quaternion to, float t) { return M::Slerp(from, to, t); }
    static Quaternion Inverse(Quaternion rotation) { return M::Inverse(rotation); }

    bool Equals(Orvex::ManagedObject* other) const { return Members().Equals(other); }
    int32_t GetHashCode() const { return Members().GetHashCode(); }
    Orvex::ManagedString* ToString() const { return Members().ToString(); }

    // rhs first, then lhs.
    friend Quaternion operator*(Quaternion lhs, Quaternion rhs) { return M::Product(lhs, rhs); }
    friend Vector3 operator*(Quaternion rotation, Vector3 point) { return M::RotatePoint(rotation, point); }
    // q and -q, the same rotation, are unequal; the assembly has no equality operator of its own.
    friend bool operator!=(Quaternion lhs, Quaternion rhs) { return M::Inequality(lhs, rhs); }

private:
    M& Members() const {
        return static_cast<M&>(
            const_cast<Orvex::QuaternionLayout&>(static_cast<const Orvex::QuaternionLayout&>(*this)));
    }
};
static_assert(sizeof(Quaternion) == sizeof(Orvex::QuaternionLayout));

} // namespace OrvexEngine

// A Quaternion boxes, and is declared in game classes, as the engine's value type.
template <>
struct Orvex::ManagedValueClass<OrvexEngine::Quaternion> : Orvex::ManagedValueClass<Orvex::QuaternionLayout> {
};

// x, y, z and w are the layout's own fields; the operators are found by argument, so they are declared.
ORVEX_API_MEMBERS(Quaternion, DeclaredInstance<".ctor", void(float, float, float, float) const, Quaternion>(),
                  Getter<"get_identity">(&Quaternion::identity),
                  Getter<"get_eulerAngles">(&Quaternion::eulerAngles),
                  DeclaredInstance<"set_eulerAngles", void(Vector3) const, Quaternion>(),
                  Method<"ToAngleAxis">(&Quaternion::ToAngleAxis), Method<"Dot">(&Quaternion::Dot),
                  Method<"Euler">(Pick<Quaternion(float, float, float)>(&Quaternion::Euler)),
                  Method<"Euler">(Pick<Quaternion(Vector3)>(&Quaternion::Euler)),
                  Method<"LookRotation">(&Quaternion::LookRotation).Defaulting(1),
                  Method<"Slerp">(&Quaternion::Slerp), Method<"Inverse">(&Quaternion::Inverse),
                  Method<"Equals">(&Quaternion::Equals), Method<"GetHashCode">(&Quaternion::GetHashCode),
                  Method<"ToString">(&Quaternion::ToString),
                  Declared<"op_Multiply", Quaternion(Quaternion, Quaternion)>(),
                  Declared<"op_Multiply", Vector3(Quaternion, Vector3)>(),
                  Declared<"op_Inequality", bool(Quaternion, Quaternion)>())
