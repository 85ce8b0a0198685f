// Tools/ContentBuilder/GameContent/GarageActionsLayout.cpp
#include "Tools/ContentBuilder/GameContent/GarageActionsLayout.h"

#include "Assets/garage/GarageUIManager.h"
#include "Assets/kit/ManagedTypeOf.h"
#include "Assets/ui/EventDelegate.h"
#include "Assets/ui/TweenAlpha.h"
#include "Assets/ui/UIScripts.h"
#include "Assets/ui/UILabel.h"
#include "Assets/ui/UISlider.h"
#include "Assets/ui/UISprite.h"
#include "Platform/ManagedRuntime/ManagedHeap.h"
#include "Runtime/Managed/ScriptBehaviour.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Tools/ContentBuilder/EngineDemo/DemoContent.h"
#include "Tools/ContentBuilder/GameContent/GarageScreenPrefab.h"
#include "Tools/ContentBuilder/GameContent/LobbyLayout.h"
#include "Tools/ContentBuilder/GameContent/TitleSceneWidgets.h"

#include <string>
#include <vector>

namespace Orvex {
// Named apart from its neighbours' helpers, which share its unity source.
namespace garage_actions_layout {

using DemoData::kSpriteButton;
using DemoData::kSpriteDialog;
using DemoData::kSpriteWhite;
using DemoData::kTextColor;
using Widgets = std::vector<ScriptBehaviour*>;

constexpr const char* kSummary = "Panel-Effect/SummaryCard";
constexpr const char* kDetail = "Panel-Effect/DetailCard";
constexpr int32_t kGauges = 5;
constexpr int32_t kHighlights = 19;
constexpr float kTweenSeconds = 0.5f;

std::string Numbered(const std::string& path, int32_t number) {
    return path + std::to_string(number);
}

// The garage's controller among the prefab's components, the target of what its tweens call.
ScriptBehaviour* GarageScreen(LobbyLayout& layout) {
    for (ScriptBehaviour* component : layout.Components())
        if (component->GetScriptClassName() == "GarageUIManager")
            return component;
    return nullptr;
}

template <typename Widget>
Game::ArrayOf<Widget*>* WidgetArray(const Widgets& widgets) {
    auto* array = reinterpret_cast<Game::ArrayOf<Widget*>*>(
        ManagedHeap::NewArray(Game::ManagedClassFor<Widget*>(), int32_t(widgets.size())));
    for (size_t at = 0; at < widgets.size(); ++at)
        array->begin()[at] = &DemoData::LayoutOf<Widget>(*widgets[at]);
    return array;
}

Game::ArrayOf<OrvexEngine::GameObject>* ObjectArray(const std::vector<GameObject*>& objects) {
    auto* array = reinterpret_cast<Game::ArrayOf<OrvexEngine::GameObject>*>(
        ManagedHeap::NewArray(Game::ManagedClassFor<OrvexEngine::GameObject>(), int32_t(objects.size())));
    for (size_t at = 0; at < objects.size(); ++at)
        array->begin()[at] = DemoData::HandleOf<OrvexEngine::GameObject>(*objects[at]);
    return array;
}

template <typename Element>
bool AllMade(const std::vector<Element*>& elements) {
    for (const Element* element : elements)
        if (element == nullptr)
            return false;
    return true;
}

void PlaceButton(LobbyLayout& layout, const std::string& path, const char* caption, float x, float y) {
    if (GameObject* button = layout.Place(path.c_str(), {x, y, 120, 48})) {
        layout.DecorationSprite(*button, "Sprite_bg", kSpriteButton, {0, 0, 120, 48, 62});
        layout.DecorationLabel(*button, "Label_caption", caption, 18, {0, 0, 110, 22, 63, kTextColor});
    }
}

ScriptBehaviour* PlaceLabel(LobbyLayout& layout, const std::string& path, float x, float y) {
    return layout.Label(path.c_str(), "", 20, {x, y, 220, 24, 63, kTextColor});
}

ScriptBehaviour* PlaceSprite(LobbyLayout& layout, const std::string& path, float x, float y, int32_t size) {
    return layout.Sprite(path.c_str(), kSpriteWhite, {x, y, size, size, 62});
}

// A tween of the widget's alpha that plays only when the garage starts it, and calls the garage's
// method by name when it has played.
bool AddAlphaTween(LobbyLayout& layout, ScriptBehaviour* widget, float from, float to, const char* finished) {
    ScriptBehaviour* screen = GarageScreen(layout);
    ScriptBehaviour* script =
        widget != nullptr ? layout.Prefab().AddScript(*widget->GetGameObject(), Game::kUIAssemblyName, "", "TweenAlpha")
                          : nullptr;
    if (screen == nullptr || script == nullptr)
        return false;
    auto& tween = DemoData::LayoutOf<Game::TweenAlpha>(*script);
    tween.from = from;
    tween.to = to;
    tween.duration = kTweenSeconds;
    script->SetEnabled(false);
    Game::EventDelegate::AddStored(
        tween.onFinished,
        OrvexEngine::ScriptBehaviour(reinterpret_cast<ScriptBehaviourLayout*>(screen->GetInstance())), finished);
    return true;
}

// Grade, level, the wings and the three over-limit stars with their check marks.
bool PlaceSummaryCard(LobbyLayout& layout, Game::GarageUIManager& garage, std::vector<GameObject*>& cards) {
    cards.push_back(layout.Place(kSummary, {-200, 0}));
    const std::string card = kSummary;
    const bool placed = PlaceSprite(layout, card + "/Grade", 0, 80, 60) != nullptr &&
                        PlaceLabel(layout, card + "/Label-Lvl", 0, 30) != nullptr;
    const Widgets wings = {PlaceSprite(layout, card + "/Wing0", -90, 80, 40),
                           PlaceSprite(layout, card + "/Wing1", 90, 80, 40)};
    bool stars = true;
    for (int32_t star = 1; star <= 3; ++star) {
        const std::string path = Numbered(card + "/UI-OverLimit/OverLimit", star);
        stars = stars && layout.Place(path.c_str(), {-60.0f + 40.0f * float(star), -20}) != nullptr &&
                PlaceSprite(layout, path + "/Checkmark", 0, 0, 24) != nullptr;
    }
    PlaceButton(layout, card + "/Button-Close", "OK", 0, -90);
    if (!placed || !stars || !AllMade(wings))
        return false;
    garage.uniqueIconEffect = WidgetArray<Game::UISprite>(wings);
    return true;
}

// Name, type texts, track icons, the five gauges with their values and the buttons.
bool PlaceDetailCard(LobbyLayout& layout, Game::GarageUIManager& garage, std::vector<GameObject*>& cards) {
    cards.push_back(layout.Place(kDetail, {200, 0}));
    const std::string card = kDetail;
    const bool texts = PlaceLabel(layout, card + "/Label-CardName", 0, 150) != nullptr &&
                       PlaceLabel(layout, card + "/Label-CardType", 0, 120) != nullptr &&
                       PlaceLabel(layout, card + "/Label-CardAcceleType", 0, 90) != nullptr;
    const Widgets icons = {PlaceSprite(layout, card + "/TypeIcon0", -40, 60, 30),
                           PlaceSprite(layout, card + "/TypeIcon1", 40, 60, 30)};
    Widgets gauges;
    Widgets values;
    for (int32_t at = 0; at < kGauges; ++at) {
        const float y = 20.0f - 30.0f * float(at);
        gauges.push_back(layout.Widget(Numbered(card + "/Slider-Info", at).c_str(), {-40, y}));
        values.push_back(PlaceLabel(layout, Numbered(card + "/Label-Info", at), 100, y));
    }
    layout.Place((card + "/Button-Parts").c_str(), {-130, -150});
    layout.Place((card + "/Button-Build").c_str(), {130, -150});
    PlaceButton(layout, card + "/Button-Close", "Close", 0, -150);
    if (!texts || !AllMade(icons) || !AllMade(gauges) || !AllMade(values))
        return false;
    garage.effectCarTypeIcon = WidgetArray<Game::UISprite>(icons);
    garage.sliderEffectCarInfo = WidgetArray<Game::UISlider>(gauges);
    garage.labelEffectCarInfo = WidgetArray<Game::UILabel>(values);
    return true;
}

bool PlaceEffectView(LobbyLayout& layout, Game::GarageUIManager& garage) {
    std::vector<GameObject*> cards = {layout.Place("Panel-Effect/EvolveCard", {0, 0})};
    if (!PlaceSummaryCard(layout, garage, cards))
        return false;
    cards.push_back(layout.Place("Panel-Effect/Shine", {0, 0}));
    if (!PlaceDetailCard(layout, garage, cards) || !AllMade(cards))
        return false;
    garage.uiEffectObj = ObjectArray(cards);
    return true;
}

// A guide: its two faces, the second fading in when the tuning tutorial opens, and its bubble.
GameObject* PlaceGuide(LobbyLayout& layout, int32_t index, float x, const char* facesShown) {
    const std::string guide = Numbered("Panel-Tutorial/Character", index);
    GameObject* character = layout.Place(guide.c_str(), {x, -60});
    ScriptBehaviour* secondFace = PlaceSprite(layout, guide + "/GuideIcon2", 0, 0, 160);
    const bool placed = PlaceSprite(layout, guide + "/GuideIcon", 0, 0, 160) != nullptr &&
                        layout.Sprite((guide + "/CommentBG").c_str(), kSpriteDialog, {0, 180, 520, 140, 64}) != nullptr;
    if (!placed || (facesShown != nullptr && !AddAlphaTween(layout, secondFace, 0, 1, facesShown)))
        return nullptr;
    return character;
}

// A highlight a tutorial waits on: over the control it points at, with the box its press takes
// there and the control's face, which stands clear of the guide's shade.
struct WaitingHighlight {
    int32_t index;
    Game::ScreenLook at;
    const char* caption;
};
constexpr WaitingHighlight kWaitingHighlights[] = {
    {1, {-20, -190, 120, 48}, "START"},   // the race view's start
    {2, {60, -245, 120, 48}, "GO"},       // the item shop's start
    {3, {-300, 350, 120, 48}, "Garage"},  // the race view's garage button
    {16, {-310, 0, 120, 48}, "Tuning"},   // the race car menu's tuning
    {4, {300, -140, 120, 48}, "Cards"},   // the tuning view's card list
    {14, {-455, 198, 120, 130}, nullptr}, // the tutorial card, the grid's first, framed alone
    {5, {0, -130, 120, 48}, "OK"},        // the card list's confirmation, under the preview
    {6, {300, -200, 120, 48}, "Start"},   // the tuning view's start
};
// The guide's layer over every view's panel (the lists' 1, the car data's and the item shop's 2,
// the effects' 3), so that its shade dims them all; its highlights over it, so that the finger
// reaches the highlight before the guide's touch layer or the control under both.
constexpr int32_t kTutorialPanelDepth = 4;
constexpr int32_t kWaitingHighlightDepth = kTutorialPanelDepth + 1;
constexpr ColorLayout kWaitingFrame{1, 0.85f, 0.2f, 0.45f};

const WaitingHighlight* WaitingAt(int32_t index) {
    for (const WaitingHighlight& waiting : kWaitingHighlights)
        if (waiting.index == index)
            return &waiting;
    return nullptr;
}

GameObject* PlaceWaitingHighlight(LobbyLayout& layout, const WaitingHighlight& waiting) {
    const Game::ScreenLook& at = waiting.at;
    GameObject* highlight = layout.Place(Numbered("Panel-Tutorial/Object", waiting.index).c_str(), at);
    if (highlight == nullptr || !RaiseGarageView(layout, highlight, kWaitingHighlightDepth))
        return nullptr;
    const int32_t width = int32_t(at.width);
    const int32_t height = int32_t(at.height);
    layout.DecorationSprite(*highlight, "Sprite_pointer", kSpriteWhite,
                            {0, 0, width + 16, height + 16, 65, kWaitingFrame});
    if (waiting.caption != nullptr) {
        layout.DecorationSprite(*highlight, "Sprite_bg", kSpriteButton, {0, 0, width, height, 66});
        layout.DecorationLabel(*highlight, "Label_caption", waiting.caption, 18,
                               {0, 0, 110, 22, 67, kTextColor});
    }
    return highlight;
}

bool PlaceTutorial(LobbyLayout& layout, Game::GarageUIManager& garage) {
    if (!RaiseGarageView(layout, layout.Place("Panel-Tutorial"), kTutorialPanelDepth))
        return false;
    // The touch box has no widget of its own, so a press leaves the shade's colour alone.
    layout.Place("Panel-Tutorial/Touch", {0, 0, 1024, 768});
    // Clear, so that the first tutorial's steps are shaded by the dim alone: the tuning tutorial
    // darkens it fully when it opens and fades it away at its fading step.
    ScriptBehaviour* background =
        layout.Sprite("Panel-Tutorial/Background", kSpriteWhite, {0, 0, 1024, 768, 60, {0, 0, 0, 0}});
    const std::vector<GameObject*> guides = {PlaceGuide(layout, 0, -330, "ShowFirstTutorial"),
                                             PlaceGuide(layout, 1, 330, nullptr)};
    std::vector<GameObject*> highlights;
    for (int32_t at = 0; at < kHighlights; ++at) {
        const WaitingHighlight* waiting = WaitingAt(at);
        GameObject* highlight =
            waiting != nullptr ? PlaceWaitingHighlight(layout, *waiting)
                               : layout.Place(Numbered("Panel-Tutorial/Object", at).c_str(), {-300, -250});
        if (highlight != nullptr && waiting == nullptr)
            layout.DecorationSprite(*highlight, "Sprite_pointer", kSpriteButton, {0, 0, 60, 60, 65});
        highlights.push_back(highlight);
    }
    const bool levels = PlaceLabel(layout, "Panel-Tutorial/Object7/CarItem1/UI-CarInfo/Label-Level", 0, 40) &&
                        PlaceSprite(layout, "Panel-Tutorial/Object7/ArrowIcon", 0, 70, 30) &&
                        PlaceLabel(layout, "Panel-Tutorial/Object18/UI-CarInfo/Label-Level", 0, 40);
    // The shade brightens away at the fading step; its end opens the next comment.
    if (!levels || !AllMade(guides) || !AllMade(highlights) || !AddAlphaTween(layout, background, 1, 0, "BrightOpenBG"))
        return false;
    garage.tutorialCharacter = ObjectArray(guides);
    garage.tutorialObject = ObjectArray(highlights);
    return true;
}

} // namespace garage_actions_layout

bool PlaceGarageActions(LobbyLayout& layout) {
    using namespace garage_actions_layout;
    ScriptBehaviour* screen = GarageScreen(layout);
    if (screen == nullptr)
        return false;
    auto& garage = DemoData::LayoutOf<Game::GarageUIManager>(*screen);
    PlaceButton(layout, "Panel-BreakResult/Button-Close", "OK", 0, -200);
    // One result item, which the result copies once a card gained.
    layout.Sprite("Panel-BreakResult/ResultItem/BG1", kSpriteDialog, {0, 0, 100, 120, 61});
    PlaceLabel(layout, "Panel-BreakResult/ResultItem/BG1/Label", 0, 20);
    PlaceLabel(layout, "Panel-BreakResult/ResultItem/Label-Count", 0, -40);
    PlaceButton(layout, "Panel-SellPopup/Button-Close", "Close", 0, -100);
    return PlaceEffectView(layout, garage) && PlaceTutorial(layout, garage);
}

} // namespace Orvex
