// Assets/ui/UITools.cpp
#include "Assets/ui/UITools.h"

#include "Assets/ui/UIWidgetBounds.h"
#include "OrvexEngine/Api/Collider.h"
#include "OrvexEngine/Api/Transform.h"

namespace Game {

using OrvexEngine::GameObject;
using OrvexEngine::Transform;

// Helpers that create, detach, find, switch and measure game objects, holding no state of their
// own. Each checks its object first and does nothing, or returns an empty object, when it is null.
// AddChild without a parent still returns the new instance, with its transform and layer
// untouched.
GameObject UITools::AddChild(GameObject parent, GameObject prefab) {
    const GameObject child(
        static_cast<Orvex::GameObjectLayout*>(OrvexEngine::Object::Instantiate(prefab).GetLayout()));
    if (!child || !parent)
        return child;
    const Transform transform = child.transform();
    transform.parent(parent.transform());
    transform.localPosition({0, 0, 0});
    transform.localRotation({0, 0, 0, 1});
    transform.localScale({1, 1, 1});
    child.layer(parent.layer());
    return child;
}

void UITools::Destroy(GameObject object) {
    if (!object)
        return;
    // Destroy takes effect later, so without this a loop over the parent's children would still
    // meet the object.
    object.transform().parent(Transform());
    OrvexEngine::Object::Destroy(object);
}

GameObject UITools::FindChild(const GameObject& parent, const char* path) {
    if (!parent)
        return {};
    const Transform child = parent.transform().Find(path);
    return child ? child.gameObject() : GameObject();
}

void UITools::SetActive(GameObject object, bool active) {
    if (!object)
        return;
    const Transform transform = object.transform();
    // Depth first: each child's whole subtree is switched before the object itself.
    for (int32_t index = 0; index < transform.childCount(); ++index)
        SetActive(transform.GetChild(index).gameObject(), active);
    object.SetActive(active);
}

void UITools::AddWidgetCollider(GameObject object, bool considerInactive) {
    if (!object)
        return;
    const std::optional<UIRect> bounds =
        UIWidgetBounds::Calculate(object.transform(), object, considerInactive);
    if (!bounds)
        return;
    const OrvexEngine::BoxCollider box = AddMissingComponent<OrvexEngine::BoxCollider>(object);
    // Bounds from -20 to 60 in x give a centre of 20; depth stays 0.
    box.center({(bounds->minX + bounds->maxX) * 0.5f, (bounds->minY + bounds->maxY) * 0.5f, 0});
    box.size({bounds->Width(), bounds->Height(), 0});
}

} // namespace Game
