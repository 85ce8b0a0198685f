// OrvexEngine/Api/Physics.h
#pragma once
// OrvexEngine.Physics, RaycastHit and Ray for compiled game code: rays cast into the scene's
// colliders and what they hit.
#include "OrvexEngine/Api/ApiMembers.h"
#include "OrvexEngine/Api/Collider.h"
#include "OrvexEngine/Interop/PhysicsMembers.h"
#include "OrvexEngine/Interop/RayMembers.h"

#include <limits>

namespace OrvexEngine {

// OrvexEngine.Ray: an origin and a unit direction, as its constructor normalises it.
class Ray {
public:
    static constexpr const char* kClassName = "Ray";

    // Does not run Construct, so no direction is normalised; the value is just what m_Value{}
    // gives.
    Ray() = default;
    // Construct does the normalising: a direction of (0, 0, 5) is stored as (0, 0, 1), so the
    // length passed in is not kept.
    Ray(Vector3 origin, Vector3 direction) {
        EngineFrame<"Ray", ".ctor", 2> frame;
        m_Value.Construct(origin, direction);
    }
    // Assigns through the base layout because a RayLayout is not itself a RayMembers. The fields
    // are copied as they stand, without normalising again, so the source must already hold a unit
    // direction.
    explicit Ray(const Orvex::RayLayout& value) { static_cast<Orvex::RayLayout&>(m_Value) = value; }

    const Orvex::RayLayout& GetLayout() const { return m_Value; }
    Vector3 origin() const {
        EngineFrame<"Ray", "get_origin", 0> frame;
        return m_Value.GetOrigin();
    }
    Vector3 direction() const {
        EngineFrame<"Ray", "get_direction", 0> frame;
        return m_Value.GetDirection();
    }
    Vector3 GetPoint(float distance) const {
        EngineFrame<"Ray", "GetPoint", 1> frame;
        return m_Value.GetPoint(distance);
    }
    Orvex::ManagedString* ToString() const {
        EngineFrame<"Ray", "ToString", 0> frame;
        return m_Value.ToString();
    }

private:
    // Mutable lets the const accessors above call member functions of RayMembers that are not
    // declared const.
    mutable Orvex::RayMembers m_Value{};
};

// OrvexEngine.RaycastHit: filled in by a ray cast.
class RaycastHit {
public:
    static constexpr const char* kClassName = "RaycastHit";

    // Hands out a writable reference to the record itself, so a cast fills this object in place.
    // The reference is good only while the RaycastHit lives.
    Orvex::RaycastHitLayout& GetLayout() { return m_Value; }
    Vector3 point() const {
        EngineFrame<"RaycastHit", "get_point", 0> frame;
        return m_Value.GetPoint();
    }
    Vector3 normal() const {
        EngineFrame<"RaycastHit", "get_normal", 0> frame;
        return m_Value.GetNormal();
    }
    float distance() const {
        EngineFrame<"RaycastHit", "get_distance", 0> frame;
        return m_Value.GetDistance();
    }
    // Builds a new handle around the reference in the record at each call; no null check is made
    // here.
    Collider collider() const {
        EngineFrame<"RaycastHit", "get_collider", 0> frame;
        return Collider(m_Value.GetCollider());
    }
    Rigidbody rigidbody() const {
        EngineFrame<"RaycastHit", "get_rigidbody", 0> frame;
        return Rigidbody(m_Value.GetRigidbody());
    }

private:
    // The braces value-initialise the record, so it can be read before a cast has filled it.
    mutable Orvex::RaycastHitMembers m_Value{};
};

class Physics {
public:
    static constexpr const char* kClassName = "Physics";
    static constexpr int32_t kDefaultRaycastLayers = Orvex::PhysicsMembers::kDefaultRaycastLayers;
    // The default distance, which leaves a cast without a length limit.
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    static void gravity(Vector3 value) {
        EngineFrame<"Physics", "set_gravity", 1> frame;
        Orvex::PhysicsMembers::SetGravity(value);
    }
    // Answers only whether something was hit. A call with two arguments still opens a frame for
    // four parameters, since the defaults are filled in at the call and belong to this one
    // function.
    static bool Raycast(Vector3 origin, Vector3 direction, float distance = kInfinity,
                        int32_t layerMask = kDefaultRaycastLayers) {
        EngineFrame<"Physics", "Raycast", 4> frame;
        return Orvex::PhysicsMembers::Internal_RaycastTest(origin, direction, distance, layerMask);
    }
    // The third argument picks the overload: a RaycastHit selects this one, a float the plain test
    // above. The caller owns hitInfo, and the cast writes through its layout.
    static bool Raycast(Vector3 origin, Vector3 direction, RaycastHit& hitInfo, float distance = kInfinity,
                        int32_t layerMask = kDefaultRaycastLayers) {
        EngineFrame<"Physics", "Raycast", 5> frame;
        return Orvex::PhysicsMembers::Internal_Raycast(origin, direction, hitInfo.GetLayout(), distance,
                                                       layerMask);
    }
    // Has four parameters like the plain test, so both open a frame with the same name and count.
    // The ray is taken by value, and its layout reference stays valid until the call returns.
    static bool Raycast(Ray ray, RaycastHit& hitInfo, float distance = kInfinity,
                        int32_t layerMask = kDefaultRaycastLayers) {
        EngineFrame<"Physics", "Raycast", 4> frame;
        return Orvex::PhysicsMembers::RaycastRay(ray.GetLayout(), hitInfo.GetLayout(), distance, layerMask);
    }
    // An array of RaycastHit.
    static Orvex::ManagedArray* RaycastAll(Ray ray, float distance = kInfinity,
                                           int32_t layerMask = kDefaultRaycastLayers) {
        EngineFrame<"Physics", "RaycastAll", 3> frame;
        return Orvex::PhysicsMembers::RaycastAllRay(ray.GetLayout(), distance, layerMask);
    }
    // No Ray is built here, so the direction goes to the query as given, not normalised by Ray's
    // constructor.
    static Orvex::ManagedArray* RaycastAll(Vector3 origin, Vector3 direction, float distance = kInfinity,
                                           int32_t layerMask = kDefaultRaycastLayers) {
        EngineFrame<"Physics", "RaycastAll", 4> frame;
        return Orvex::PhysicsMembers::RaycastAll(origin, direction, distance, layerMask);
    }
};

} // namespace OrvexEngine

// A constructor has no address in C++, so it is declared by signature alone. In the Physics table,
// Pick must spell out every parameter, defaulted ones included, because default arguments are not
// part of a function's type. Changing a signature above means changing its Pick too.
ORVEX_API_MEMBERS(Ray, DeclaredInstance<".ctor", void(Vector3, Vector3) const>(),
                  Getter<"get_origin">(&Ray::origin), Getter<"get_direction">(&Ray::direction),
                  Method<"GetPoint">(&Ray::GetPoint), Method<"ToString">(&Ray::ToString))
ORVEX_API_MEMBERS(RaycastHit, Getter<"get_point">(&RaycastHit::point),
                  Getter<"get_normal">(&RaycastHit::normal), Getter<"get_distance">(&RaycastHit::distance),
                  Getter<"get_collider">(&RaycastHit::collider),
                  Getter<"get_rigidbody">(&RaycastHit::rigidbody))
ORVEX_API_MEMBERS(
    Physics, Setter<"set_gravity">(&Physics::gravity),
    Method<"Raycast">(Pick<bool(Vector3, Vector3, float, int32_t)>(&Physics::Raycast)),
    Method<"Raycast">(Pick<bool(Vector3, Vector3, RaycastHit&, float, int32_t)>(&Physics::Raycast)),
    Method<"Raycast">(Pick<bool(Ray, RaycastHit&, float, int32_t)>(&Physics::Raycast)),
    Method<"RaycastAll">(Pick<Orvex::ManagedArray*(Ray, float, int32_t)>(&Physics::RaycastAll)),
    Method<"RaycastAll">(Pick<Orvex::ManagedArray*(Vector3, Vector3, float, int32_t)>(&Physics::RaycastAll)))
