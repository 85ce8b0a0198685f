// Tools/ContentBuilder/GameContent/GarageTuningLayout.cpp
#include "Tools/ContentBuilder/GameContent/GarageTuningLayout.h"

#include "Assets/garage/GarageUIManager.h"
#include "Assets/kit/ScriptCalls.h"
#include "Assets/ui/UIScripts.h"
#include "Assets/ui/UISlider.h"
#include "Runtime/Managed/ScriptBehaviour.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Tools/ContentBuilder/EngineDemo/DemoContent.h"
#include "Tools/ContentBuilder/GameContent/GarageBuildLayout.h"
#include "Tools/ContentBuilder/GameContent/LobbyLayout.h"
#include "Tools/ContentBuilder/GameContent/TitleSceneWidgets.h"

#include <string>

namespace Orvex {
// Named apart from its neighbours' helpers, which share its unity source.
namespace garage_tuning_layout {

using DemoData::kSpriteButton;
using DemoData::kSpriteWhite;
using DemoData::kTextColor;

// Root of every path on the car card: the icons, the grade and the over-limit marks are appended
// to it. PlaceGarageTuning spells out its parent, Panel-Tuning/UI-TargetCarInfo, separately, so
// both strings must change together.
constexpr const char* kCarInfo = "Panel-Tuning/UI-TargetCarInfo/UI-CarInfo";
// Track and fill share this size, so a full bar covers its track exactly.
constexpr int32_t kBarWidth = 300;
constexpr int32_t kBarHeight = 16;
constexpr ColorLayout kBarTrack{0.15f, 0.15f, 0.18f, 1};
constexpr ColorLayout kBarFill{0.2f, 0.75f, 0.3f, 1};

// Searches the layout's components for the one that sits on this very object and has the slider's
// class name, first match first. Null means the object carries no slider, which DressBar turns
// into false. The name check also makes it sound for DressBar to view the result through the
// UISlider layout.
ScriptBehaviour* SliderAt(LobbyLayout& layout, GameObject& object) {
    for (ScriptBehaviour* script : layout.Components())
        if (script->GetGameObject() == &object && script->GetScriptClassName() == "UISlider")
            return script;
    return nullptr;
}

// The bar the tuning view's slider fills, over its track.
bool DressBar(LobbyLayout& layout, const char* path) {
    GameObject* object = layout.Builder().Place(path);
    ScriptBehaviour* slider = object != nullptr ? SliderAt(layout, *object) : nullptr;
    if (slider == nullptr)
        return false;
    const DemoData::WidgetLook track{0, 0, kBarWidth, kBarHeight, 12, kBarTrack};
    if (layout.DecorationSprite(*object, "Background", kSpriteWhite, track) == nullptr)
        return false;
    // Same box as the track but one depth higher, 13 over 12, so the fill is drawn on top of it.
    const DemoData::WidgetLook full{0, 0, kBarWidth, kBarHeight, 13, kBarFill};
    ScriptBehaviour* fill = layout.DecorationSprite(*object, "Foreground", kSpriteWhite, full);
    if (fill == nullptr)
        return false;
    // Linked last, once both sprites exist, so a failure above leaves the slider's foreground
    // field untouched.
    DemoData::LayoutOf<Game::UISlider>(*slider).foregroundWidget = &DemoData::LayoutOf<Game::UIWidget>(*fill);
    return true;
}

// The car's three over-limit marks, each fading back to full through its own tween when its step
// is done.
bool PlaceOverLimitMarks(LobbyLayout& layout) {
    bool placed = true;
    // A failure does not end the loop: later steps still get their object and tween, but their
    // sprites are skipped because placed is already false.
    for (int32_t step = 1; step <= 3; ++step) {
        const std::string mark = std::string(kCarInfo) + "/UI-OverLimit/OverLimit" + std::to_string(step);
        // Steps 1, 2 and 3 land at x -30, 0 and 30, a centred row 30 units apart, which leaves 6
        // between the 24-unit backgrounds.
        GameObject* object = layout.Place(mark.c_str(), {-60.0f + 30.0f * float(step), -40});
        ScriptBehaviour* fade = object != nullptr ? layout.Prefab().AddScript(*object, Game::kUIAssemblyName, "",
                                                                              "TweenAlpha")
                                                  : nullptr;
        // Switched off so the tween does not play until something enables it.
        if (fade != nullptr)
            fade->SetEnabled(false);
        placed = placed && fade != nullptr &&
                 layout.Sprite((mark + "/Background").c_str(), kSpriteWhite, {0, 0, 24, 24, 12}) != nullptr &&
                 layout.Sprite((mark + "/Checkmark").c_str(), kSpriteWhite, {0, 0, 20, 20, 13}) != nullptr;
    }
    return placed;
}

// Holding either tab clears the current tab's highlight; letting go lights the other one.
bool WireTabRow(LobbyLayout& layout) {
    using Game::GarageUIManager;
    // Both tabs get the same pair of handlers, so the handlers are not told here which tab was
    // pressed. The method names come from member pointers, so renaming a method in GarageUIManager
    // stops the build here instead of leaving a stale string.
    for (const char* path : {"Panel-Garage/Toggle-Garage0", "Panel-Garage/Toggle-Garage1"}) {
        GameObject* tab = layout.Builder().Place(path);
        if (tab == nullptr ||
            !AddGarageButtonMessage(layout, *tab, Game::UIButtonTrigger::OnPress,
                                    Game::ScriptMethodName<&GarageUIManager::PressGarageTabList>()) ||
            !AddGarageButtonMessage(layout, *tab, Game::UIButtonTrigger::OnRelease,
                                    Game::ScriptMethodName<&GarageUIManager::ReleaseGarageTabList>()))
            return false;
    }
    return true;
}

bool PlaceButton(LobbyLayout& layout, const char* path, const char* caption, const Game::ScreenLook& at) {
    GameObject* button = layout.Place(path, at);
    if (button == nullptr)
        return false;
    // The background takes the button's whole size, cut to whole units, while the caption keeps a
    // fixed 110 by 22 box one depth above it.
    layout.DecorationSprite(*button, "Sprite_bg", kSpriteButton,
                            {0, 0, int32_t(at.width), int32_t(at.height), 12});
    layout.DecorationLabel(*button, "Label_caption", caption, 18, {0, 0, 110, 22, 13, kTextColor});
    return true;
}

} // namespace garage_tuning_layout

bool PlaceGarageTuning(LobbyLayout& layout) {
    using namespace garage_tuning_layout;
    const std::string info = kCarInfo;
    // The chain runs in order and stops at the first null, so the card's parent objects are placed
    // before the children under them.
    const bool card =
        layout.Place("Panel-Tuning/UI-TargetCarInfo", {-200, 200}) != nullptr &&
        layout.Place(kCarInfo, {0, 0}) != nullptr &&
        layout.Sprite((info + "/UniqueIcon").c_str(), kSpriteButton, {-60, 0, 40, 40, 12}) != nullptr &&
        layout.Sprite((info + "/UniqueCarIconEx").c_str(), kSpriteButton, {-20, 0, 40, 40, 12}) != nullptr &&
        layout.Sprite((info + "/Grade").c_str(), kSpriteButton, {40, 0, 60, 40, 12}) != nullptr &&
        PlaceOverLimitMarks(layout);
    // Start and Cards sit 60 units apart in y and are 48 high, leaving a gap of 12.
    return card && WireTabRow(layout) && DressBar(layout, "Panel-Tuning/Slider-CurExp") &&
           PlaceButton(layout, "Panel-Tuning/Button-Start", "Start", {300, -200, 120, 48}) &&
           PlaceButton(layout, "Panel-Tuning/Button-CardList", "Cards", {300, -140, 120, 48}) &&
           PlaceButton(layout, "Panel-Skip/Button-Skip", "Skip", {0, 0, 1024, 768});
}

// Gives other sources the bar helper, so their bars share this one's size, colours and depths.
bool DressGarageBar(LobbyLayout& layout, const char* path) {
    return garage_tuning_layout::DressBar(layout, path);
}

} // namespace Orvex
