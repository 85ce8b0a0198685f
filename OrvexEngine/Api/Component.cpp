// OrvexEngine/Api/Component.cpp
#include "OrvexEngine/Api/Component.h"

#include "OrvexEngine/Api/Animation.h"
#include "OrvexEngine/Api/AudioSource.h"
#include "OrvexEngine/Api/Camera.h"
#include "OrvexEngine/Api/Collider.h"
#include "OrvexEngine/Api/GUITexture.h"
#include "OrvexEngine/Api/GameObject.h"
#include "OrvexEngine/Api/Light.h"
#include "OrvexEngine/Api/Network.h"
#include "OrvexEngine/Api/Renderer.h"
#include "OrvexEngine/Api/Rigidbody.h"
#include "OrvexEngine/Api/Transform.h"

namespace OrvexEngine {

GameObject Component::gameObject() const {
    return GameObject(Queries().GetGameObject());
}

Transform Component::transform() const {
    return Transform(Members().GetShortcut<Orvex::kTransformShortcut>());
}

Rigidbody Component::rigidbody() const {
    return Rigidbody(Members().GetShortcut<ShortcutRow("rigidbody")>());
}

Camera Component::camera() const {
    return Camera(static_cast<Orvex::CameraLayout*>(Members().GetShortcut<ShortcutRow("camera")>()));
}

Collider Component::collider() const {
    return Collider(Members().GetShortcut<ShortcutRow("collider")>());
}

GUITexture Component::guiTexture() const {
    return GUITexture(Members().GetShortcut<ShortcutRow("guiTexture")>());
}

Light Component::light() const {
    return Light(static_cast<Orvex::ComponentLayout*>(Members().GetShortcut<ShortcutRow("light")>()));
}

Animation Component::animation() const {
    return Animation(static_cast<Orvex::ComponentLayout*>(Members().GetShortcut<ShortcutRow("animation")>()));
}

Renderer Component::renderer() const {
    return Renderer(static_cast<Orvex::ComponentLayout*>(Members().GetShortcut<ShortcutRow("renderer")>()));
}

AudioSource Component::audio() const {
    return AudioSource(static_cast<Orvex::ComponentLayout*>(Members().GetShortcut<ShortcutRow("audio")>()));
}

NetworkView Component::networkView() const {
    return NetworkView(
        static_cast<Orvex::ComponentLayout*>(Members().GetShortcut<ShortcutRow("networkView")>()));
}

// Through the game object, which must exist, as the script call's.
Orvex::ManagedArray* Component::ComponentsInChildren(Orvex::ManagedObject* type, Orvex::ManagedClass* klass,
                                                     bool includeInactive) const {
    auto& members = static_cast<Orvex::GameObjectLayout&>(Require(gameObject().GetLayout()));
    return Orvex::GenericQueries::CastToArrayOf(
        members.GetComponentsInternal(type, true, true, includeInactive, false), klass);
}

} // namespace OrvexEngine
