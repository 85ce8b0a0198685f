// OrvexEngine/Api/Component.h
#pragma once
// OrvexEngine.Component for compiled game code: its game object and transform, the component
// queries by generic type argument (an engine façade class or a game layout) and the messages
// forwarded to its game object.
#include "OrvexEngine/Api/ApiMembers.h"
#include "OrvexEngine/Api/Object.h"
#include "OrvexEngine/Interop/ComponentMembers.h"

namespace OrvexEngine {

class Camera;
class Collider;
class GameObject;
class Rigidbody;
class Transform;

class Component : public Object {
public:
    using Layout = Orvex::ComponentLayout;
    static constexpr const char* kClassName = "Component";
    // The handle an invoker passes for a reference argument of this class.
    static Component FromManagedReference(Orvex::ManagedObject* object) {
        return Component(static_cast<Layout*>(object));
    }

    using Object::Object;
    explicit Component(Orvex::ComponentLayout* layout) : Object(layout) {}

    GameObject gameObject() const;
    Transform transform() const;
    // The shortcuts to the game object's components of classes the façade has; null without one.
    Rigidbody rigidbody() const;
    Camera camera() const;
    Collider collider() const;

    template <typename T>
    auto GetComponent() const {
        EngineFrame<"Component", "GetComponent", 1> frame;
        return As<T>(Queries().GetComponent(TypeOf<T>()));
    }
    template <typename T>
    auto GetComponentInChildren() const {
        EngineFrame<"Component", "GetComponentInChildren", 1> frame;
        return As<T>(Orvex::GenericQueries::CastTo(Queries().GetComponentInChildren(TypeOf<T>()),
                                                   ManagedClassOf<T>()));
    }
    // An array of T.
    template <typename T>
    Orvex::ManagedArray* GetComponentsInChildren(bool includeInactive = false) const {
        return ComponentsInChildren(TypeOf<T>(), ManagedClassOf<T>(), includeInactive);
    }

    Orvex::ManagedString* tag() const {
        EngineFrame<"Component", "get_tag", 0> frame;
        return Members().GetTag();
    }
    bool CompareTag(String tag) const {
        EngineFrame<"Component", "CompareTag", 1> frame;
        return Members().CompareTag(tag);
    }
    void SendMessage(String methodName) const {
        EngineFrame<"Component", "SendMessage", 1> frame;
        Members().SendMessage(methodName);
    }

private:
    Orvex::ManagedArray* ComponentsInChildren(Orvex::ManagedObject* type, Orvex::ManagedClass* klass,
                                              bool includeInactive) const;
    Orvex::ComponentLayout& Queries() const { return MembersAs<Orvex::ComponentLayout>(); }
    Orvex::ComponentMembers& Members() const { return MembersAs<Orvex::ComponentMembers>(); }
};

} // namespace OrvexEngine

ORVEX_API_MEMBERS(Component, Getter<"get_gameObject">(&Component::gameObject),
                  Getter<"get_transform">(&Component::transform),
                  DeclaredInstance<"GetComponent", Component(SystemType) const>(),
                  DeclaredInstance<"GetComponentInChildren", Component(SystemType) const>(),
                  Getter<"get_tag">(&Component::tag), Method<"CompareTag">(&Component::CompareTag),
                  Method<"SendMessage">(&Component::SendMessage))
