// OrvexEngine/Api/Collision.h
#pragma once
// OrvexEngine.ContactPoint and Collision for compiled game code: what a collision message carries.
#include "OrvexEngine/Api/ApiMembers.h"
#include "OrvexEngine/Api/GameObject.h"
#include "OrvexEngine/Api/Vector3.h"
#include "OrvexEngine/Interop/CollisionMembers.h"

namespace OrvexEngine {

// One contact as the engine lays it out, so an element of Collision's contacts reads as one.
class ContactPoint : public Orvex::ContactPointLayout {
public:
    static constexpr const char* kClassName = "ContactPoint";

    ContactPoint() = default;
    explicit ContactPoint(const Orvex::ContactPointLayout& layout) : Orvex::ContactPointLayout(layout) {}

    Vector3 point() const { return Members().GetPoint(); }

private:
    Orvex::ContactPointMembers& Members() const {
        return static_cast<Orvex::ContactPointMembers&>(
            const_cast<Orvex::ContactPointLayout&>(static_cast<const Orvex::ContactPointLayout&>(*this)));
    }
};
static_assert(sizeof(ContactPoint) == sizeof(Orvex::ContactPointLayout));

class Collision {
public:
    using Layout = Orvex::CollisionLayout;
    static constexpr const char* kClassName = "Collision";
    // The handle an invoker passes for a reference argument of this class.
    static Collision FromManagedReference(Orvex::ManagedObject* object) {
        return Collision(static_cast<Layout*>(object));
    }

    Collision() = default;
    explicit Collision(Orvex::CollisionLayout* layout) : m_Layout(layout) {}

    Orvex::CollisionLayout* GetLayout() const { return m_Layout; }
    Orvex::ManagedObject* ToManagedObject() const { return m_Layout; }
    // The body's game object, else the collider's.
    GameObject gameObject() const {
        EngineFrame<"Collision", "get_gameObject", 0> frame;
        return GameObject(static_cast<Orvex::GameObjectLayout*>(Members().GetGameObject()));
    }
    Vector3 relativeVelocity() const {
        EngineFrame<"Collision", "get_relativeVelocity", 0> frame;
        return Members().GetRelativeVelocity();
    }
    Orvex::ManagedArray* contacts() const {
        EngineFrame<"Collision", "get_contacts", 0> frame;
        return Members().GetContacts();
    }

private:
    Orvex::CollisionMembers& Members() const {
        Object::RequireReference(m_Layout);
        return static_cast<Orvex::CollisionMembers&>(*m_Layout);
    }

    Orvex::CollisionLayout* m_Layout = nullptr;
};

} // namespace OrvexEngine

ORVEX_API_MEMBERS(ContactPoint, Getter<"get_point">(&ContactPoint::point))
ORVEX_API_MEMBERS(Collision, Getter<"get_gameObject">(&Collision::gameObject),
                  Getter<"get_relativeVelocity">(&Collision::relativeVelocity),
                  Getter<"get_contacts">(&Collision::contacts))
