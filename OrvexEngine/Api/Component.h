// OrvexEngine/Api/Component.h
#pragma once
// OrvexEngine.Component for compiled game code: its game object and transform, the component
// queries by generic type argument (an engine façade class or a game layout) and the messages
// forwarded to its game object.
#include "OrvexEngine/Api/ApiMembers.h"
#include "OrvexEngine/Api/Object.h"
#include "OrvexEngine/Interop/ComponentMembers.h"

#include <cstddef>
#include <string_view>

namespace OrvexEngine {

class Animation;
class AudioSource;
class Camera;
class Collider;
class Light;
class NetworkView;
class GUITexture;
class Renderer;
class GameObject;
class Rigidbody;
class Transform;

// The row of the shortcut table (rigidbody, camera, ...) for that property.
consteval size_t ShortcutRow(std::string_view property) {
    for (size_t row = 0; row < Orvex::kComponentShortcutCount; ++row) {
        if (Orvex::kComponentShortcuts[row].property == property)
            return row;
    }
    throw "no such shortcut";
}

// OrvexEngine.SendMessageOptions.
enum class SendMessageOptions : int32_t {
    RequireReceiver = Orvex::kRequireReceiver,
    DontRequireReceiver = Orvex::kDontRequireReceiver,
};
template <>
inline constexpr const char* kManagedName<SendMessageOptions> = "OrvexEngine.SendMessageOptions";

// The List<Component> the list queries fill, as the check names it.
struct ComponentList {};
template <>
inline constexpr const char* kManagedName<ComponentList> =
    "System.Collections.Generic.List`1<OrvexEngine.Component>";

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
    AudioSource audio() const;
    Animation animation() const;
    NetworkView networkView() const;
    // Shortcuts to classes the façade does not have yet, as plain components.
    Light light() const;
    GUITexture guiTexture() const;
    Renderer renderer() const;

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
    // The components of type T added to the end of a List<Component>; a null list raises.
    template <typename T>
    void GetComponents(Orvex::ManagedList* results) const {
        EngineFrame<"Component", "GetComponents", 2> frame;
        Queries().GetComponents(TypeOf<T>(), results);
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
    void tag(String value) const {
        EngineFrame<"Component", "set_tag", 1> frame;
        Members().SetTag(value);
    }
    void SendMessage(String methodName) const {
        EngineFrame<"Component", "SendMessage", 1> frame;
        Members().SendMessage(methodName);
    }
    void SendMessage(String methodName, Orvex::ManagedObject* value, SendMessageOptions options) const {
        EngineFrame<"Component", "SendMessage", 3> frame;
        Members().SendMessageWithOptions(methodName, value, static_cast<int32_t>(options));
    }
    void BroadcastMessage(String methodName, Orvex::ManagedObject* parameter,
                          SendMessageOptions options) const {
        EngineFrame<"Component", "BroadcastMessage", 3> frame;
        Members().BroadcastMessageWithOptions(methodName, parameter, static_cast<int32_t>(options));
    }
    void BroadcastMessage(String methodName, SendMessageOptions options) const {
        EngineFrame<"Component", "BroadcastMessage", 2> frame;
        Members().BroadcastMessage(methodName, static_cast<int32_t>(options));
    }

private:
    Orvex::ManagedArray* ComponentsInChildren(Orvex::ManagedObject* type, Orvex::ManagedClass* klass,
                                              bool includeInactive) const;
    Orvex::ComponentLayout& Queries() const { return MembersAs<Orvex::ComponentLayout>(); }
    Orvex::ComponentMembers& Members() const { return MembersAs<Orvex::ComponentMembers>(); }
};

} // namespace OrvexEngine

ORVEX_API_MEMBERS(
    Component, Getter<"get_gameObject">(&Component::gameObject),
    Getter<"get_transform">(&Component::transform), Getter<"get_rigidbody">(&Component::rigidbody),
    Getter<"get_camera">(&Component::camera), Getter<"get_collider">(&Component::collider),
    DeclaredInstance<"GetComponent", Component(SystemType) const>(),
    DeclaredInstance<"GetComponentInChildren", Component(SystemType) const>(),
    DeclaredInstance<"GetComponents", void(SystemType, ComponentList) const>(),
    Getter<"get_tag">(&Component::tag), Method<"CompareTag">(&Component::CompareTag),
    Method<"SendMessage">(Pick<void(String) const>(&Component::SendMessage)),
    Method<"SendMessage">(
        Pick<void(String, Orvex::ManagedObject*, SendMessageOptions) const>(&Component::SendMessage)),
    Method<"BroadcastMessage">(
        Pick<void(String, Orvex::ManagedObject*, SendMessageOptions) const>(&Component::BroadcastMessage)),
    Method<"BroadcastMessage">(Pick<void(String, SendMessageOptions) const>(&Component::BroadcastMessage)),
    Setter<"set_tag">(&Component::tag), Getter<"get_light">(&Component::light),
    Getter<"get_guiTexture">(&Component::guiTexture), Getter<"get_animation">(&Component::animation),
    Getter<"get_renderer">(&Component::renderer), Getter<"get_audio">(&Component::audio),
    Getter<"get_networkView">(&Component::networkView))
