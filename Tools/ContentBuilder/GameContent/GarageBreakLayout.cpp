// Tools/ContentBuilder/GameContent/GarageBreakLayout.cpp
#include "Tools/ContentBuilder/GameContent/GarageBreakLayout.h"

#include "Assets/garage/GarageUIManager.h"
#include "Assets/kit/ManagedTypeOf.h"
#include "Assets/kit/ScriptCalls.h"
#include "Assets/ui/EventDelegate.h"
#include "Assets/ui/TweenAlpha.h"
#include "Assets/ui/TweenScale.h"
#include "Assets/ui/UIButton.h"
#include "Assets/ui/UILabel.h"
#include "Assets/ui/UIPanel.h"
#include "Assets/ui/UIScripts.h"
#include "Assets/ui/UISprite.h"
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

// Both the path of the car's holder and the prefix of its parts' paths: PlaceEvolveCards appends
// names such as "/Texture_Icon" to it.
constexpr const char* kCarItem = "Panel-Evolve/UI-EvolveMain/CarItem";
// A prefix rather than a whole path: the slot's index is appended directly, so kind 2 is placed at
// "Panel-EvolveBusterPopup/UI-Evolve/Slot2".
constexpr const char* kSlots = "Panel-EvolveBusterPopup/UI-Evolve/Slot";
// Sizes the loop that places the slots and the managed array that receives them; the two must
// agree, as the array is filled by slot index.
constexpr int32_t kBoosters = 4;
// The one duration AddTween gives its tweens, so the flash layers, the unique mark and the
// over-limit frames take equally long.
constexpr float kFlashSeconds = 0.3f;
// Panel depths above the garage's views: the evolve screen covers them, its booster pop-up covers
// it, and the effect view, which opens over the evolve screen, covers both.
constexpr int32_t kEvolveDepth = 10;
constexpr int32_t kBoosterDepth = 20;
constexpr int32_t kEffectDepth = 30;
// A widget depth, not a panel depth: it lies below the 61 to 63 that the contents use, so a view's
// ground stays behind them.
constexpr int32_t kGroundDepth = 50;

// Searches the layout's components by script class name and returns the first match. It gives null
// when the prefab has no such component, so callers must check before they read its fields.
ScriptBehaviour* GarageScreen(LobbyLayout& layout) {
    for (ScriptBehaviour* component : layout.Components())
        if (component->GetScriptClassName() == "GarageUIManager")
            return component;
    return nullptr;
}

// The label starts empty, at depth 63, one above the sprites and button plates at 62, so text is
// drawn over them. A null result means it could not be placed.
ScriptBehaviour* PlaceLabel(LobbyLayout& layout, const std::string& path, float x, float y) {
    return layout.Label(path.c_str(), "", 20, {x, y, 220, 24, 63, kTextColor});
}

// Square, with one size for width and height.
ScriptBehaviour* PlaceSprite(LobbyLayout& layout, const std::string& path, float x, float y, int32_t size) {
    return layout.Sprite(path.c_str(), kSpriteWhite, {x, y, size, size, 62});
}

// The plate takes depth 62 and the caption 63, both centred on the button. The result tells only
// whether the button object itself was placed.
bool PlaceButton(LobbyLayout& layout, const std::string& path, const char* caption, float x, float y) {
    GameObject* button = layout.Place(path.c_str(), {x, y, 120, 48});
    if (button == nullptr)
        return false;
    layout.DecorationSprite(*button, "Sprite_bg", kSpriteButton, {0, 0, 120, 48, 62});
    layout.DecorationLabel(*button, "Label_caption", caption, 18, {0, 0, 110, 22, 63, kTextColor});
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
    // A null widget ends here as a null tween, which lets callers pass on a placed widget without
    // checking it first. The controller is required even for a tween that has no `finished`
    // method.
    if (screen == nullptr || script == nullptr)
        return nullptr;
    // The script's data is read as Tween, so className must name the same type as the template
    // argument, as "TweenAlpha" does with Game::TweenAlpha.
    auto& tween = DemoData::LayoutOf<Tween>(*script);
    tween.duration = kFlashSeconds;
    script->SetEnabled(false);
    // The stored call pairs the controller's managed instance with a method name. With a null
    // name, onFinished is left as it was.
    if (finished != nullptr)
        Game::EventDelegate::AddStored(
            tween.onFinished,
            OrvexEngine::ScriptBehaviour(reinterpret_cast<ScriptBehaviourLayout*>(screen->GetInstance())), finished);
    return &tween;
}

// Runs from the first alpha to the second: 0 to 1 fades in, 1 to 0 fades out. A null widget gives
// false through AddTween.
bool AddAlpha(LobbyLayout& layout, ScriptBehaviour* widget, float from, float to, const char* finished) {
    Game::TweenAlpha* tween = AddTween<Game::TweenAlpha>(layout, widget, "TweenAlpha", finished);
    if (tween != nullptr) {
        tween->from = from;
        tween->to = to;
    }
    return tween != nullptr;
}

// Builds the managed array in the vector's order, so a widget's place in the vector is the index
// the controller sees. One null widget makes the whole result null, which lets callers collect
// widgets unchecked and test only the array.
template <typename Widget>
Game::ArrayOf<Widget*>* WidgetsOf(const std::vector<ScriptBehaviour*>& widgets) {
    auto* array = reinterpret_cast<Game::ArrayOf<Widget*>*>(
        ManagedHeap::NewArray(Game::ManagedClassFor<Widget*>(), int32_t(widgets.size())));
    for (size_t at = 0; at < widgets.size(); ++at) {
        if (widgets[at] == nullptr)
            return nullptr;
        // The entry is the address of the widget's own data, not a copy; ComponentOf relies on
        // such addresses to get from an entry back to its component.
        array->begin()[at] = &DemoData::LayoutOf<Widget>(*widgets[at]);
    }
    return array;
}

// An evolve button that the car data enables by the car's grade, its caption greyed with it.
bool PlaceEvolveButton(LobbyLayout& layout, const std::string& path, float x, float y, int32_t depth,
                       std::vector<ScriptBehaviour*>& buttons, std::vector<ScriptBehaviour*>& captions) {
    ScriptBehaviour* button = layout.Widget(path.c_str(), {x, y});
    // A widget of its own rather than a decoration, because the controller is handed it too. It
    // sits one above the plate: depth 62 puts the caption at 63, depth 72 at 73.
    ScriptBehaviour* caption = layout.Caption((path + "/Label").c_str(), "Evolve", 18, {0, 0, 110, 22, depth + 1, kTextColor});
    if (button == nullptr || caption == nullptr)
        return false;
    layout.DecorationSprite(*button->GetGameObject(), "Sprite_bg", kSpriteButton, {0, 0, 120, 48, depth});
    // Both lists grow together, and only once both widgets exist, so an index names a button and
    // its own caption.
    buttons.push_back(button);
    captions.push_back(caption);
    // The touch box has the plate's size, 120 by 48, so the area that takes a press matches what
    // is drawn.
    return DemoData::AddTouchBox(layout.Prefab(), *button->GetGameObject(), 120, 48);
}

// The garage head's evolve button and the race view's car menu's, in the car data's order.
bool PlaceEvolveButtons(LobbyLayout& layout, Game::GarageUIManager& garage) {
    std::vector<ScriptBehaviour*> buttons;
    std::vector<ScriptBehaviour*> captions;
    // The order of these calls fixes the indices: 0 is the garage head's button, 1 the race
    // menu's. The second fills the gap PlaceRaceCarMenu leaves in its column, whose buttons are 52
    // apart: -104, then -156 here, then -208.
    if (!PlaceEvolveButton(layout, "Panel-Garage/Button-Evolve", -180, -56, 62, buttons, captions) ||
        !PlaceEvolveButton(layout, "Panel-GarageInRace/Button-Evolve", -90, -156, 72, buttons, captions))
        return false;
    garage.btnEvolve = WidgetsOf<Game::UIButton>(buttons);
    garage.labelBtnEvolve = WidgetsOf<Game::UILabel>(captions);
    return garage.btnEvolve != nullptr && garage.labelBtnEvolve != nullptr;
}

// The prefab's component behind the array's widget at the index, which another topic placed.
template <typename Widget>
ScriptBehaviour* ComponentOf(LobbyLayout& layout, Game::ArrayOf<Widget*>* widgets, int32_t index) {
    // The difference of the ends is the array's length, so index 1 needs at least two entries;
    // with one, 1 <= 1 gives null instead of a read past the end.
    if (widgets == nullptr || widgets->end() - widgets->begin() <= index)
        return nullptr;
    // Matches by address: the component sought is the one whose managed instance is the very
    // object the entry points to.
    for (ScriptBehaviour* component : layout.Components())
        if (component->GetInstance() == static_cast<void*>(widgets->begin()[index]))
            return component;
    return nullptr;
}

// The two white layers over the whole view: the first fades in and hands over to the picture, the
// second fades out over it and ends the flash; the unique mark grows in as it fades in.
bool PlaceFlash(LobbyLayout& layout, Game::GarageUIManager& garage) {
    // Index 0 is the layer that fades in and index 1 the one that fades out; the tweens below and
    // the controller's array both depend on this order.
    const std::vector<ScriptBehaviour*> layers = {
        layout.Sprite("Panel-Effect/WhiteFlash0", kSpriteWhite, {0, 0, 1024, 768, 90}),
        layout.Sprite("Panel-Effect/WhiteFlash1", kSpriteWhite, {0, 0, 1024, 768, 90})};
    // The method names are taken from member pointers, so a method missing from the controller
    // stops the build instead of leaving a tween with a dead name.
    const bool flash =
        AddAlpha(layout, layers[0], 0, 1, Game::ScriptMethodName<&Game::GarageUIManager::ReverseWhiteEffect>()) &&
        AddAlpha(layout, layers[1], 1, 0, Game::ScriptMethodName<&Game::GarageUIManager::EndWhiteEffect>());
    garage.buildEffect = WidgetsOf<Game::UISprite>(layers);
    // uniqueIconEffect must already be filled with at least two entries when this runs. Otherwise
    // the mark is null, both its tweens fail and so does the whole placement.
    ScriptBehaviour* markScript = ComponentOf(layout, garage.uniqueIconEffect, 1);
    // The mark carries two tweens of equal length, this one from half to full size and the fade
    // below from 0 to 1. Neither calls the controller when it ends.
    Game::TweenScale* grow = AddTween<Game::TweenScale>(layout, markScript, "TweenScale", nullptr);
    if (grow != nullptr) {
        grow->from = {0.5f, 0.5f, 1};
        grow->to = {1, 1, 1};
    }
    return flash && garage.buildEffect != nullptr && grow != nullptr && AddAlpha(layout, markScript, 0, 1, nullptr);
}

// The car's view with its three over-limit marks, each a frame whose fade plays back to full when
// its step is done; the
// target card's grade and track icons.
bool PlaceEvolveCards(LobbyLayout& layout) {
    const std::string car = kCarItem;
    // Placed as a bare widget, then given its size and depth: 140 by 90 at 61, under the level
    // label at 63 and the icons at 62.
    ScriptBehaviour* icon = layout.Widget((car + "/Texture_Icon").c_str(), {0, 20});
    if (icon != nullptr)
        DemoData::Place(*icon, {0, 20, 140, 90, 61});
    bool placed = layout.Place(car.c_str(), {-200, 40}) != nullptr && icon != nullptr &&
                  PlaceLabel(layout, car + "/UI-CarInfo/Label-Level", 0, -40) != nullptr &&
                  PlaceSprite(layout, car + "/UI-CarInfo/UniqueCarIcon", -80, 80, 40) != nullptr &&
                  PlaceSprite(layout, car + "/UI-CarInfo/Grade", 80, 80, 40) != nullptr;
    // Steps count from 1 to match the names OverLimit1 to OverLimit3. The offset centres the row:
    // -80 + 40 * step gives x = -40, 0 and 40.
    for (int32_t step = 1; step <= 3; ++step) {
        const std::string mark = car + "/UI-CarInfo/UI-OverLimit/OverLimit" + std::to_string(step);
        ScriptBehaviour* frame = PlaceSprite(layout, mark, -80.0f + 40.0f * float(step), -80, 32);
        // Once something has failed, the && skips the remaining parts, and `placed` stays false to
        // the end. A null frame is caught by AddAlpha.
        placed = placed && PlaceSprite(layout, mark + "/Background", 0, 0, 28) != nullptr &&
                 PlaceSprite(layout, mark + "/Checkmark", 0, 0, 24) != nullptr &&
                 AddAlpha(layout, frame, 1, 0.4f, nullptr);
    }
    const std::string card = "Panel-Evolve/UI-EvolveMain/CardItem";
    return placed && layout.Place(card.c_str(), {200, 40}) != nullptr &&
           PlaceSprite(layout, card + "/Grade", 0, 80, 40) != nullptr &&
           PlaceSprite(layout, card + "/Icon1", -40, -60, 30) != nullptr &&
           PlaceSprite(layout, card + "/Icon2", 40, -60, 30) != nullptr;
}

// The view's panel, placed before, drawn at that depth over a ground of that size.
bool Ground(LobbyLayout& layout, const char* view, int32_t width, int32_t height, int32_t panelDepth) {
    // The ground's widget depth is the same for each view; what orders the views among themselves
    // is the panel depth passed in.
    GameObject* object = layout.Place(view);
    return object != nullptr && layout.PopupGround(*object, width, height, kGroundDepth, panelDepth);
}

bool PlaceEvolveScreen(LobbyLayout& layout, Game::GarageUIManager& garage) {
    const std::string main = "Panel-Evolve/UI-EvolveMain";
    if (!Ground(layout, "Panel-Evolve", 1024, 768, kEvolveDepth))
        return false;
    std::vector<ScriptBehaviour*> types;
    // The lines step down by 26, at y = -160, -186 and -212, which leaves 2 between labels 24
    // high. A label that failed is pushed as null and makes WidgetsOf return null below.
    for (int32_t line = 0; line < 3; ++line)
        types.push_back(PlaceLabel(layout, main + "/Label-Type" + std::to_string(line), 0, -160.0f - 26.0f * float(line)));
    garage.labelEvolveType = WidgetsOf<Game::UILabel>(types);
    // The chain stops at the first widget that cannot be placed; what was placed before it remains
    // in the layout.
    return garage.labelEvolveType != nullptr && PlaceEvolveCards(layout) &&
           PlaceLabel(layout, "Panel-Evolve/UI-Default/UI-EvolveItem/Label-Evolve", -300, 330) != nullptr &&
           PlaceLabel(layout, "Panel-Evolve/UI-Default/UI-Gold/Label-Gold", 300, 330) != nullptr &&
           PlaceLabel(layout, main + "/Label-Cost", 0, -260) != nullptr &&
           PlaceLabel(layout, main + "/EvolveItem/Label-Count", -300, 200) != nullptr &&
           PlaceSprite(layout, main + "/BusterItem/Icon", 300, 200, 48) != nullptr &&
           PlaceLabel(layout, main + "/BusterItem/Label-Desc", 300, 150) != nullptr &&
           PlaceButton(layout, main + "/Button-Evolve", "Evolve", 0, -310) &&
           PlaceButton(layout, main + "/EvolveItem/Button-Tip", "?", -180, 200) &&
           PlaceButton(layout, main + "/BusterItem/Button-Booster", "Booster", 300, 250) &&
           PlaceButton(layout, "Panel-Evolve/Button-Close", "Close", 420, 330);
}

// Four slots, one a booster kind, each with its selection frame and the count left after use.
bool PlaceBoosterPopup(LobbyLayout& layout, Game::GarageUIManager& garage) {
    if (!Ground(layout, "Panel-EvolveBusterPopup", 900, 460, kBoosterDepth))
        return false;
    std::vector<GameObject*> slots;
    bool placed = PlaceLabel(layout, "Panel-EvolveBusterPopup/UI-Evolve/BusterTypeBG/Label-BusterType", 0, 150) != nullptr &&
                  PlaceButton(layout, "Panel-EvolveBusterPopup/Button-Close", "Close", 0, -200);
    for (int32_t kind = 0; kind < kBoosters; ++kind) {
        const std::string slot = kSlots + std::to_string(kind);
        // Slots stand 200 apart, centred on the view: kinds 0 to 3 land at x = -300, -100, 100 and
        // 300.
        GameObject* holder = layout.Place(slot.c_str(), {-300.0f + 200.0f * float(kind), 0, 120, 120});
        if (holder != nullptr)
            layout.DecorationSprite(*holder, "Sprite_bg", kSpriteButton, {0, 0, 120, 120, 62});
        placed = placed && holder != nullptr && PlaceSprite(layout, slot + "/Select", 0, 0, 130) != nullptr &&
                 layout.Label((slot + "/Label-Count").c_str(), "", 20, {0, -80, 60, 24, 63, kTextColor}) != nullptr;
        // Pushed even when null, so that a slot's position in the list stays equal to its kind.
        slots.push_back(holder);
    }
    // Must come before the array is filled: `placed` is true only if each holder exists, and the
    // loop below dereferences them.
    if (!placed)
        return false;
    // This array holds object handles by value, not pointers to widget data, so WidgetsOf does not
    // fit and it is filled here.
    auto* array = reinterpret_cast<Game::ArrayOf<OrvexEngine::GameObject>*>(
        ManagedHeap::NewArray(Game::ManagedClassFor<OrvexEngine::GameObject>(), kBoosters));
    for (int32_t kind = 0; kind < kBoosters; ++kind)
        array->begin()[kind] = DemoData::HandleOf<OrvexEngine::GameObject>(*slots[size_t(kind)]);
    // Assigned last, so the controller's field changes only when the full set of slots is ready.
    garage.objBusterSlot = array;
    return true;
}

} // namespace garage_break_layout

// Needs the controller already in the layout, and its uniqueIconEffect filled, before it is
// called; without them it returns false.
bool PlaceGarageBreak(LobbyLayout& layout) {
    using namespace garage_break_layout;
    ScriptBehaviour* screen = GarageScreen(layout);
    if (screen == nullptr)
        return false;
    auto& garage = DemoData::LayoutOf<Game::GarageUIManager>(*screen);
    ScriptBehaviour* effect = layout.Widget("Panel-Effect", {});
    if (effect == nullptr)
        return false;
    // The component found at Panel-Effect is read as a UIPanel, so the widget at that path must be
    // one.
    DemoData::LayoutOf<Game::UIPanel>(*effect).depth = kEffectDepth;
    // These two continue the head's row with the evolve button: x = -440, -310 and -180 are 130
    // apart, leaving 10 between buttons 120 wide. The steps run in order and the first failure
    // ends them.
    return PlaceButton(layout, "Panel-Garage/Button-Break", "Break", -440, -56) &&
           PlaceButton(layout, "Panel-Garage/Button-OverLimit", "Limit", -310, -56) &&
           PlaceEvolveButtons(layout, garage) &&
           PlaceSprite(layout, "Panel-Effect/EvolveCard/Grade", 0, 80, 60) != nullptr &&
           PlaceSprite(layout, "Panel-Effect/EvolveCard/CardType", 0, 0, 120) != nullptr &&
           PlaceSprite(layout, "Panel-Effect/SummaryCard/UniqueIcon", 0, 130, 40) != nullptr &&
           PlaceFlash(layout, garage) && PlaceEvolveScreen(layout, garage) && PlaceBoosterPopup(layout, garage);
}

} // namespace Orvex
