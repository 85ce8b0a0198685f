// Assets/ui/UITools.h
#pragma once
// What screens do to their objects: add a prefab's instance under a parent, destroy an object so
// that its parent no longer counts it in the same frame, add a component only when it is missing,
// switch an object on or off with all its children, and find a child or its component by path.
#include "OrvexEngine/Api/GameObject.h"

namespace Game {

class UITools {
public:
    // The instance sits at the parent's origin, unturned and unscaled, on the parent's layer.
    static OrvexEngine::GameObject AddChild(OrvexEngine::GameObject parent, OrvexEngine::GameObject prefab);
    // Detached from its parent at once; gone at the end of the frame.
    static void Destroy(OrvexEngine::GameObject object);
    template <typename T>
    static auto AddMissingComponent(OrvexEngine::GameObject object) {
        auto found = object.GetComponent<T>();
        return found ? found : object.AddComponent<T>();
    }
    static void SetActive(OrvexEngine::GameObject object, bool active);
    // The child at the path below the object ("Status/Label-Status"); none for a missing one.
    static OrvexEngine::GameObject FindChild(const OrvexEngine::GameObject& parent, const char* path);
    template <typename T>
    static T* FindChildComponent(const OrvexEngine::GameObject& parent, const char* path) {
        const OrvexEngine::GameObject child = FindChild(parent, path);
        return child ? child.GetComponent<T>() : nullptr;
    }
    // A box collider (added when missing) over the widgets of the object and its children, in the
    // object's space; nothing is added when it has no widgets.
    static void AddWidgetCollider(OrvexEngine::GameObject object, bool considerInactive = false);
};

} // namespace Game
