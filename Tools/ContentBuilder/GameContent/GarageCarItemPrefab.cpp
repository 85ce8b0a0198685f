// Tools/ContentBuilder/GameContent/GarageCarItemPrefab.cpp
#include "Tools/ContentBuilder/GameContent/GarageCarItemPrefab.h"

#include "Assets/garage/CarListItemScreen.h"
#include "Assets/garage/GarageScreenScripts.h"
#include "Assets/ui/EventDelegate.h"
#include "Assets/ui/TweenAlpha.h"
#include "Assets/ui/UIButton.h"
#include "Assets/ui/UIScripts.h"
#include "Tools/ContentBuilder/EngineDemo/DemoContent.h"
#include "Tools/ContentBuilder/GameContent/LobbyLayout.h"
#include "Tools/ContentBuilder/GameContent/MenuScreenContent.h"

#include <string>

namespace Orvex {
namespace {

using DemoData::kSpriteButton;
using DemoData::kSpriteWhite;
using DemoData::kTextColor;
using DemoData::LayoutOf;

// Four slots side by side leave the car data panel room beside the list.
constexpr int32_t kSlotWidth = 148;
// SlotLook steps by 158 and 114, this size plus a gap of 10 each way, so a change of slot size
// needs new steps there too.
constexpr int32_t kSlotHeight = 104;
constexpr int32_t kSlotColumns = 4;
constexpr ColorLayout kMarkFrame{0.3f, 0.3f, 0.35f, 1};
constexpr ColorLayout kGasFill{0.2f, 0.75f, 0.3f, 1};
constexpr ColorLayout kGasTrack{0.15f, 0.15f, 0.18f, 1};
constexpr ColorLayout kSelected{1, 0.85f, 0.2f, 1};
constexpr float kMarkTweenSeconds = 0.5f;

// A slot's place in its group: two rows of four below the group's origin, which the list's grid
// puts at the top of its clipped view, centred on the window; the rows stand left of that centre
// so that the car data panel has the right of the window.
Game::ScreenLook SlotLook(int32_t index) {
    const int32_t column = index % kSlotColumns;
    const int32_t row = index / kSlotColumns;
    // Index 5 is column 1, row 1, and so stands at (-262, -174).
    return {-420.0f + 158.0f * column, -60.0f - 114.0f * row, float(kSlotWidth), float(kSlotHeight)};
}

// A filled mark fades in as its step is shown taken.
bool AddMarkTween(LobbyLayout& layout, ScriptBehaviour& checkmark) {
    ScriptBehaviour* script = layout.Prefab().AddScript(*checkmark.GetGameObject(), Game::kUIAssemblyName, "", "TweenAlpha");
    if (script == nullptr)
        return false;
    auto& tween = LayoutOf<Game::TweenAlpha>(*script);
    tween.from = 1;
    tween.to = 0.4f;
    tween.duration = kMarkTweenSeconds;
    // Left disabled so that the fade does not run as soon as the slot is shown; it waits until
    // something enables it.
    script->SetEnabled(false);
    return true;
}

bool PlaceMarks(LobbyLayout& layout) {
    // The group's -22 offsets the marks' own 0, 22 and 44, so they stand at -22, 0 and 22, centred
    // on the card.
    bool placed = layout.Place("UI-CarInfo/UI-OverLimit", {-22, 36}) != nullptr;
    for (int32_t mark = 1; mark <= 3; ++mark) {
        const std::string path = "UI-CarInfo/UI-OverLimit/OverLimit" + std::to_string(mark);
        // The call stands before "&& placed" so that a failure earlier on does not skip it: the
        // remaining parts are still placed, and the failure still reaches the result. The other
        // placing functions here use the same order.
        placed = layout.Place(path.c_str(), {-22.0f + 22.0f * mark, 0}) != nullptr && placed;
        placed = layout.Sprite((path + "/Background").c_str(), kSpriteWhite, {0, 0, 18, 12, 4, kMarkFrame}) != nullptr &&
                 placed;
        // One depth above its background and 2 smaller each way, which leaves a rim of 1 of the
        // frame's colour around a filled mark.
        ScriptBehaviour* check = layout.Sprite((path + "/Checkmark").c_str(), "", {0, 0, 16, 10, 5});
        placed = check != nullptr && AddMarkTween(layout, *check) && placed;
    }
    return placed;
}

bool PlaceGasBar(LobbyLayout& layout) {
    ScriptBehaviour* bar = layout.Widget("UI-CarInfo/Gas-Bar", {0, -42});
    if (bar == nullptr)
        return false;
    GameObject& object = *bar->GetGameObject();
    ScriptBehaviour* track = layout.DecorationSprite(object, "Background", kSpriteWhite, {0, 0, 120, 8, 4, kGasTrack});
    ScriptBehaviour* fill = layout.DecorationSprite(object, "Foreground", kSpriteWhite, {0, 0, 120, 8, 5, kGasFill});
    if (track == nullptr || fill == nullptr)
        return false;
    // The slider drives the fill through this pointer, so the fill has to exist first. It starts
    // at the track's full size, one depth above it.
    LayoutOf<Game::UISlider>(*bar).foregroundWidget = &LayoutOf<Game::UIWidget>(*fill);
    return true;
}

bool PlaceCarInfo(LobbyLayout& layout) {
    bool placed = layout.Place("UI-CarInfo") != nullptr;
    // At 138 by 94 it leaves 5 of the selection frame showing on each side. Its depth of 1 keeps
    // it over that frame, at 0, and under the buy ground, icon, marks and texts.
    placed = layout.Sprite("UI-CarInfo/CarDecoIcon", "grge_sell_deco", {0, 0, kSlotWidth - 10, kSlotHeight - 10, 1}) &&
             placed;
    placed = layout.Sprite("UI-CarInfo/Crown", kSpriteButton, {-60, 36, 22, 16, 6, kSelected}) && placed;
    placed = PlaceMarks(layout) && placed;
    placed = layout.Sprite("UI-CarInfo/UniqueCarIcon", "grge_sell_count_wing_nm", {60, 36, 22, 16, 6}) && placed;
    if (GameObject* ex = layout.Place("UI-CarInfo/UniqueCarIconEx", {60, 20}))
        layout.DecorationSprite(*ex, "Sprite", kSpriteButton, {0, 0, 12, 12, 7});
    placed = layout.Label("UI-CarInfo/Label-Match", "MATCH", 12, {0, 24, 70, 14, 8, kTextColor}) && placed;
    placed = PlaceGasBar(layout) && placed;
    // Its text starts at its box's left edge, which stands on the card.
    placed = layout.Label("UI-CarInfo/Label-Level", "", 14, {-40, -26, 44, 16, 8, kTextColor}) && placed;
    return layout.Sprite("UI-CarInfo/Grade", "popup_c0", {56, -26, 24, 16, 6}) && placed;
}

ScriptBehaviour* PlaceToggle(LobbyLayout& layout) {
    ScriptBehaviour* toggle = layout.Widget("Toggle", {0, 0});
    if (toggle == nullptr)
        return nullptr;
    ScriptBehaviour* frame = layout.DecorationSprite(*toggle->GetGameObject(), "Sprite-Selected", kSpriteWhite,
                                                     {0, 0, kSlotWidth, kSlotHeight, 0, kSelected});
    if (frame == nullptr)
        return nullptr;
    // Ties the frame to the toggle's state; without it a selected slot would look like the others.
    LayoutOf<Game::UIToggle>(*toggle).activeSprite = &LayoutOf<Game::UIWidget>(*frame);
    return toggle;
}

// The slot's tap also switches its toggle, whose frame marks the selected car; the toggle's group
// switches the others off.
bool ForwardTapToToggle(GameObject& slot, ScriptBehaviour& toggle, const std::vector<ScriptBehaviour*>& components) {
    // The list is shared by all the slots and still holds the scripts of those built before, so
    // the owner is compared as well as the class. Without that check a later slot could wire an
    // earlier slot's button.
    for (ScriptBehaviour* script : components)
        if (script->GetGameObject() == &slot && script->GetScriptClassName() == "UIButton") {
            // Added to the button's click list, so calls already stored there stay. The target is
            // found by method name, so renaming the toggle's OnClick would break the tap without a
            // compile error.
            Game::EventDelegate::AddStored(
                LayoutOf<Game::UIButton>(*script).onClick,
                OrvexEngine::ScriptBehaviour(reinterpret_cast<ScriptBehaviourLayout*>(toggle.GetInstance())), "OnClick");
            return true;
        }
    return false;
}

// Creates the slot and its trigger, lays the parts out through a builder bound to that trigger,
// then finishes the builder and wires the tap. The trigger comes first because the builder takes
// its managed instance.
bool PlaceSlot(DemoContent& prefab, GameObject& group, int32_t index, const DemoData::TitleArt& art,
               std::vector<ScriptBehaviour*>& components) {
    GameObject* slot = prefab.AddGameObject(("CarItem" + std::to_string(index)).c_str(), &group);
    ScriptBehaviour* trigger = prefab.AddScript(*slot, Game::kGarageScreensAssemblyName, "", "CardListItemTrigger");
    if (trigger == nullptr)
        return false;
    components.push_back(trigger);
    MenuScreenContent content(prefab, components);
    Game::ScreenBuilder builder(content, *slot, Game::kCarListItemScreen,
                                *reinterpret_cast<ScriptBehaviourLayout*>(trigger->GetInstance()));
    LobbyLayout layout(prefab, builder, content, art, components);
    ScriptBehaviour* toggle = nullptr;
    // The toggle is placed only once the slot itself is, and stays null if either fails. Then
    // placed is false too, which is what the last line relies on.
    bool placed = layout.Place("", SlotLook(index)) != nullptr && (toggle = PlaceToggle(layout)) != nullptr;
    if (GameObject* buy = layout.Place("Btn-Buy")) {
        layout.DecorationSprite(*buy, "Sprite", kSpriteButton, {0, 0, kSlotWidth - 20, kSlotHeight - 20, 2});
        if (ScriptBehaviour* plus = layout.DecorationLabel(*buy, "Label", "+", 32, {0, 0, 40, 34, 3, kTextColor}))
            DemoData::CentreText(*plus);
    }
    // Widget gives only a position, so this second call sets the box and depth: 3 is over the buy
    // ground at 2 and under the limit marks at 4 and 5.
    if (ScriptBehaviour* icon = layout.Widget("Texture_Icon", {0, 10}))
        DemoData::Place(*icon, {0, 6, 110, 60, 3});
    else
        placed = false;
    placed = PlaceCarInfo(layout) && placed;
    // Each slot is on in its own right, so switching the group on shows all eight without touching
    // them one by one.
    slot->SetActive(true);
    // The order matters: Finish runs even after a failed placement, and placed is tested before
    // the toggle is dereferenced, since a null toggle leaves placed false.
    return builder.Finish() && placed && ForwardTapToToggle(*slot, *toggle, components);
}

} // namespace

GameObject* AddGarageCarGroupPrefab(DemoContent& prefab, const DemoData::TitleArt& art,
                                    std::vector<ScriptBehaviour*>& components) {
    GameObject* group = prefab.AddGameObject("CarItem");
    // SlotLook makes two rows of these eight; a ninth, index 8, would open a third row at y -288.
    // A failed slot ends the build, but the objects and components added so far stay in the prefab
    // and the list.
    for (int32_t index = 0; index < 8; ++index)
        if (!PlaceSlot(prefab, *group, index, art, components))
            return nullptr;
    return group;
}

} // namespace Orvex
