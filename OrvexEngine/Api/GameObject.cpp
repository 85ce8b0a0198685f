// OrvexEngine/Api/GameObject.cpp
#include "OrvexEngine/Api/GameObject.h"

#include "OrvexEngine/Api/Camera.h"
#include "OrvexEngine/Api/Collider.h"
#include "OrvexEngine/Api/GUITexture.h"
#include "OrvexEngine/Api/Light.h"
#include "OrvexEngine/Api/Renderer.h"
#include "OrvexEngine/Api/Rigidbody.h"
#include "OrvexEngine/Api/Transform.h"

namespace OrvexEngine {
namespace {

// Resolves a game object's component shortcuts and wraps each result in its façade handle. The
// bodies sit here because the header only forward-declares most of the handle classes, and
// returning one by value needs its full definition. GetShortcut takes its row as a template
// argument, so ShortcutRow looks the name up at compile time. Some results need a static_cast to
// the layout the handle takes, and that cast checks nothing at run time.
Component AsComponent(Orvex::EngineObjectLayout* component) {
    return Component(static_cast<Orvex::ComponentLayout*>(component));
}

} // namespace

Transform GameObject::transform() const {
    return Transform(Members().GetShortcut<Orvex::kTransformShortcut>());
}

Rigidbody GameObject::rigidbody() const {
    return Rigidbody(Members().GetShortcut<ShortcutRow("rigidbody")>());
}

Camera GameObject::camera() const {
    return Camera(static_cast<Orvex::CameraLayout*>(Members().GetShortcut<ShortcutRow("camera")>()));
}

Collider GameObject::collider() const {
    return Collider(Members().GetShortcut<ShortcutRow("collider")>());
}

GUITexture GameObject::guiTexture() const {
    return GUITexture(Members().GetShortcut<ShortcutRow("guiTexture")>());
}

Light GameObject::light() const {
    return Light(static_cast<Orvex::ComponentLayout*>(Members().GetShortcut<ShortcutRow("light")>()));
}

Renderer GameObject::renderer() const {
    return Renderer(static_cast<Orvex::ComponentLayout*>(Members().GetShortcut<ShortcutRow("renderer")>()));
}

// Returns a plain Component, so AsComponent does the cast instead of a dedicated handle class.
Component GameObject::particleEmitter() const {
    return AsComponent(Members().GetShortcut<ShortcutRow("particleEmitter")>());
}

} // namespace OrvexEngine
