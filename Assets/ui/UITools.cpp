// Assets/ui/UITools.cpp
#include "Assets/ui/UITools.h"

#include "OrvexEngine/Api/Transform.h"

namespace Game {

using OrvexEngine::GameObject;
using OrvexEngine::Transform;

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
    object.transform().parent(Transform());
    OrvexEngine::Object::Destroy(object);
}

void UITools::SetActive(GameObject object, bool active) {
    if (!object)
        return;
    const Transform transform = object.transform();
    for (int32_t index = 0; index < transform.childCount(); ++index)
        SetActive(transform.GetChild(index).gameObject(), active);
    object.SetActive(active);
}

} // namespace Game
