// OrvexEngine/Api/Bounds.h
#pragma once
// OrvexEngine.Bounds for compiled game code, laid out as the engine's value so it crosses calls as
// it is: an axis-aligned box as a centre and half its size.
#include "OrvexEngine/Api/ApiMembers.h"
#include "OrvexEngine/Api/Physics.h"
#include "OrvexEngine/Interop/BoundsMembers.h"

namespace OrvexEngine {

// A value type whose whole state is the inherited layout, with every operation forwarded to
// BoundsMembers over that same storage. Because only centre and extents are stored, size, min and
// max are derived: centre (0, 0, 0) with size (2, 4, 6) means extents (1, 2, 3), min (-1, -2, -3)
// and max (1, 2, 3). Unlike the handle classes, copying a Bounds copies the box, so a setter
// called on a copy leaves the original alone.
class Bounds : public Orvex::BoundsLayout {
public:
    // The kManagedName given for BoundsLayout does not extend to this derived class, so
    // ManagedNameOf uses this text; both routes end at OrvexEngine.Bounds.
    static constexpr const char* kClassName = "Bounds";
    using M = Orvex::BoundsMembers;

    Bounds() = default;
    // Left implicit so that a layout answered by an engine call becomes a Bounds without a cast.
    Bounds(const Orvex::BoundsLayout& layout) : Orvex::BoundsLayout(layout) {}
    // Takes the full size, not the extents: pass (2, 2, 2) for a box reaching 1 from its centre on
    // each axis.
    Bounds(Vector3 newCenter, Vector3 size) { Members().Construct(newCenter, size); }

    Vector3 center() const { return Members().GetCenter(); }
    void center(Vector3 value) { Members().SetCenter(value); }
    Vector3 extents() const { return Members().GetExtents(); }
    void extents(Vector3 value) { Members().SetExtents(value); }
    Vector3 size() const { return Members().GetSize(); }
    void size(Vector3 value) { Members().SetSize(value); }
    Vector3 min() const { return Members().GetMin(); }
    // There is no stored minimum to overwrite, so the new corner has to be worked into centre and
    // extents.
    void min(Vector3 value) { Members().SetMin(value); }
    Vector3 max() const { return Members().GetMax(); }
    void max(Vector3 value) { Members().SetMax(value); }
    // Inside the body min and max are the parameters, which hide the accessors of the same names.
    void SetMinMax(Vector3 min, Vector3 max) { Members().SetMinMax(min, max); }
    void Encapsulate(Vector3 point) { Members().Encapsulate(point); }
    // The box arrives by value, so encapsulating a box in itself reads from a copy.
    void Encapsulate(Bounds bounds) { Members().EncapsulateBounds(bounds); }
    // Grows the size by amount on every axis.
    void Expand(float amount) { Members().Expand(amount); }
    void Expand(Vector3 amount) { Members().ExpandBy(amount); }

    // Touching boxes intersect.
    bool Intersects(Bounds bounds) const { return Members().Intersects(bounds); }
    bool Contains(Vector3 point) const { return Members().Contains(point); }
    // 0 inside.
    float SqrDistance(Vector3 point) const { return Members().SqrDistance(point); }
    bool IntersectRay(Ray ray) const { return Members().IntersectRay(ray.GetLayout()); }
    // The caller's variable is passed on by reference to receive the distance. ManagedNameOf
    // strips references, so the check lists this parameter as plain System.Single.
    bool IntersectRay(Ray ray, float& distance) const {
        return Members().IntersectRayDistance(ray.GetLayout(), distance);
    }
    bool Equals(Orvex::ManagedObject* other) const { return Members().Equals(other); }
    int32_t GetHashCode() const { return Members().GetHashCode(); }
    Orvex::ManagedString* ToString() const { return Members().ToString(); }
    Orvex::ManagedString* ToString(Orvex::ManagedString* format) const {
        return Members().ToStringWithFormat(format);
    }

    // Centres and extents each within the vectors' epsilon.
    friend bool operator==(Bounds a, Bounds b) { return M::Equality(a, b); }
    friend bool operator!=(Bounds a, Bounds b) { return M::Inequality(a, b); }

private:
    // The const is dropped so that reading and writing methods can share one accessor. The
    // reference is to this object itself, so the setters take effect in place.
    M& Members() const {
        return static_cast<M&>(
            const_cast<Orvex::BoundsLayout&>(static_cast<const Orvex::BoundsLayout&>(*this)));
    }
};
// Holds the class to the layout's size: a field added here would break passing it as the engine's
// value.
static_assert(sizeof(Bounds) == sizeof(Orvex::BoundsLayout));

} // namespace OrvexEngine

// The setters and other changing methods are non-const, while Method and Setter match only const
// members, so they are declared with a const signature instead; the constructor is declared
// because it has no address to take. Those signatures are typed by hand and do not follow a change
// to the C++ method. Pick names the wanted overload where a name has several, as with the two
// forms of IntersectRay.
ORVEX_API_MEMBERS(
    Bounds, DeclaredInstance<".ctor", void(Vector3, Vector3) const, Bounds>(),
    Getter<"get_center">(Pick<Vector3() const>(&Bounds::center)),
    DeclaredInstance<"set_center", void(Vector3) const, Bounds>(),
    Getter<"get_extents">(Pick<Vector3() const>(&Bounds::extents)),
    DeclaredInstance<"set_extents", void(Vector3) const, Bounds>(),
    Getter<"get_size">(Pick<Vector3() const>(&Bounds::size)),
    DeclaredInstance<"set_size", void(Vector3) const, Bounds>(),
    Getter<"get_min">(Pick<Vector3() const>(&Bounds::min)),
    DeclaredInstance<"set_min", void(Vector3) const, Bounds>(),
    Getter<"get_max">(Pick<Vector3() const>(&Bounds::max)),
    DeclaredInstance<"set_max", void(Vector3) const, Bounds>(),
    DeclaredInstance<"SetMinMax", void(Vector3, Vector3) const, Bounds>(),
    DeclaredInstance<"Encapsulate", void(Vector3) const, Bounds>(),
    DeclaredInstance<"Encapsulate", void(Bounds) const, Bounds>(),
    DeclaredInstance<"Expand", void(float) const, Bounds>(),
    DeclaredInstance<"Expand", void(Vector3) const, Bounds>(), Method<"Intersects">(&Bounds::Intersects),
    Method<"Contains">(&Bounds::Contains), Method<"SqrDistance">(&Bounds::SqrDistance),
    Method<"IntersectRay">(Pick<bool(Ray) const>(&Bounds::IntersectRay)),
    Method<"IntersectRay">(Pick<bool(Ray, float&) const>(&Bounds::IntersectRay)),
    Declared<"op_Equality", bool(Bounds, Bounds)>(), Declared<"op_Inequality", bool(Bounds, Bounds)>(),
    Method<"Equals">(&Bounds::Equals), Method<"GetHashCode">(&Bounds::GetHashCode),
    Method<"ToString">(Pick<Orvex::ManagedString*() const>(&Bounds::ToString)),
    Method<"ToString">(Pick<Orvex::ManagedString*(Orvex::ManagedString*) const>(&Bounds::ToString)))
