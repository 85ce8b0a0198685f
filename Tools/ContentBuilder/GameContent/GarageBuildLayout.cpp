// Tools/ContentBuilder/GameContent/GarageBuildLayout.cpp
#include "Tools/ContentBuilder/GameContent/GarageBuildLayout.h"
#include "Tools/ContentBuilder/GameContent/GarageScreenPrefab.h"
#include "Tools/ContentBuilder/GameContent/GarageTuningLayout.h"

#include "Assets/garage/GarageUIManager.h"
#include "Assets/kit/ManagedTypeOf.h"
#include "Assets/ui/TweenAlpha.h"
#include "Assets/ui/UIButtonMessage.h"
#include "Assets/ui/UIScripts.h"
#include "Assets/ui/UISprite.h"
#include "Platform/ManagedRuntime/ManagedHeap.h"
#include "Runtime/Animation/Animation.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Managed/ScriptBehaviour.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/Dynamics/BoxCollider.h"
#include "Tools/ContentBuilder/EngineDemo/DemoContent.h"
#include "Tools/ContentBuilder/GameContent/EffectCamera.h"
#include "Tools/ContentBuilder/GameContent/EffectClip.h"
#include "Tools/ContentBuilder/GameContent/LobbyLayout.h"
#include "Tools/ContentBuilder/GameContent/TitleSceneWidgets.h"

#include <string>
#include <tuple>
#include <vector>

namespace Orvex {
// Named apart from its neighbours' helpers, which share its unity source.
namespace garage_build_layout {

using DemoData::kSpriteButton;
using DemoData::kSpriteDialog;
using DemoData::kSpriteWhite;
using DemoData::kTextColor;

constexpr const char* kCard = "UI-GarageCarInfo/UI-CarInfo";
constexpr int32_t kTankDigits = 5;
// The fuel pop-up stands over the lists and the car's data, as the filter page does; its ground
// under its contents' depths.
constexpr int32_t kGasolinePanelDepth = 5;
constexpr int32_t kGasolineGroundDepth = 10;
// The race view's car menu: its column right of the car's card (at -310), its panel over the lists'.
constexpr float kRaceMenuX = -90.0f;
constexpr int32_t kRaceMenuPanelDepth = 4;
constexpr float kButtonWidth = 120.0f;
constexpr float kButtonHeight = 48.0f;
constexpr float kShineSeconds = 1.0f;

ScriptBehaviour* Garage(LobbyLayout& layout) {
    for (ScriptBehaviour* component : layout.Components())
        if (component->GetScriptClassName() == "GarageUIManager")
            return component;
    return nullptr;
}

// A button's plate and caption over a button the description wired.
void DressButton(LobbyLayout& layout, GameObject* button, const char* caption) {
    if (button == nullptr)
        return;
    layout.DecorationSprite(*button, "Sprite_bg", kSpriteButton, {0, 0, int32_t(kButtonWidth), int32_t(kButtonHeight), 72});
    layout.DecorationLabel(*button, "Label_caption", caption, 18, {0, 0, 110, 22, 73, kTextColor});
}

GameObject* PlaceButton(LobbyLayout& layout, const char* path, const char* caption, float x, float y) {
    GameObject* button = layout.Place(path, {x, y, kButtonWidth, kButtonHeight});
    DressButton(layout, button, caption);
    return button;
}

bool PlaceMakeCarButton(LobbyLayout& layout) {
    GameObject* button = layout.Place("UI-GarageCarInfo/UI-HaveCard/Button-MakeCar");
    return button != nullptr &&
           layout.Sprite("UI-GarageCarInfo/UI-HaveCard/Button-MakeCar/Icon", "gage_syn_btn_make", {-40, 0, 24, 24, 14}) &&
           AddGarageButtonMessage(layout, *button, Game::UIButtonTrigger::OnPress, "PressMakeCardChecked") &&
           AddGarageButtonMessage(layout, *button, Game::UIButtonTrigger::OnRelease, "ReleaseMakeCardChecked");
}

// The shine's clip, played as its layer shows: its end ends the shine as the skip would. Its
// camera, on the layer, is over the screens' while the shine runs.
bool PlaceShineClip(LobbyLayout& layout, Game::GarageUIManager& garage) {
    GameObject* shine = layout.Place("Panel-Effect/Shine");
    Animation* clip =
        shine != nullptr ? AddEffectClip(layout.Prefab(), *shine, "GarageShine", kShineSeconds) : nullptr;
    Camera* camera = clip != nullptr ? AddEffectCamera(layout.Prefab(), *shine, "shine") : nullptr;
    if (camera == nullptr)
        return false;
    garage.shineAnimation = DemoData::HandleOf<OrvexEngine::Animation>(*clip);
    garage.effectCarmera = DemoData::HandleOf<OrvexEngine::Camera>(*camera);
    return true;
}

// The shine's skip and the detail card's build button; the white flash is the effect view's.
bool PlaceShineButtons(LobbyLayout& layout) {
    PlaceButton(layout, "Panel-Effect/Shine/Button-Skip", "Skip", 400, -300);
    // The detail card places its build button bare; a finger needs a box of a button's size.
    GameObject* build = layout.Place("Panel-Effect/DetailCard/Button-Build");
    auto* box = build != nullptr ? static_cast<BoxCollider*>(build->QueryComponentDerivedFrom(BoxCollider::kClassID))
                                 : nullptr;
    if (box == nullptr)
        return false;
    box->SetSize(Vector3f(kButtonWidth, kButtonHeight, 0.0f));
    DressButton(layout, build, "Build");
    return true;
}

// The race menu's car card: icon, level, grade, suitability, wings, gasoline and three markers.
bool PlaceRaceCarCard(LobbyLayout& layout) {
    const std::string card = kCard;
    GameObject* holder = layout.Place(kCard, {-620, 0});
    if (holder == nullptr)
        return false;
    layout.DecorationSprite(*holder, "Sprite_bg", kSpriteDialog, {0, 0, 240, 300, 70});
    if (GameObject* unique = layout.Place((card + "/UniqueCarIconEx").c_str(), {80, 60}))
        layout.DecorationSprite(*unique, "Sprite_mark", kSpriteWhite, {0, 0, 30, 30, 72, {1, 0.6f, 0, 1}});
    ScriptBehaviour* icon = layout.Widget((card + "/Texture_Icon").c_str(), {0, 40});
    if (icon != nullptr)
        DemoData::Place(*icon, {0, 40, 200, 120, 71});
    bool placed = icon != nullptr &&
                  layout.Label((card + "/Label-Level").c_str(), "", 20, {-80, 120, 60, 24, 73, kTextColor}) &&
                  layout.Sprite((card + "/CarDecoIcon").c_str(), kSpriteWhite, {80, 120, 30, 30, 72}) &&
                  layout.Sprite((card + "/UniqueIcon").c_str(), kSpriteWhite, {0, 120, 40, 20, 72}) &&
                  layout.Widget((card + "/Gas-Bar").c_str(), {0, -60}) != nullptr &&
                  layout.Sprite((card + "/Grade").c_str(), kSpriteWhite, {-80, 60, 40, 40, 72});
    for (int32_t step = 1; step <= 3; ++step) {
        const std::string marker = card + "/UI-OverLimit/OverLimit" + std::to_string(step);
        ScriptBehaviour* check = nullptr;
        placed = placed && layout.Place(marker.c_str(), {-80.0f + 40.0f * float(step), -110}) != nullptr &&
                 layout.Sprite((marker + "/Background").c_str(), kSpriteWhite, {0, 0, 24, 24, 72}) &&
                 (check = layout.Sprite((marker + "/Checkmark").c_str(), kSpriteWhite, {0, 0, 20, 20, 73})) != nullptr &&
                 layout.Prefab().AddScript(*check->GetGameObject(), Game::kUIAssemblyName, "", "TweenAlpha") != nullptr;
    }
    return placed;
}

bool PlaceRaceCarMenu(LobbyLayout& layout) {
    // Six buttons a step apart on their ground, right of the car's card and over the car list,
    // whose panel its own stands above; the evolve button, at -156, is the car data's second,
    // placed with the first.
    GameObject* menu = layout.Place("Panel-GarageInRace");
    if (menu == nullptr || !RaiseGarageView(layout, menu, kRaceMenuPanelDepth))
        return false;
    layout.DecorationSprite(*menu, "Sprite_bg", kSpriteDialog, {kRaceMenuX, -130, 160, 330, 10});
    PlaceButton(layout, "Panel-GarageInRace/Button-Tuning", "Tuning", kRaceMenuX, 0);
    PlaceButton(layout, "Panel-GarageInRace/Button-OverLimit", "Limit", kRaceMenuX, -52);
    PlaceButton(layout, "Panel-GarageInRace/Button-Break", "Dismantle", kRaceMenuX, -104);
    PlaceButton(layout, "Panel-GarageInRace/Button-Gasoline", "Gasoline", kRaceMenuX, -208);
    PlaceButton(layout, "Panel-GarageInRace/Button-Close", "Close", kRaceMenuX, -260);
    return PlaceRaceCarCard(layout);
}

bool PlaceGasoline(LobbyLayout& layout, Game::GarageUIManager& garage) {
    GameObject* panel = layout.Place("Panel-Gasoline");
    if (panel == nullptr || !layout.PopupGround(*panel, 460, 460, kGasolineGroundDepth, kGasolinePanelDepth) ||
        !DressGarageBar(layout, "Panel-Gasoline/Slider-Gasoline"))
        return false;
    // Its title, and what each number counts: the tank's digits, the refill, its coins, the car's.
    layout.DecorationLabel(*panel, "Label_title", "Gasoline", 24, {0, 195, 400, 28, 11, kTextColor});
    for (const auto& [name, caption, y] : {std::tuple{"Label_tank", "Tank", 150.0f}, {"Label_refill", "Refill", 30.0f},
                                           {"Label_coins", "Coins", 0.0f}, {"Label_car", "Car's gasoline", -30.0f}})
        layout.DecorationLabel(*panel, name, caption, 18, {-130, y, 160, 22, 11, kTextColor});
    PlaceButton(layout, "Panel-Bottom/UI-Default/Button-Gasoline", "Gasoline", -160, 0);
    DressButton(layout, layout.Place("Panel-Gasoline/Button-Charge"), "Charge");
    PlaceButton(layout, "Panel-Gasoline/Button-Close", "Close", 0, -190);
    std::vector<ScriptBehaviour*> digits;
    for (int32_t at = 0; at < kTankDigits; ++at) {
        const std::string digit = "Panel-Gasoline/TankGage" + std::to_string(at);
        const float x = 80.0f - 40.0f * float(at);
        digits.push_back(layout.Sprite(digit.c_str(), kSpriteWhite, {x, 150, 34, 40, 72, {0.2f, 0.2f, 0.2f, 1}}));
        if (layout.Label((digit + "/Label").c_str(), "0", 24, {0, 14, 30, 28, 73, {1, 1, 1, 1}}) == nullptr)
            return false;
    }
    for (ScriptBehaviour* digit : digits)
        if (digit == nullptr)
            return false;
    garage.spriteTangGage = reinterpret_cast<Game::ArrayOf<Game::UISprite*>*>(
        ManagedHeap::NewArray(Game::ManagedClassFor<Game::UISprite*>(), kTankDigits));
    for (int32_t at = 0; at < kTankDigits; ++at)
        garage.spriteTangGage->begin()[at] = &DemoData::LayoutOf<Game::UISprite>(*digits[at]);
    return true;
}

} // namespace garage_build_layout
bool AddGarageButtonMessage(LobbyLayout& layout, GameObject& button, Game::UIButtonTrigger trigger,
                            const char* method) {
    ScriptBehaviour* screen = garage_build_layout::Garage(layout);
    ScriptBehaviour* sender = screen != nullptr ? layout.Prefab().AddScript(button, Game::kUIAssemblyName, "",
                                                                            "UIButtonMessage")
                                                : nullptr;
    if (sender == nullptr || !DemoContent::SetScriptReference(*sender, "target", *screen->GetGameObject()))
        return false;
    auto& message = DemoData::LayoutOf<Game::UIButtonMessage>(*sender);
    message.functionName = OrvexEngine::String(method);
    message.trigger = int32_t(trigger);
    layout.Components().push_back(sender);
    return true;
}

bool PlaceGarageBuild(LobbyLayout& layout) {
    using namespace garage_build_layout;
    ScriptBehaviour* screen = Garage(layout);
    if (screen == nullptr)
        return false;
    auto& garage = DemoData::LayoutOf<Game::GarageUIManager>(*screen);
    return PlaceMakeCarButton(layout) && PlaceShineClip(layout, garage) && PlaceShineButtons(layout) &&
           PlaceRaceCarMenu(layout) && PlaceGasoline(layout, garage);
}

} // namespace Orvex
