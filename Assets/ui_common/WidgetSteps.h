// Assets/ui_common/WidgetSteps.h
#pragma once
// The screens' small steps on their widgets and objects: a missing widget, object or array element
// changes nothing, so that a part a screen lacks stays out of the way of the rest. An area's own
// widget steps take these in beside the steps only it needs.
#include "Assets/kit/ManagedTypeOf.h"
#include "Assets/ui/UILabel.h"
#include "Assets/ui/UISprite.h"
#include "OrvexEngine/Api/GameObject.h"
#include "OrvexEngine/Api/ScriptBehaviour.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"

#include <cstdint>
#include <string>

namespace Game::WidgetSteps {

// The object a widget or component stands on; none for none.
inline OrvexEngine::GameObject ObjectOf(Orvex::ScriptBehaviourLayout* component) {
    return component != nullptr ? OrvexEngine::ScriptBehaviour(component).gameObject() : OrvexEngine::GameObject();
}

// Shown and hidden are the kit's recursive activation of the object with its children.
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

// The array's element at the index; the default element for a missing array or index.
template <typename T>
T At(ArrayOf<T>* array, int32_t index) {
    if (array == nullptr || index < 0 || index >= array->end() - array->begin())
        return T();
    return array->begin()[index];
}

inline void SetLabel(UILabel* label, const std::string& text) {
    if (label != nullptr)
        label->text = Orvex::ManagedStringFromUTF8(text.c_str());
}

inline void SetSprite(UISprite* sprite, const std::string& name) {
    if (sprite != nullptr)
        sprite->spriteName = Orvex::ManagedStringFromUTF8(name.c_str());
}

} // namespace Game::WidgetSteps
