// OrvexEngine/Api/Plane.h
#pragma once
// OrvexEngine.Plane for compiled game code: a normal and a distance from the origin, and where a
// ray meets it.
#include "OrvexEngine/Api/ApiMembers.h"
#include "OrvexEngine/Api/Physics.h"
#include "OrvexEngine/Interop/PlaneMembers.h"

namespace OrvexEngine {

class Plane {
public:
    static constexpr const char* kClassName = "Plane";

    Plane() = default;
    // The normal is normalised.
    Plane(Vector3 inNormal, Vector3 inPoint) { m_Value.Construct(inNormal, inPoint); }
    // Through three points; the normal is (b - a) x (c - a), normalised.
    Plane(Vector3 a, Vector3 b, Vector3 c) { m_Value.ConstructFromPoints(a, b, c); }

    Vector3 normal() const { return m_Value.GetNormal(); }
    float distance() const { return m_Value.GetDistance(); }
    // A ray along the plane gives enter 0 and false; a hit behind the origin a negative enter and false.
    bool Raycast(Ray ray, float& enter) const { return m_Value.Raycast(ray.GetLayout(), enter); }

private:
    mutable Orvex::PlaneMembers m_Value{};
};

} // namespace OrvexEngine

ORVEX_API_MEMBERS(Plane, DeclaredInstance<".ctor", void(Vector3, Vector3) const, Plane>(),
                  DeclaredInstance<".ctor", void(Vector3, Vector3, Vector3) const, Plane>(),
                  Getter<"get_normal">(&Plane::normal), Getter<"get_distance">(&Plane::distance),
                  Method<"Raycast">(&Plane::Raycast))
