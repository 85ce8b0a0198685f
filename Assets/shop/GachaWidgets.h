// Assets/shop/GachaWidgets.h
#pragma once
// The gacha screen's small steps on its widgets and objects: a missing widget, object or array
// element changes nothing, so that a part the screen lacks stays out of the way of the rest.
#include "Assets/kit/ManagedTypeOf.h"
#include "Assets/ui/UILabel.h"
#include "Assets/ui/UISprite.h"
#include "Assets/ui/UITools.h"
#include "OrvexEngine/Api/GameObject.h"
#include "OrvexEngine/Api/ScriptBehaviour.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"

#include <string>

namespace Game::GachaWidgets {

inline OrvexEngine::GameObject ObjectOf(Orvex::ScriptBehaviourLayout* component) {
    return component != nullptr ? OrvexEngine::ScriptBehaviour(component).gameObject()
                                : OrvexEngine::GameObject();
}

inline void Show(const OrvexEngine::GameObject& object, bool on) {
    if (object)
        object.SetActive(on);
}
inline void Show(Orvex::ScriptBehaviourLayout* component, bool on) {
    Show(ObjectOf(component), on);
}

inline bool IsShown(const OrvexEngine::GameObject& object) {
    return object && object.activeSelf();
}
inline bool IsShown(Orvex::ScriptBehaviourLayout* component) {
    return IsShown(ObjectOf(component));
}

template <typename T>
int32_t Count(ArrayOf<T>* array) {
    return array != nullptr ? static_cast<int32_t>(array->end() - array->begin()) : 0;
}

// The element at the index; the default element for a missing array or index.
template <typename T>
T At(ArrayOf<T>* array, int32_t index) {
    return index >= 0 && index < Count(array) ? array->begin()[index] : T();
}

inline void SetLabel(UILabel* label, const std::string& text) {
    if (label != nullptr)
        label->text = Orvex::ManagedStringFromUTF8(text.c_str());
}

inline void SetSprite(UISprite* sprite, const std::string& name) {
    if (sprite != nullptr)
        sprite->spriteName = Orvex::ManagedStringFromUTF8(name.c_str());
}

inline void SetColour(UIWidget* widget, float grey) {
    if (widget != nullptr)
        widget->color = {grey, grey, grey, 1.0f};
}

template <typename Component>
Component* ChildOf(const OrvexEngine::GameObject& parent, const char* path) {
    return parent ? UITools::FindChildComponent<Component>(parent, path) : nullptr;
}

inline OrvexEngine::GameObject Child(const OrvexEngine::GameObject& parent, const char* path) {
    return parent ? UITools::FindChild(parent, path) : OrvexEngine::GameObject();
}

} // namespace Game::GachaWidgets
