// OrvexEngine/Api/Collider.h
#pragma once
// OrvexEngine.Collider, BoxCollider and MeshCollider for compiled game code: the shapes a script
// switches, resizes, makes triggers, gives materials and meshes.
#include "OrvexEngine/Api/ApiMembers.h"
#include "OrvexEngine/Api/Mesh.h"
#include "OrvexEngine/Api/PhysicMaterial.h"
#include "OrvexEngine/Api/Rigidbody.h"
#include "OrvexEngine/Interop/ColliderMembers.h"

namespace OrvexEngine {

// The shared base of the two shapes below. It derives from Component and not from Behaviour, which
// is why it declares its own enabled pair.
class Collider : public Component {
public:
    using Layout = Orvex::EngineObjectLayout;
    static constexpr const char* kClassName = "Collider";
    // The handle an invoker passes for a reference argument of this class.
    static Collider FromManagedReference(Orvex::ManagedObject* object) {
        return Collider(static_cast<Layout*>(object));
    }

    using Component::Component;
    // Component is given a ComponentLayout pointer, so the wider engine object pointer is cast
    // here. BoxCollider and MeshCollider inherit this constructor through their using declarations
    // and need no cast of their own.
    explicit Collider(Orvex::EngineObjectLayout* layout)
        : Component(static_cast<Orvex::ComponentLayout*>(layout)) {}

    bool enabled() const {
        EngineFrame<"Collider", "get_enabled", 0> frame;
        return Members().GetEnabled();
    }
    void enabled(bool value) const {
        EngineFrame<"Collider", "set_enabled", 1> frame;
        Members().SetEnabled(value);
    }
    Rigidbody attachedRigidbody() const {
        EngineFrame<"Collider", "get_attachedRigidbody", 0> frame;
        return Rigidbody(Members().GetAttachedRigidbody());
    }
    // There is no getter for this flag here, so a script that needs the value later has to
    // remember what it set.
    void isTrigger(bool value) const {
        EngineFrame<"Collider", "set_isTrigger", 1> frame;
        Members().SetIsTrigger(value);
    }
    PhysicMaterial material() const {
        EngineFrame<"Collider", "get_material", 0> frame;
        return PhysicMaterial(Members().GetMaterial());
    }
    void material(PhysicMaterial value) const {
        EngineFrame<"Collider", "set_material", 1> frame;
        Members().SetMaterial(value.GetLayout());
    }

private:
    // Private, and declared again in each derived class with that shape's own type. The methods
    // above keep using this one even when they are called on a BoxCollider.
    Orvex::ColliderMembers& Members() const { return MembersAs<Orvex::ColliderMembers>(); }
};

class BoxCollider : public Collider {
public:
    using Layout = Orvex::EngineObjectLayout;
    // Hides the base's constant; without it the class would inherit the name "Collider".
    static constexpr const char* kClassName = "BoxCollider";
    // The handle an invoker passes for a reference argument of this class.
    static BoxCollider FromManagedReference(Orvex::ManagedObject* object) {
        return BoxCollider(static_cast<Layout*>(object));
    }

    using Collider::Collider;

    // Returns a copy, so changing its x does not move the box; the changed vector has to go back
    // through the setter.
    Vector3 center() const {
        EngineFrame<"BoxCollider", "get_center", 0> frame;
        return Members().GetCenter();
    }
    void center(Vector3 value) const {
        EngineFrame<"BoxCollider", "set_center", 1> frame;
        Members().SetCenter(value);
    }
    Vector3 size() const {
        EngineFrame<"BoxCollider", "get_size", 0> frame;
        return Members().GetSize();
    }
    // Sets all three parts together. To double only the height of a (1, 2, 3) box, read size(),
    // change y and pass (1, 4, 3).
    void size(Vector3 value) const {
        EngineFrame<"BoxCollider", "set_size", 1> frame;
        Members().SetSize(value);
    }

private:
    Orvex::BoxColliderMembers& Members() const { return MembersAs<Orvex::BoxColliderMembers>(); }
};

// Whether it collides with the hull or the triangles is the collider's own, set where it is made.
class MeshCollider : public Collider {
public:
    using Layout = Orvex::EngineObjectLayout;
    static constexpr const char* kClassName = "MeshCollider";
    // The handle an invoker passes for a reference argument of this class.
    static MeshCollider FromManagedReference(Orvex::ManagedObject* object) {
        // The object must be a mesh collider: the cast is unchecked, and sharedMesh would treat
        // any other object as one.
        return MeshCollider(static_cast<Layout*>(object));
    }

    using Collider::Collider;

    // Passes the layout behind the Mesh handle. The mesh can be set here but not read back.
    void sharedMesh(Mesh value) const {
        EngineFrame<"MeshCollider", "set_sharedMesh", 1> frame;
        Members().SetSharedMesh(value.GetLayout());
    }

private:
    Orvex::MeshColliderMembers& Members() const { return MembersAs<Orvex::MeshColliderMembers>(); }
};

} // namespace OrvexEngine

// enabled and material are overloaded yet passed without Pick, so the overload is chosen by what
// Getter and Setter accept: the form without a parameter for the first, the one with a value for
// the second.
ORVEX_API_MEMBERS(Collider, Getter<"get_enabled">(&Collider::enabled),
                  Setter<"set_enabled">(&Collider::enabled),
                  Getter<"get_attachedRigidbody">(&Collider::attachedRigidbody),
                  Setter<"set_isTrigger">(&Collider::isTrigger), Getter<"get_material">(&Collider::material),
                  Setter<"set_material">(&Collider::material))
ORVEX_API_MEMBERS(BoxCollider, Getter<"get_center">(&BoxCollider::center),
                  Setter<"set_center">(&BoxCollider::center), Getter<"get_size">(&BoxCollider::size),
                  Setter<"set_size">(&BoxCollider::size))
ORVEX_API_MEMBERS(MeshCollider, Setter<"set_sharedMesh">(&MeshCollider::sharedMesh))
