// Tools/ContentBuilder/GameContent/GarageBreakLayout.cpp
#include "Tools/ContentBuilder/GameContent/GarageBreakLayout.h"

#include "Assets/garage/GarageUIManager.h"
#include "Assets/kit/ManagedTypeOf.h"
#include "Assets/kit/ScriptCalls.h"
#include "Assets/ui/EventDelegate.h"
#include "Assets/ui/TweenAlpha.h"
#include "Assets/ui/TweenScale.h"
#include "Assets/ui/UILabel.h"
#include "Assets/ui/UIScripts.h"
#include "Assets/ui/UISprite.h"
#include "OrvexEngine/Api/AnimationCurve.h"
#include "Platform/ManagedRuntime/ManagedHeap.h"
#include "Runtime/Managed/ScriptBehaviour.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Tools/ContentBuilder/EngineDemo/DemoContent.h"
#include "Tools/ContentBuilder/GameContent/LobbyLayout.h"
#include "Tools/ContentBuilder/GameContent/TitleSceneWidgets.h"

#include <string>
#include <vector>

namespace Orvex {
// Named apart from its neighbours' helpers, which share its unity source.
namespace garage_break_layout {

using DemoData::kSpriteButton;
using DemoData::kSpriteWhite;
using DemoData::kTextColor;

constexpr float kFlashSeconds = 0.3f;

ScriptBehaviour* GarageScreen(LobbyLayout& layout) {
    for (ScriptBehaviour* component : layout.Components())
        if (component->GetScriptClassName() == "GarageUIManager")
            return component;
    return nullptr;
}

ScriptBehaviour* PlaceSprite(LobbyLayout& layout, const std::string& path, float x, float y, int32_t size) {
    return layout.Sprite(path.c_str(), kSpriteWhite, {x, y, size, size, 62});
}

bool PlaceButton(LobbyLayout& layout, const std::string& path, const char* caption, float x, float y) {
    GameObject* button = layout.Place(path.c_str(), {x, y, 120, 48});
    if (button == nullptr)
        return false;
    layout.DecorationSprite(*button, "Sprite_bg", kSpriteButton, {0, 0, 120, 48, 62});
    layout.DecorationLabel(*button, "Label_caption", caption, 18, {0, 10, 110, 22, 63, kTextColor});
    return true;
}

// A tween that stays off until the controller plays it; when it has played it calls `finished`
// on the controller, when there is one.
template <typename Tween>
Tween* AddTween(LobbyLayout& layout, ScriptBehaviour* widget, const char* className, const char* finished) {
    ScriptBehaviour* screen = GarageScreen(layout);
    ScriptBehaviour* script = widget != nullptr ? layout.Prefab().AddScript(*widget->GetGameObject(),
                                                                            Game::kUIAssemblyName, "", className)
                                                : nullptr;
    if (screen == nullptr || script == nullptr)
        return nullptr;
    auto& tween = DemoData::LayoutOf<Tween>(*script);
    tween.duration = kFlashSeconds;
    // A written tween keeps a curve, which an empty one would hold at its start.
    tween.animationCurve = OrvexEngine::AnimationCurve::Linear(0, 0, 1, 1);
    script->SetEnabled(false);
    if (finished != nullptr)
        Game::EventDelegate::AddStored(
            tween.onFinished,
            OrvexEngine::ScriptBehaviour(reinterpret_cast<ScriptBehaviourLayout*>(screen->GetInstance())), finished);
    return &tween;
}

bool AddAlpha(LobbyLayout& layout, ScriptBehaviour* widget, float from, float to, const char* finished) {
    Game::TweenAlpha* tween = AddTween<Game::TweenAlpha>(layout, widget, "TweenAlpha", finished);
    if (tween != nullptr) {
        tween->from = from;
        tween->to = to;
    }
    return tween != nullptr;
}

template <typename Widget>
Game::ArrayOf<Widget*>* WidgetsOf(const std::vector<ScriptBehaviour*>& widgets) {
    auto* array = reinterpret_cast<Game::ArrayOf<Widget*>*>(
        ManagedHeap::NewArray(Game::ManagedClassFor<Widget*>(), int32_t(widgets.size())));
    for (size_t at = 0; at < widgets.size(); ++at) {
        if (widgets[at] == nullptr)
            return nullptr;
        array->begin()[at] = &DemoData::LayoutOf<Widget>(*widgets[at]);
    }
    return array;
}

// The prefab's component behind the array's widget at the index, which another topic placed.
template <typename Widget>
ScriptBehaviour* ComponentOf(LobbyLayout& layout, Game::ArrayOf<Widget*>* widgets, int32_t index) {
    if (widgets == nullptr || widgets->end() - widgets->begin() <= index)
        return nullptr;
    for (ScriptBehaviour* component : layout.Components())
        if (component->GetInstance() == static_cast<void*>(widgets->begin()[index]))
            return component;
    return nullptr;
}

// The two white layers over the whole view: the first fades in and hands over to the picture, the
// second fades out over it and ends the flash; the unique mark grows in as it fades in.
bool PlaceFlash(LobbyLayout& layout, Game::GarageUIManager& garage) {
    const std::vector<ScriptBehaviour*> layers = {
        layout.Sprite("Panel-Effect/WhiteFlash0", kSpriteWhite, {0, 0, 1024, 768, 90}),
        layout.Sprite("Panel-Effect/WhiteFlash1", kSpriteWhite, {0, 0, 1024, 768, 90})};
    const bool flash =
        AddAlpha(layout, layers[0], 0, 1, Game::ScriptMethodName<&Game::GarageUIManager::ReverseWhiteEffect>()) &&
        AddAlpha(layout, layers[1], 1, 0, Game::ScriptMethodName<&Game::GarageUIManager::EndWhiteEffect>());
    garage.buildEffect = WidgetsOf<Game::UISprite>(layers);
    ScriptBehaviour* markScript = ComponentOf(layout, garage.uniqueIconEffect, 1);
    Game::TweenScale* grow = AddTween<Game::TweenScale>(layout, markScript, "TweenScale", nullptr);
    if (grow != nullptr) {
        grow->from = {0.5f, 0.5f, 1};
        grow->to = {1, 1, 1};
    }
    return flash && garage.buildEffect != nullptr && grow != nullptr && AddAlpha(layout, markScript, 0, 1, nullptr);
}

} // namespace garage_break_layout

bool PlaceGarageBreak(LobbyLayout& layout) {
    using namespace garage_break_layout;
    ScriptBehaviour* screen = GarageScreen(layout);
    if (screen == nullptr)
        return false;
    auto& garage = DemoData::LayoutOf<Game::GarageUIManager>(*screen);
    return PlaceButton(layout, "Panel-Garage/Button-Break", "Break", -440, -75) &&
           PlaceButton(layout, "Panel-Garage/Button-OverLimit", "Limit", -310, -75) &&
           PlaceSprite(layout, "Panel-Effect/EvolveCard/Grade", 0, 80, 60) != nullptr &&
           PlaceSprite(layout, "Panel-Effect/EvolveCard/CardType", 0, 0, 120) != nullptr &&
           PlaceFlash(layout, garage);
}

} // namespace Orvex
