// Tools/ContentBuilder/GameContent/GarageCardsLayout.cpp
#include "Tools/ContentBuilder/GameContent/GarageCardsLayout.h"

#include "Assets/garage/GarageScreenScripts.h"
#include "Assets/garage/GarageUIManager.h"
#include "Assets/kit/ManagedTypeOf.h"
#include "OrvexEngine/Api/ScriptBehaviour.h"
#include "Assets/ui/EventDelegate.h"
#include "Assets/ui/TweenAlpha.h"
#include "Assets/ui/UIButton.h"
#include "Assets/ui/UIScripts.h"
#include "Assets/ui/UISlider.h"
#include "Assets/ui/UIToggle.h"
#include "Platform/ManagedRuntime/ManagedHeap.h"
#include "Runtime/Managed/ScriptBehaviour.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Tools/ContentBuilder/EngineDemo/DemoContent.h"
#include "Tools/ContentBuilder/GameContent/LobbyLayout.h"
#include "Tools/ContentBuilder/GameContent/TitleSceneWidgets.h"

#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

namespace Orvex {
namespace {

using DemoData::kSpriteButton;
using DemoData::kSpriteWhite;
using DemoData::kTextColor;
using Widgets = std::vector<ScriptBehaviour*>;

constexpr float kCardWidth = 130.0f;
// A list row's eight cards, each in its selection frame, stand inside the screen's ground.
constexpr float kRowPitch = 124.0f;
constexpr float kStripScale = 0.5f;
// A row's cards hang below the row's origin, which its grid puts at the top of the clipped view.
constexpr float kRowItemY = -70.0f;
// The car data panel's rows, a caption left of each value and a bar right of it where the value
// has one; the name and the track types take their rows whole.
constexpr float kDataTop = 200.0f;
constexpr float kDataStep = 26.0f;
constexpr float kDataNameX = -80.0f;
constexpr float kDataValueX = 60.0f;
constexpr float kDataCaptionX = -140.0f;
constexpr float kDataBarX = 120.0f;
constexpr int32_t kDataBarWidth = 140;
// A tuning's gain between a value's few digits and its bar.
constexpr float kGainX = 35.0f;
constexpr const char* kDataCaptions[] = {nullptr, nullptr, "Level cap", "Top speed", "Nitro",
                                         "Cards", "Cornering", "Acceleration", "Type"};
constexpr int32_t kCardsRow = 5;
// Where the garage's prefab puts the card block in the panel.
constexpr float kCardInfoY = 100.0f;
constexpr ColorLayout kBarFill{0.2f, 0.55f, 0.9f, 1};
constexpr ColorLayout kBarTrack{0.15f, 0.15f, 0.18f, 1};
// What a pending tuning would bring: a fill of its own between a bar's track and its fill, so that
// it shows where it reaches past the car's own.
constexpr ColorLayout kExpectFill{0.4f, 0.85f, 0.4f, 1};
float DataRowY(int32_t row) {
    return kDataTop - kDataStep * float(row);
}
constexpr int32_t kSlotCount = 8;
constexpr int32_t kJokers[] = {1999, 2999, 3999, 4999, 5999, 6999};

std::string Numbered(const char* path, int32_t number) {
    return path + std::to_string(number);
}

// The widgets' layouts as the controller's array of them.
template <typename Widget>
Game::ArrayOf<Widget*>* ArrayOfWidgets(const Widgets& widgets) {
    auto* array = reinterpret_cast<Game::ArrayOf<Widget*>*>(
        ManagedHeap::NewArray(Game::ManagedClassFor<Widget*>(), int32_t(widgets.size())));
    for (size_t at = 0; at < widgets.size(); ++at)
        array->begin()[at] = &DemoData::LayoutOf<Widget>(*widgets[at]);
    return array;
}

Game::ArrayOf<OrvexEngine::GameObject>* ArrayOfObjects(const std::vector<GameObject*>& objects) {
    auto* array = reinterpret_cast<Game::ArrayOf<OrvexEngine::GameObject>*>(
        ManagedHeap::NewArray(Game::ManagedClassFor<OrvexEngine::GameObject>(), int32_t(objects.size())));
    for (size_t at = 0; at < objects.size(); ++at)
        array->begin()[at] = DemoData::HandleOf<OrvexEngine::GameObject>(*objects[at]);
    return array;
}

bool AllMade(const Widgets& widgets) {
    for (const ScriptBehaviour* widget : widgets)
        if (widget == nullptr)
            return false;
    return true;
}

// A plain object below the parent.
GameObject& Holder(DemoContent& prefab, GameObject& parent, const char* name, float x, float y, bool shown = true) {
    GameObject& object = *prefab.AddGameObject(name, &parent);
    object.GetTransformComponent()->SetLocalPosition(Vector3f(x, y, 0.0f));
    object.SetActive(shown);
    return object;
}

// What the card parts are built with: the prefab and the garage's art, which dresses them.
struct CardBuild {
    DemoContent& prefab;
    const DemoData::TitleArt& art;
};

// How a card part is drawn, by its name: its place, size and depth on the card, a sprite's name
// (the screen writes its own over it) or a label's font size, and a button's caption.
struct CardLook {
    const char* name;
    DemoData::WidgetLook look;
    const char* sprite = kSpriteWhite;
    int32_t fontSize = 0;
    const char* caption = nullptr;
};
constexpr ColorLayout kCarGround{0.93f, 0.9f, 0.84f, 1};
constexpr ColorLayout kExpGround{0.75f, 0.85f, 1, 1};
constexpr ColorLayout kJokerGround{0.95f, 0.85f, 0.6f, 1};
constexpr ColorLayout kSelectFrame{1, 0.85f, 0.2f, 1};
constexpr ColorLayout kBlink{1, 1, 1, 0.6f};
// The grounds under the frame, the icon over it, the marks and texts over both.
const CardLook kCardLooks[] = {
    {"BG0", {0, 0, 120, 130, 11, kCarGround}},
    {"BG1", {0, 0, 120, 130, 11, kExpGround}},
    {"BG2", {0, 0, 120, 130, 11, kJokerGround}},
    {"BlinkBG", {0, 0, 126, 136, 10, kBlink}},
    {"CardType", {0, 0, 112, 122, 12}, "card_normal"},
    {"CardTypeIcon", {0, 0, 112, 122, 12}, "card_normal"},
    {"Texture_Icon", {0, 10, 100, 60, 13}},
    {"JGrade", {0, 10, 64, 40, 13}, "popup_c0"},
    {"Grade", {36, 50, 30, 18, 14}, "popup_c0"},
    {"EnableBuild", {-42, -40, 18, 18, 15}, "grge_sell_count_orange"},
    {"EnableOverLimit", {-20, -40, 18, 18, 15}, "grge_sell_count_blue"},
    {"NewIcon", {-38, 50, 24, 16, 15}, "grge_sell_ok"},
    {"Icon", {0, 0, 26, 26, 15}, "comm_trac_m_info0"},
    {"Checkmark", {60, 0, 20, 20, 16}, "grge_sell_ok"},
    {"Label", {0, 8, 100, 22, 14, kTextColor}, nullptr, 18},
    {"LabelExp", {0, 8, 100, 22, 14, kTextColor}, nullptr, 18},
    {"Label-Count", {0, -48, 100, 18, 16, kTextColor}, nullptr, 16},
    {"Label-Name", {0, -72, 150, 20, 16, kTextColor}, nullptr, 16},
    {"Toggle-Select", {0, 0, 124, 134, 10, kSelectFrame}},
    {"Btn-Buy", {0, 0, 112, 122, 11}, kSpriteButton, 32, "+"},
    {"Btn-Select", {0, 0, 76, 36, 15}, kSpriteButton, 16, "Pick"},
    {"Btn-Cancel", {0, 0, 76, 36, 15}, kSpriteButton, 16, "Back"},
};

// The look of the part of that name; numbered parts ("JGrade1999", "Icon2") go by their stem.
const CardLook* CardLookOf(const char* name) {
    for (const CardLook& look : kCardLooks)
        if (std::strcmp(name, look.name) == 0)
            return &look;
    for (const char* stem : {"JGrade", "Icon"})
        if (std::strncmp(name, stem, std::strlen(stem)) == 0)
            return CardLookOf(stem);
    return nullptr;
}

// A drawn child of the part: a button's ground and caption, a toggle's frame while it is on.
ScriptBehaviour* Child(const CardBuild& build, ScriptBehaviour& part, const char* name, const char* widgetClass) {
    return DemoData::AddWidget(build.prefab, *part.GetGameObject(), name, widgetClass);
}

// Draws the card part in the garage's art by its look; a part without one stays as made.
bool Dress(const CardBuild& build, ScriptBehaviour& part, const char* name, const char* widgetClass) {
    const CardLook* found = CardLookOf(name);
    if (found == nullptr)
        return true;
    DemoData::WidgetLook look = found->look;
    // A type badge's icons stand side by side.
    if (std::strncmp(name, "Icon", 4) == 0)
        look.x = -45.0f + 30.0f * float(std::atoi(name + 4));
    const std::string kind = widgetClass;
    if (kind == "UISprite")
        DemoData::DressSprite(part, build.art, found->sprite, look);
    else if (kind == "UILabel")
        DemoData::DressLabel(part, build.art, "", found->fontSize, look);
    else if (kind == "UITexture")
        DemoData::Place(part, look);
    else if (kind == "UIToggle") {
        ScriptBehaviour* frame = Child(build, part, "Sprite-Selected", "UISprite");
        if (frame == nullptr)
            return false;
        DemoData::DressSprite(*frame, build.art, kSpriteWhite, {0, 0, look.width, look.height, look.depth, look.color});
        DemoData::LayoutOf<Game::UIToggle>(part).activeSprite = &DemoData::LayoutOf<Game::UIWidget>(*frame);
    } else if (kind == "UIButton") {
        ScriptBehaviour* ground = Child(build, part, "Sprite", "UISprite");
        ScriptBehaviour* caption = Child(build, part, "Label", "UILabel");
        if (ground == nullptr || caption == nullptr)
            return false;
        DemoData::DressSprite(*ground, build.art, found->sprite, {0, 0, look.width, look.height, look.depth});
        DemoData::DressLabel(*caption, build.art, found->caption, found->fontSize,
                             {0, 0, look.width - 8, found->fontSize + 4, look.depth + 1, kTextColor});
        DemoData::CentreText(*caption);
    }
    return true;
}

// The card part, drawn in the garage's art; null when its script is missing.
ScriptBehaviour* Widget(const CardBuild& build, GameObject& parent, const char* name, const char* widgetClass) {
    ScriptBehaviour* part = DemoData::AddWidget(build.prefab, parent, name, widgetClass);
    return part != nullptr && Dress(build, *part, name, widgetClass) ? part : nullptr;
}

// The slot's tap: a touch box over it and a button that sends its card trigger's method.
bool AddTap(DemoContent& prefab, GameObject& slot, ScriptBehaviour& trigger, const char* method) {
    ScriptBehaviour* button = prefab.AddScript(slot, Game::kUIAssemblyName, "", "UIButton");
    if (button == nullptr || !DemoData::AddTouchBox(prefab, slot, kCardWidth - 10, kCardWidth))
        return false;
    Game::EventDelegate::AddStored(DemoData::LayoutOf<Game::UIButton>(*button).onClick,
                                   OrvexEngine::ScriptBehaviour(reinterpret_cast<ScriptBehaviourLayout*>(trigger.GetInstance())),
                                   method);
    return true;
}

// The slot's card trigger, whose tap sends the method.
bool AddCardTrigger(DemoContent& prefab, GameObject& slot, const char* method) {
    ScriptBehaviour* trigger = prefab.AddScript(slot, Game::kGarageScreensAssemblyName, "", "SelectPartsItemTrigger");
    return trigger != nullptr && AddTap(prefab, slot, *trigger, method);
}

// A car card's face: its icon, frame and grade, with the marks the grid sets.
bool AddCardFace(const CardBuild& build, GameObject& face, const char* typeSprite, bool withMarks) {
    ScriptBehaviour* icon = Widget(build, face, "Texture_Icon", "UITexture");
    bool made = icon != nullptr && Widget(build, face, typeSprite, "UISprite") != nullptr &&
                Widget(build, face, "Grade", "UISprite") != nullptr;
    if (withMarks)
        for (const char* mark : {"EnableBuild", "EnableOverLimit", "NewIcon"})
            made = made && Widget(build, face, mark, "UISprite") != nullptr;
    return made;
}

// A strip's slot, its card drawn at half the grid's size beside the view's texts.
GameObject& StripSlot(DemoContent& prefab, GameObject& strip, int32_t slot) {
    GameObject& item = Holder(prefab, strip, Numbered("SelectCard", slot).c_str(), slot * kCardWidth, 0, false);
    item.GetTransformComponent()->SetLocalScale(Vector3f(kStripScale, kStripScale, 1.0f));
    return item;
}

// A strip slot of the tuning view: the car-card face, the car and experience grounds, its tap.
GameObject* AddStripSlot(const CardBuild& build, GameObject& strip, int32_t slot) {
    DemoContent& prefab = build.prefab;
    GameObject& item = StripSlot(prefab, strip, slot);
    GameObject& face = Holder(prefab, item, "UI-CardInfo", 0, 0);
    ScriptBehaviour* expGround = Widget(build, item, "BG1", "UISprite");
    const bool made = AddCardFace(build, face, "CardType", false) && Widget(build, item, "BG0", "UISprite") != nullptr &&
                      expGround != nullptr && Widget(build, *expGround->GetGameObject(), "Label", "UILabel") != nullptr &&
                      AddCardTrigger(prefab, item, "SelectRemoveParts");
    return made ? &item : nullptr;
}

// A detail slot of the card list: the car-card face or the experience face, its tap.
GameObject* AddDetailSlot(const CardBuild& build, GameObject& strip, int32_t slot) {
    DemoContent& prefab = build.prefab;
    GameObject& item = StripSlot(prefab, strip, slot);
    GameObject& carFace = Holder(prefab, item, "UI-CarCardInfo", 0, 0);
    GameObject& expFace = Holder(prefab, item, "UI-ExpCard", 0, 0, false);
    const bool made = AddCardFace(build, carFace, "CardTypeIcon", false) &&
                      Widget(build, expFace, "LabelExp", "UILabel") != nullptr &&
                      AddCardTrigger(prefab, item, "SelectRemoveParts");
    return made ? &item : nullptr;
}

// The widget's fade, in and out in a loop, from its start each time it is shown.
bool AddBlinkFade(DemoContent& prefab, ScriptBehaviour& widget) {
    ScriptBehaviour* script = prefab.AddScript(*widget.GetGameObject(), Game::kUIAssemblyName, "", "TweenAlpha");
    if (script == nullptr)
        return false;
    auto& tween = DemoData::LayoutOf<Game::TweenAlpha>(*script);
    tween.from = 1;
    tween.to = 0.3f;
    tween.duration = 0.5f;
    tween.style = static_cast<int32_t>(Game::UITweenStyle::Loop);
    return true;
}

// A button below the card sending the garage's method, with a touch box over it.
bool AddPlaceButton(const CardBuild& build, GameObject& card, const char* name, ScriptBehaviour& screen,
                    const char* method, float x) {
    DemoContent& prefab = build.prefab;
    ScriptBehaviour* button = Widget(build, card, name, "UIButton");
    if (button == nullptr)
        return false;
    button->GetGameObject()->GetTransformComponent()->SetLocalPosition(Vector3f(x, -110.0f, 0.0f));
    Game::EventDelegate::AddStored(DemoData::LayoutOf<Game::UIButton>(*button).onClick,
                                   OrvexEngine::ScriptBehaviour(reinterpret_cast<ScriptBehaviourLayout*>(screen.GetInstance())),
                                   method);
    return DemoData::AddTouchBox(prefab, *button->GetGameObject(), 80, 40);
}

// A compound place: the card's face and name, the blink of three copies of one car, the badge of
// its track type, and for the material places the buttons that pick or put back a card.
GameObject* AddCompoundPlace(const CardBuild& build, GameObject& places, int32_t place, ScriptBehaviour& screen,
                             std::vector<GameObject*>& badges) {
    DemoContent& prefab = build.prefab;
    static constexpr const char* kPicks[] = {nullptr, "SelectCompoundCardList1", "SelectCompoundCardList2"};
    static constexpr const char* kCancels[] = {nullptr, "RemoveCompoundCard1", "RemoveCompoundCard2"};
    GameObject& card = Holder(prefab, places, Numbered("Card", place).c_str(), (place - 1) * 200.0f, 0);
    GameObject& face = Holder(prefab, card, "UI-CardInfo", 0, 0, false);
    ScriptBehaviour* blink = Widget(build, card, "BlinkBG", "UISprite");
    GameObject& badge = Holder(prefab, card, "TypeBadge", 0, 80, false);
    bool made = AddCardFace(build, face, "CardType", false) && Widget(build, face, "Label-Name", "UILabel") &&
                blink != nullptr && AddBlinkFade(prefab, *blink);
    for (int32_t type = 0; type < 4; ++type)
        made = made && Widget(build, badge, Numbered("Icon", type).c_str(), "UISprite") != nullptr;
    ScriptBehaviour* check = Widget(build, badge, "Checkmark", "UISprite");
    made = made && check != nullptr && AddBlinkFade(prefab, *check);
    if (place > 0)
        made = made && AddPlaceButton(build, card, "Btn-Select", screen, kPicks[place], -40) &&
               AddPlaceButton(build, card, "Btn-Cancel", screen, kCancels[place], 40);
    if (!made)
        return nullptr;
    blink->GetGameObject()->SetActive(false);
    check->GetGameObject()->SetActive(false);
    badges.push_back(&badge);
    return &card;
}

std::vector<GameObject*> AddSlots(const CardBuild& build, GameObject* holder, int32_t count,
                                  GameObject* (*add)(const CardBuild&, GameObject&, int32_t)) {
    std::vector<GameObject*> slots;
    for (int32_t slot = 0; holder != nullptr && slot < count; ++slot)
        if (GameObject* made = add(build, *holder, slot))
            slots.push_back(made);
    return slots;
}

// Each numbered path of the description, dressed as a sprite or plain widget.
Widgets Sprites(LobbyLayout& layout, const char* path, int32_t first, int32_t count, float x, float y) {
    Widgets sprites;
    for (int32_t at = first; at < first + count; ++at)
        sprites.push_back(layout.Sprite(Numbered(path, at).c_str(), kSpriteButton, {x + at * 40.0f, y, 32, 32, 12}));
    return sprites;
}

// A button with its caption that takes touches; null, with a line, when a path is missing.
ScriptBehaviour* PlaceCaptionedButton(LobbyLayout& layout, const std::string& path, const char* caption, float x,
                                      float y) {
    ScriptBehaviour* button = layout.Widget(path.c_str(), {x, y});
    if (button != nullptr)
        layout.DecorationSprite(*button->GetGameObject(), "Sprite_bg", kSpriteButton, {0, 0, 110, 44, 12});
    ScriptBehaviour* label = layout.Caption((path + "/Label").c_str(), caption, 18, {0, 0, 100, 22, 13, kTextColor});
    const bool made = button != nullptr && label != nullptr &&
                      DemoData::AddTouchBox(layout.Prefab(), *button->GetGameObject(), 110, 44);
    return made ? button : nullptr;
}

// A bar of the car data: its dark track and the fill the slider sizes.
ScriptBehaviour* PlaceDataBar(LobbyLayout& layout, const std::string& path, int32_t row) {
    ScriptBehaviour* bar = layout.Widget(path.c_str(), {kDataBarX, DataRowY(row) - 9});
    if (bar == nullptr)
        return nullptr;
    GameObject& object = *bar->GetGameObject();
    ScriptBehaviour* track = layout.DecorationSprite(object, "Background", kSpriteWhite, {0, 0, kDataBarWidth, 10, 11, kBarTrack});
    ScriptBehaviour* fill = layout.DecorationSprite(object, "Foreground", kSpriteWhite, {0, 0, kDataBarWidth, 10, 13, kBarFill});
    if (track == nullptr || fill == nullptr)
        return nullptr;
    DemoData::LayoutOf<Game::UISlider>(*bar).foregroundWidget = &DemoData::LayoutOf<Game::UIWidget>(*fill);
    return bar;
}

// The gauge of what a tuning would bring to a statistic, over its row's track and under its fill.
ScriptBehaviour* PlaceExpectBar(LobbyLayout& layout, const std::string& path, int32_t row) {
    ScriptBehaviour* bar = layout.Widget(path.c_str(), {kDataBarX, DataRowY(row) - 9});
    ScriptBehaviour* fill = bar != nullptr ? layout.DecorationSprite(*bar->GetGameObject(), "Foreground", kSpriteWhite,
                                                                     {0, 0, kDataBarWidth, 10, 12, kExpectFill})
                                           : nullptr;
    if (fill == nullptr)
        return nullptr;
    DemoData::LayoutOf<Game::UISlider>(*bar).foregroundWidget = &DemoData::LayoutOf<Game::UIWidget>(*fill);
    return bar;
}

Widgets PlaceDataRows(LobbyLayout& layout) {
    Widgets labels;
    for (int32_t row = 0; row < 9; ++row) {
        const char* caption = kDataCaptions[row];
        ScriptBehaviour* label = layout.Label(Numbered("UI-GarageCarInfo/Label-Info", row).c_str(), "", 18,
                                              {caption != nullptr ? kDataValueX : kDataNameX, DataRowY(row), 160, 22, 12, kTextColor});
        if (label != nullptr && caption != nullptr &&
            layout.DecorationLabel(*label->GetGameObject(), "Label_name", caption, 16,
                                   {kDataCaptionX, 0, 120, 20, 12, kTextColor}) == nullptr)
            label = nullptr;
        labels.push_back(label);
    }
    return labels;
}

bool PlaceCarData(LobbyLayout& layout, Game::GarageUIManager& garage) {
    const Widgets labels = PlaceDataRows(layout);
    // Level cap, top speed and nitro; cornering and acceleration below them.
    const Widgets bars = {PlaceDataBar(layout, "UI-GarageCarInfo/Slider-Info0", 2),
                          PlaceDataBar(layout, "UI-GarageCarInfo/Slider-Info1", 3),
                          PlaceDataBar(layout, "UI-GarageCarInfo/Slider-Info2", 4)};
    const Widgets statBars = {PlaceDataBar(layout, "UI-GarageCarInfo/Slider-Cornering", 6),
                              PlaceDataBar(layout, "UI-GarageCarInfo/Slider-Accel", 7)};
    const Widgets badges = Sprites(layout, "UI-GarageCarInfo/Badge", 0, 7, -150, 250);
    // Each gain in its statistic's row, between the value and the bar: top speed, nitro, cornering
    // and acceleration.
    constexpr int32_t kGainRows[] = {3, 4, 6, 7};
    Widgets upIcons;
    Widgets gains;
    Widgets expectBars;
    for (int32_t at = 0; at < 4; ++at) {
        const std::string icon = Numbered("UI-GarageCarInfo/UpIcon", at);
        upIcons.push_back(layout.Sprite(icon.c_str(), kSpriteButton, {kGainX, DataRowY(kGainRows[at]) - 9, 28, 22, 12}));
        gains.push_back(layout.Label((icon + "/Label").c_str(), "", 16, {0, 9, 24, 20, 13, kTextColor}));
        expectBars.push_back(PlaceExpectBar(layout, Numbered("UI-GarageCarInfo/Slider-Expect", at), kGainRows[at]));
    }
    // Left of the holder, which the views move about the bar: in the garage view the icons and
    // their match marks stand between the bar's left buttons and its Tuning button.
    const Widgets types = Sprites(layout, "Panel-Bottom/UI-CarType/Sprite-Type", 0, 2, -60, 0);
    const Widgets checkmarks = Sprites(layout, "Panel-Bottom/UI-CarType/Checkmark", 1, 2, -100, 30);
    ScriptBehaviour* partsIcon = layout.Widget("UI-GarageCarInfo/CardInfo/Texture-Icon", {0, 0});
    // In the cards row, where the other rows have their bars.
    if (partsIcon != nullptr)
        DemoData::Place(*partsIcon, {kDataBarX, DataRowY(kCardsRow) - 9 - kCardInfoY, 36, 22, 12});
    ScriptBehaviour* compoundButton =
        PlaceCaptionedButton(layout, "UI-GarageCarInfo/UI-HaveCard/Button-CompoundCard", "Compound", -70, 0);
    ScriptBehaviour* buildButton = PlaceCaptionedButton(layout, "UI-GarageCarInfo/UI-HaveCard/Button-MakeCar", "Build", 70, 0);
    for (const Widgets* made : std::initializer_list<const Widgets*>{&labels, &bars, &statBars, &badges, &upIcons, &gains, &expectBars, &types, &checkmarks})
        if (!AllMade(*made))
            return false;
    for (ScriptBehaviour* faded : badges)
        if (layout.Prefab().AddScript(*faded->GetGameObject(), Game::kUIAssemblyName, "", "TweenAlpha") == nullptr)
            return false;
    for (ScriptBehaviour* faded : checkmarks)
        if (layout.Prefab().AddScript(*faded->GetGameObject(), Game::kUIAssemblyName, "", "TweenAlpha") == nullptr)
            return false;
    garage.labelCarInfo = ArrayOfWidgets<Game::UILabel>(labels);
    garage.sliderCarInfo = ArrayOfWidgets<Game::UISlider>(bars);
    garage.enableTuningIcon = ArrayOfWidgets<Game::UISprite>(badges);
    garage.tuningUpIcon = ArrayOfWidgets<Game::UISprite>(upIcons);
    garage.tuningUpGage = ArrayOfWidgets<Game::UILabel>(gains);
    garage.expectTuningGage = ArrayOfWidgets<Game::UISlider>(expectBars);
    garage.spriteCarTypeIcon = ArrayOfWidgets<Game::UISprite>(types);
    return partsIcon != nullptr && compoundButton != nullptr && buildButton != nullptr;
}

bool PlaceStrips(LobbyLayout& layout, Game::GarageUIManager& garage) {
    const CardBuild build{layout.Prefab(), layout.Art()};
    const std::vector<GameObject*> strip =
        AddSlots(build, layout.Place("Panel-Tuning/Strip", {-450, -250}), kSlotCount, &AddStripSlot);
    const std::vector<GameObject*> detail =
        AddSlots(build, layout.Place("Panel-CardList/Detail/Strip", {-450, -200}), kSlotCount, &AddDetailSlot);
    if (strip.size() != kSlotCount || detail.size() != kSlotCount)
        return false;
    garage.selectCardList = ArrayOfObjects(strip);
    garage.selectDetailCardList = ArrayOfObjects(detail);
    return true;
}

bool PlaceCompound(LobbyLayout& layout, ScriptBehaviour& screen, Game::GarageUIManager& garage) {
    const CardBuild build{layout.Prefab(), layout.Art()};
    GameObject* places = layout.Place("Panel-Compound/View0", {0, 0});
    GameObject* picker = layout.Place("Panel-Compound/View1", {0, 0});
    GameObject* preview = layout.Place("Panel-Compound/View1/CardItem", {400, 0});
    std::vector<GameObject*> cards;
    std::vector<GameObject*> badges;
    for (int32_t place = 0; places != nullptr && place < 3; ++place)
        if (GameObject* card = AddCompoundPlace(build, *places, place, screen, badges))
            cards.push_back(card);
    const Widgets types = Sprites(layout, "Panel-Compound/View1/Sprite-Type", 0, 2, 400, -120);
    const bool made = layout.Label("Panel-Compound/View0/Label-Cost", "", 22, {0, -200, 160, 26, 12, kTextColor}) &&
                      layout.Label("Panel-Compound/Percent/Label-0", "", 18, {0, 0, 300, 22, 12, kTextColor}) &&
                      layout.Label("Panel-Compound/Percent/Label-1", "", 18, {0, -24, 300, 22, 12, kTextColor});
    if (!made || places == nullptr || picker == nullptr || preview == nullptr || cards.size() != 3 || !AllMade(types) ||
        layout.Place("Panel-CompoundResult/Types") == nullptr || !AddCardFace(build, *preview, "CardType", false) ||
        !Widget(build, *preview, "Label-Name", "UILabel"))
        return false;
    garage.compoundViewObj = ArrayOfObjects({places, picker});
    garage.compoundObj = ArrayOfObjects(cards);
    garage.compoundCardTypeObj = ArrayOfObjects(badges);
    garage.spriteCompoundCardTypeIcon = ArrayOfWidgets<Game::UISprite>(types);
    return true;
}

// One card item: the face with its marks, the three grounds (car, experience with its value, joker
// with one face a joker), the selection mark, the buy face, the copies left and its tap.
bool AddCardItem(const CardBuild& build, GameObject& row, int32_t slot) {
    DemoContent& prefab = build.prefab;
    GameObject& item =
        Holder(prefab, row, Numbered("CardItem", slot).c_str(), (slot - 3.5f) * kRowPitch, kRowItemY);
    GameObject& face = Holder(prefab, item, "UI-CardInfo", 0, 0);
    ScriptBehaviour* expGround = Widget(build, item, "BG1", "UISprite");
    ScriptBehaviour* jokerGround = Widget(build, item, "BG2", "UISprite");
    bool made = AddCardFace(build, face, "CardType", true) && Widget(build, item, "BG0", "UISprite") != nullptr &&
                expGround != nullptr && jokerGround != nullptr &&
                Widget(build, *expGround->GetGameObject(), "Label", "UILabel") != nullptr &&
                Widget(build, item, "Toggle-Select", "UIToggle") != nullptr &&
                Widget(build, item, "Btn-Buy", "UIButton") != nullptr &&
                Widget(build, item, "Label-Count", "UILabel") != nullptr && AddCardTrigger(prefab, item, "SelectCardItem");
    for (const int32_t joker : kJokers)
        made = made && Widget(build, *jokerGround->GetGameObject(), Numbered("JGrade", joker).c_str(), "UISprite");
    // Kept off: the grid shows the joker's ground and its one grade mark on a joker card only, and
    // over any other face they would stand as a grey plate.
    if (made)
        jokerGround->GetGameObject()->SetActive(false);
    return made;
}

} // namespace

Game::ArrayOf<OrvexEngine::GameObject>* GarageObjectArray(const std::vector<GameObject*>& objects) {
    return ArrayOfObjects(objects);
}

GameObject* AddGarageCardRowPrefab(DemoContent& prefab, const DemoData::TitleArt& art) {
    const CardBuild build{prefab, art};
    GameObject* row = prefab.AddGameObject("CardRow");
    for (int32_t slot = 0; slot < kSlotCount; ++slot)
        if (!AddCardItem(build, *row, slot))
            return nullptr;
    // Kept off: the grid switches each copy on once it sits under the grid's panel.
    row->SetActive(false);
    return row;
}

bool PlaceGarageCards(LobbyLayout& layout) {
    ScriptBehaviour* screen = nullptr;
    for (ScriptBehaviour* component : layout.Components())
        if (component->GetScriptClassName() == "GarageUIManager")
            screen = component;
    if (screen == nullptr)
        return false;
    auto& garage = DemoData::LayoutOf<Game::GarageUIManager>(*screen);
    return PlaceCarData(layout, garage) && PlaceStrips(layout, garage) && PlaceCompound(layout, *screen, garage);
}

} // namespace Orvex
