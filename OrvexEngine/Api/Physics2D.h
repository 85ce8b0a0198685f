// OrvexEngine/Api/Physics2D.h
#pragma once
// OrvexEngine.Physics2D for compiled game code: 2D ray casts and a 3D ray cast against the 2D
// colliders, with the RaycastHit2D records they fill and the Collider2D and Rigidbody2D they name.
#include "OrvexEngine/Api/ApiMembers.h"
#include "OrvexEngine/Api/Behaviour.h"
#include "OrvexEngine/Api/Physics.h"
#include "OrvexEngine/Api/Transform.h"
#include "OrvexEngine/Api/Vector2.h"
#include "OrvexEngine/Interop/Collision2DLayouts.h"
#include "OrvexEngine/Interop/Physics2DMembers.h"

#include <limits>

namespace OrvexEngine {

class Rigidbody2D : public Component {
public:
    using Layout = Orvex::EngineObjectLayout;
    static constexpr const char* kClassName = "Rigidbody2D";
    // The handle an invoker passes for a reference argument of this class.
    static Rigidbody2D FromManagedReference(Orvex::ManagedObject* object) {
        return Rigidbody2D(static_cast<Layout*>(object));
    }

    using Component::Component;
    explicit Rigidbody2D(Orvex::EngineObjectLayout* layout)
        : Component(static_cast<Orvex::ComponentLayout*>(layout)) {}
};

class Collider2D : public Behaviour {
public:
    using Layout = Orvex::EngineObjectLayout;
    static constexpr const char* kClassName = "Collider2D";
    // The handle an invoker passes for a reference argument of this class.
    static Collider2D FromManagedReference(Orvex::ManagedObject* object) {
        return Collider2D(static_cast<Layout*>(object));
    }

    using Behaviour::Behaviour;
    explicit Collider2D(Orvex::EngineObjectLayout* layout)
        : Behaviour(static_cast<Orvex::ComponentLayout*>(layout)) {}

    // Null for a collider without a body.
    Rigidbody2D attachedRigidbody() const {
        EngineFrame<"Collider2D", "get_attachedRigidbody", 0> frame;
        return Rigidbody2D(MembersAs<Orvex::Collider2DMembers>().GetAttachedRigidbody());
    }
};

// OrvexEngine.Collision2D: what a 2D collision message hands its receiver; the engine fills its
// fields and scripts of this game read none of them.
class Collision2D {
public:
    using Layout = Orvex::Collision2DLayout;
    static constexpr const char* kClassName = "Collision2D";
    // The handle an invoker passes for a reference argument of this class.
    static Collision2D FromManagedReference(Orvex::ManagedObject* object) {
        return Collision2D(static_cast<Layout*>(object));
    }

    Collision2D() = default;
    explicit Collision2D(Layout* layout) : m_Layout(layout) {}

    Layout* GetLayout() const { return m_Layout; }
    Orvex::ManagedObject* ToManagedObject() const { return m_Layout; }

private:
    Layout* m_Layout = nullptr;
};

// OrvexEngine.RaycastHit2D: filled in by a 2D ray cast, laid out as the engine writes it.
class RaycastHit2D {
public:
    static constexpr const char* kClassName = "RaycastHit2D";

    RaycastHit2D() = default;
    explicit RaycastHit2D(const Orvex::RaycastHit2DLayout& value) {
        static_cast<Orvex::RaycastHit2DLayout&>(m_Value) = value;
    }

    const Orvex::RaycastHit2DLayout& GetLayout() const { return m_Value; }
    Vector2 point() const {
        EngineFrame<"RaycastHit2D", "get_point", 0> frame;
        return Vector2(m_Value.GetPoint());
    }
    Vector2 normal() const {
        EngineFrame<"RaycastHit2D", "get_normal", 0> frame;
        return Vector2(m_Value.GetNormal());
    }
    float fraction() const {
        EngineFrame<"RaycastHit2D", "get_fraction", 0> frame;
        return m_Value.GetFraction();
    }
    // Null when nothing was hit.
    Collider2D collider() const {
        EngineFrame<"RaycastHit2D", "get_collider", 0> frame;
        return Collider2D(m_Value.GetCollider());
    }
    // Null without a live collider or without its body.
    Rigidbody2D rigidbody() const {
        EngineFrame<"RaycastHit2D", "get_rigidbody", 0> frame;
        return Rigidbody2D(m_Value.GetRigidbody());
    }
    // The body's transform, else the collider's; null without either.
    Transform transform() const {
        EngineFrame<"RaycastHit2D", "get_transform", 0> frame;
        return Transform(m_Value.GetTransform());
    }

private:
    mutable Orvex::RaycastHit2DMembers m_Value{};
};
static_assert(sizeof(RaycastHit2D) == sizeof(Orvex::RaycastHit2DLayout));

class Physics2D {
public:
    static constexpr const char* kClassName = "Physics2D";
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();
    static constexpr int32_t kDefaultRaycastLayers = Orvex::Physics2DQueries::kDefaultRaycastLayers;

    // The nearest hit; its collider is null when nothing was hit.
    static RaycastHit2D Raycast(Vector2 origin, Vector2 direction, float distance = kInfinity,
                                int32_t layerMask = kDefaultRaycastLayers) {
        EngineFrame<"Physics2D", "Raycast", 4> frame;
        return RaycastHit2D(Orvex::Physics2DQueries::RaycastAnyDepth(origin, direction, distance, layerMask));
    }
    static RaycastHit2D Raycast(Vector2 origin, Vector2 direction, float distance, int32_t layerMask, float minDepth,
                                float maxDepth) {
        EngineFrame<"Physics2D", "Raycast", 6> frame;
        return RaycastHit2D(
            Orvex::Physics2DQueries::Raycast(origin, direction, distance, layerMask, minDepth, maxDepth));
    }
    // An array of RaycastHit2D, nearest first.
    static Orvex::ManagedArray* RaycastAll(Vector2 origin, Vector2 direction, float distance = kInfinity,
                                           int32_t layerMask = kDefaultRaycastLayers) {
        EngineFrame<"Physics2D", "RaycastAll", 4> frame;
        return Orvex::Physics2DQueries::RaycastAll(origin, direction, distance, layerMask);
    }

    // Writes the hits into an array of RaycastHit2D from its start; answers how many, at most its length.
    static int32_t GetRayIntersectionNonAlloc(Ray ray, Orvex::ManagedArray* results, float distance,
                                              int32_t layerMask) {
        EngineFrame<"Physics2D", "GetRayIntersectionNonAlloc", 4> frame;
        return Orvex::Physics2DQueries::GetRayIntersectionNonAlloc(ray.GetLayout(), results, distance,
                                                                   layerMask);
    }
};

} // namespace OrvexEngine

ORVEX_API_MEMBERS(Collider2D, Getter<"get_attachedRigidbody">(&Collider2D::attachedRigidbody))
ORVEX_API_MEMBERS(RaycastHit2D, Getter<"get_point">(&RaycastHit2D::point), Getter<"get_normal">(&RaycastHit2D::normal),
                  Getter<"get_fraction">(&RaycastHit2D::fraction), Getter<"get_collider">(&RaycastHit2D::collider),
                  Getter<"get_rigidbody">(&RaycastHit2D::rigidbody),
                  Getter<"get_transform">(&RaycastHit2D::transform))
ORVEX_API_MEMBERS(Physics2D, Method<"GetRayIntersectionNonAlloc">(&Physics2D::GetRayIntersectionNonAlloc),
                  Method<"Raycast">(Pick<RaycastHit2D(Vector2, Vector2, float, int32_t)>(&Physics2D::Raycast)),
                  Method<"Raycast">(Pick<RaycastHit2D(Vector2, Vector2, float, int32_t, float, float)>(&Physics2D::Raycast)),
                  Method<"RaycastAll">(&Physics2D::RaycastAll))
