// Assets/crew/CrewWidgets.h
#pragma once
// The crew screens' small steps on the widgets they find by path: a widget the prefab lacks
// changes nothing, so that the rest of a card or a slot is still filled.
#include "Assets/kit/ManagedTypeOf.h"
#include "Assets/ui/UILabel.h"
#include "Assets/ui/UISprite.h"
#include "Assets/ui/UITools.h"
#include "OrvexEngine/Api/GameObject.h"
#include "OrvexEngine/Api/ScriptBehaviour.h"

#include <string>

namespace Game {

struct UIAtlas;
struct UITexture;

namespace CrewWidgets {

// The crew screens' atlas texture, and the crew record's level property.
inline constexpr const char* kCrewAtlasTexture = "CrewSystemAtlas";
inline constexpr int16_t kCrewLevelKey = 685;

inline OrvexEngine::GameObject ObjectOf(Orvex::ScriptBehaviourLayout* component) {
    return component != nullptr ? OrvexEngine::ScriptBehaviour(component).gameObject() : OrvexEngine::GameObject();
}

inline OrvexEngine::GameObject Child(const OrvexEngine::GameObject& parent, const char* path) {
    return parent ? UITools::FindChild(parent, path) : OrvexEngine::GameObject();
}

template <typename T>
T* ChildWidget(const OrvexEngine::GameObject& parent, const char* path) {
    return parent ? UITools::FindChildComponent<T>(parent, path) : nullptr;
}

inline void Show(const OrvexEngine::GameObject& object, bool on) {
    if (object)
        object.SetActive(on);
}
inline void Show(Orvex::ScriptBehaviourLayout* component, bool on) {
    Show(ObjectOf(component), on);
}

template <typename T>
T At(ArrayOf<T>* array, int32_t index) {
    if (array == nullptr || index < 0 || index >= array->end() - array->begin())
        return T();
    return array->begin()[index];
}

void SetText(UILabel* label, const std::string& text);
// Text another person wrote, shown as typed: its brackets are never read as colour tags.
void SetPlayerText(UILabel* label, const std::string& text);
void SetSprite(UISprite* sprite, const std::string& name);
std::string SpriteOf(const UISprite* sprite);
std::string TextOf(const UILabel* label);
// An attribute's gain or loss in tenths: its size in the label, green or red, and the arrow up or
// down; no change shows neither.
void ShowAttribChange(UILabel* change, UISprite* arrow, int64_t diffTenths);

// The loader's swap from the screen, whose atlas is named, to the screen asset of the bundle; the
// screen goes once the next one is ready.
Orvex::ManagedCoroutine SwapScreen(OrvexEngine::GameObject screen, UIAtlas* atlas, Orvex::ManagedString* bundleName,
                                   Orvex::ManagedString* assetName);
// The same, started on the screen's behaviour.
void StartSwap(OrvexEngine::ScriptBehaviour screen, Orvex::ManagedCoroutine swap);

// The texture of the bundle loaded into the widget through a material of the kit's shader, if the
// widget still exists when it comes; shown then when asked.
Orvex::ManagedCoroutine LoadWidgetTexture(OrvexEngine::ScriptBehaviour owner, UITexture* widget, const char* bundle,
                                          std::string name, bool showWhenLoaded);
// The crew portrait of the number loaded from "CrewIcon" into the texture through a material of
// the kit's shader, if the texture still exists when it comes.
Orvex::ManagedCoroutine LoadPortrait(OrvexEngine::ScriptBehaviour owner, UITexture* portrait, int32_t crewNo);

} // namespace CrewWidgets
} // namespace Game
