// Tools/ContentBuilder/GameContent/GachaScreenPrefab.cpp
#include "Tools/ContentBuilder/GameContent/GachaScreenPrefab.h"

#include "Assets/garage_data/GarageDataScripts.h"
#include "Assets/kit/ManagedTypeOf.h"
#include "Assets/shop/GachaUIScreen.h"
#include "Assets/shop/ShopScripts.h"
#include "Assets/ui/EventDelegate.h"
#include "Assets/ui/TweenAlpha.h"
#include "Assets/ui/UIButton.h"
#include "Assets/ui/UIGrid.h"
#include "Assets/ui/UIPanel.h"
#include "Assets/ui/UIScripts.h"
#include "Assets/ui/UIToggle.h"
#include "OrvexEngine/Api/AnimationCurve.h"
#include "Platform/ManagedRuntime/ManagedHeap.h"
#include "Runtime/Animation/Animation.h"
#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Animation/AnimationState.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Managed/ScriptBehaviour.h"
#include "Runtime/ObjectModel/ComponentRequirement.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/Particles/ParticleSystem.h"
#include "Runtime/Particles/ParticleSystemRenderer.h"
#include "Tools/ContentBuilder/EngineDemo/DemoContent.h"
#include "Tools/ContentBuilder/GameContent/LobbyLayout.h"
#include "Tools/ContentBuilder/GameContent/MenuScreenContent.h"

#include <map>
#include <set>
#include <string>
#include <vector>

namespace Orvex {
namespace gacha_layout {

using DemoData::kSpriteButton;
using DemoData::kSpriteDialog;
using DemoData::kSpriteWhite;
using DemoData::kTextColor;

constexpr const char* kGachaAtlasName = "GachaAtlas";
// Over the lobby's panels and under the common pop-up's.
constexpr int32_t kGachaDepth = 150;
constexpr float kPageWidth = 720.0f;
// Every button stands in a cell of its own, so that no two that show together share a touch.
constexpr float kButtonWidth = 110.0f;
constexpr float kButtonHeight = 40.0f;
constexpr float kButtonPitchX = 125.0f;
constexpr float kButtonPitchY = 55.0f;
constexpr int32_t kButtonsPerRow = 8;
constexpr ColorLayout kToggleOn{1, 0.85f, 0.2f, 1};

// The kit component of that class the layout added on the object, or null.
ScriptBehaviour* ComponentOn(LobbyLayout& layout, GameObject& object, const char* className) {
    for (ScriptBehaviour* script : layout.Components())
        if (script->GetGameObject() == &object && script->GetScriptClassName() == className)
            return script;
    return nullptr;
}

template <typename Widget>
bool Is(const Game::ScreenWidget& widget) {
    return widget.widgetClass == &Game::ManagedClassFor<Widget*>;
}

// Every described path once, widgets first, each where its kind stands: buttons in their cells,
// labels and sprites dressed, everything else at its parent's place.
class Placer {
public:
    explicit Placer(LobbyLayout& layout) : m_Layout(layout) {
        for (const Game::ScreenButton& button : Game::GachaUIScreen::kButtons)
            m_Buttons.insert(button.path);
    }

    bool PlaceAll() {
        for (const Game::ScreenWidget& widget : Game::GachaUIScreen::kWidgets)
            PlaceWidget(widget);
        for (const Game::ScreenButton& button : Game::GachaUIScreen::kButtons)
            if (m_Placed.insert(button.path).second)
                PlaceButton(button.path);
        return m_Failed == 0;
    }

    GameObject* Object(const std::string& path) {
        return m_Objects.count(path) != 0 ? m_Objects[path] : nullptr;
    }

private:
    Game::ScreenLook ButtonCell() {
        const int32_t at = m_NextCell++;
        return {-440.0f + kButtonPitchX * static_cast<float>(at % kButtonsPerRow),
                330.0f - kButtonPitchY * static_cast<float>(at / kButtonsPerRow), kButtonWidth,
                kButtonHeight};
    }

    void Keep(const std::string& path, GameObject* object) {
        if (object == nullptr)
            ++m_Failed;
        else
            m_Objects[path] = object;
    }

    void PlaceButton(const char* path) {
        GameObject* button = m_Layout.Place(path, ButtonCell());
        if (button != nullptr)
            m_Layout.DecorationSprite(*button, "Sprite_bg", kSpriteButton,
                                      {0, 0, int32_t(kButtonWidth), int32_t(kButtonHeight), 12});
        Keep(path, button);
    }

    void PlaceWidget(const Game::ScreenWidget& widget) {
        const std::string path = widget.path;
        if (!m_Placed.insert(path).second)
            return;
        if (m_Buttons.count(path) != 0) {
            PlaceButton(widget.path);
            return;
        }
        ScriptBehaviour* made = nullptr;
        if (Is<Game::UILabel>(widget))
            made = m_Layout.Label(widget.path, "", 18, {0, 0, 160, 22, 20, kTextColor});
        else if (Is<Game::UISprite>(widget))
            made = m_Layout.Sprite(widget.path, kSpriteWhite, {0, 0, 48, 48, 15});
        else if (Is<Game::UIButton>(widget))
            made = PlaceOwnButton(widget.path);
        else if (widget.widgetClass != nullptr)
            made = m_Layout.Widget(widget.path, {});
        if (widget.widgetClass != nullptr) {
            Keep(path, made != nullptr ? made->GetGameObject() : nullptr);
            if (made != nullptr && Is<Game::UIToggle>(widget))
                DressToggle(*made);
            return;
        }
        Keep(path, m_Layout.Place(widget.path));
    }

    // A button no method is wired to takes touches in its cell, which the screen switches.
    ScriptBehaviour* PlaceOwnButton(const char* path) {
        const Game::ScreenLook cell = ButtonCell();
        ScriptBehaviour* button = m_Layout.Widget(path, cell);
        if (button != nullptr &&
            !DemoData::AddTouchBox(m_Layout.Prefab(), *button->GetGameObject(), cell.width, cell.height))
            return nullptr;
        return button;
    }

    // A toggle a finger switches, drawn by its check mark.
    void DressToggle(ScriptBehaviour& toggle) {
        GameObject& object = *toggle.GetGameObject();
        ScriptBehaviour* mark =
            m_Layout.DecorationSprite(object, "Sprite_on", kSpriteWhite, {-38, 0, 14, 14, 13, kToggleOn});
        if (mark == nullptr) {
            ++m_Failed;
            return;
        }
        DemoData::LayoutOf<Game::UIToggle>(toggle).activeSprite = &DemoData::LayoutOf<Game::UIWidget>(*mark);
        if (m_Buttons.count(object.GetName()) == 0 &&
            !DemoData::AddTouchBox(m_Layout.Prefab(), object, 100, 44))
            ++m_Failed;
    }

    LobbyLayout& m_Layout;
    std::set<std::string> m_Buttons;
    std::set<std::string> m_Placed;
    std::map<std::string, GameObject*> m_Objects;
    int32_t m_NextCell = 0;
    int32_t m_Failed = 0;
};

template <typename Element>
Game::ArrayOf<Element>* NewArray(size_t count) {
    return reinterpret_cast<Game::ArrayOf<Element>*>(
        ManagedHeap::NewArray(Game::ManagedClassFor<Element>(), static_cast<int32_t>(count)));
}

// The kit widgets of that class on the paths, in order; null when one lacks it.
template <typename Widget>
Game::ArrayOf<Widget*>* Widgets(LobbyLayout& layout, Placer& placer, const char* className,
                                const std::vector<std::string>& paths) {
    auto* array = NewArray<Widget*>(paths.size());
    for (size_t at = 0; at < paths.size(); ++at) {
        GameObject* object = placer.Object(paths[at]);
        ScriptBehaviour* widget = object != nullptr ? ComponentOn(layout, *object, className) : nullptr;
        if (widget == nullptr) {
            PrintfConsole("UIGacha/Gacha: no %s at %s\n", className, paths[at].c_str());
            return nullptr;
        }
        array->begin()[at] = &DemoData::LayoutOf<Widget>(*widget);
    }
    return array;
}

Game::ArrayOf<OrvexEngine::GameObject>* Objects(Placer& placer, const std::vector<std::string>& paths) {
    auto* array = NewArray<OrvexEngine::GameObject>(paths.size());
    for (size_t at = 0; at < paths.size(); ++at) {
        GameObject* object = placer.Object(paths[at]);
        if (object == nullptr)
            return nullptr;
        array->begin()[at] = DemoData::HandleOf<OrvexEngine::GameObject>(*object);
    }
    return array;
}

std::vector<std::string> Numbered(const std::string& stem, int32_t first, int32_t last,
                                  const std::string& tail = "") {
    std::vector<std::string> paths;
    for (int32_t number = first; number <= last; ++number)
        paths.push_back(stem + std::to_string(number) + tail);
    return paths;
}

// A legacy clip of the length that calls the events' methods by name on the object's scripts; its
// curve only holds the object where it stands.
AnimationClip* MakeEventClip(const char* name, float seconds,
                             const std::vector<std::pair<float, const char*>>& events) {
    auto* clip = static_cast<AnimationClip*>(
        Object::Produce(AnimationClip::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    if (clip == nullptr)
        return nullptr;
    clip->SetName(name);
    clip->m_WrapMode = AnimationState::kOnce;
    Vector3Curve curve;
    for (const float time : {0.0f, seconds})
        curve.curve.AddKey(AnimationCurveVector3::Keyframe(time, Vector3f(0.0f, 0.0f, 0.0f)));
    clip->m_PositionCurves.push_back(curve);
    for (const auto& [time, method] : events) {
        AnimationEvent event;
        event.time = time;
        event.functionName = method;
        clip->m_Events.push_back(event);
    }
    clip->OnLoaded(0);
    return clip;
}

// The object's legacy animation over its clip, played when asked; with a relay of its events when
// they are named.
Animation* AddAnimation(DemoContent& prefab, GameObject& object, const char* clipName, float seconds,
                        const std::vector<std::pair<float, const char*>>& events,
                        std::vector<ScriptBehaviour*>& components) {
    AnimationClip* clip = MakeEventClip(clipName, seconds, events);
    std::string error;
    auto* animation =
        clip != nullptr ? static_cast<Animation*>(AddComponentByName(object, "Animation", error)) : nullptr;
    if (animation == nullptr) {
        PrintfConsole("UIGacha/Gacha: the animation %s cannot be made: %s\n", clipName, error.c_str());
        return nullptr;
    }
    prefab.AddObject(*clip);
    prefab.AddObject(*animation);
    animation->m_PlayAutomatically = false;
    animation->m_Animation = PPtr<AnimationClip>(clip->GetInstanceID());
    animation->m_Animations.push_back(animation->m_Animation);
    if (!events.empty()) {
        ScriptBehaviour* relay =
            prefab.AddScript(object, Game::kShopAssemblyName, "", "GachaAnimationHandler");
        if (relay == nullptr)
            return nullptr;
        components.push_back(relay);
    }
    return animation;
}

ParticleSystem* AddParticles(DemoContent& prefab, GameObject& object) {
    std::string error;
    auto* system =
        static_cast<ParticleSystem*>(object.ProduceAndAttachComponent(ParticleSystem::kClassID, error));
    if (system == nullptr) {
        PrintfConsole("UIGacha/Gacha: no particles at %s: %s\n", object.GetName(), error.c_str());
        return nullptr;
    }
    prefab.AddObject(*system);
    // The system brings its renderer, which the content frees as it does every object it holds.
    if (Component* renderer = object.QueryComponentDerivedFrom(ParticleSystemRenderer::kClassID))
        prefab.AddObject(*renderer);
    return system;
}

Game::ArrayOf<OrvexEngine::ParticleSystem>* ParticleArray(DemoContent& prefab, Placer& placer,
                                                          const std::vector<std::string>& paths) {
    auto* array = NewArray<OrvexEngine::ParticleSystem>(paths.size());
    for (size_t at = 0; at < paths.size(); ++at) {
        GameObject* object = placer.Object(paths[at]);
        ParticleSystem* system = object != nullptr ? AddParticles(prefab, *object) : nullptr;
        if (system == nullptr)
            return nullptr;
        array->begin()[at] = DemoData::HandleOf<OrvexEngine::ParticleSystem>(*system);
    }
    return array;
}

// The effect cameras stay off: the screen only sets their depths.
Game::ArrayOf<OrvexEngine::Camera>* EffectCameras(DemoContent& prefab, Placer& placer) {
    const std::vector<std::string> paths = Numbered("Panel-Effect/Camera", 0, 1);
    auto* array = NewArray<OrvexEngine::Camera>(paths.size());
    for (size_t at = 0; at < paths.size(); ++at) {
        GameObject* object = placer.Object(paths[at]);
        std::string error;
        auto* camera = object != nullptr
                           ? static_cast<Camera*>(object->ProduceAndAttachComponent(Camera::kClassID, error))
                           : nullptr;
        if (camera == nullptr)
            return nullptr;
        prefab.AddObject(*camera);
        camera->SetDepth(-1.0f);
        camera->SetEnabled(false);
        array->begin()[at] = DemoData::HandleOf<OrvexEngine::Camera>(*camera);
    }
    return array;
}

bool AddTweens(DemoContent& prefab, Placer& placer, const std::vector<std::string>& paths,
               const char* tweenClass, std::vector<ScriptBehaviour*>& components) {
    for (const std::string& path : paths) {
        GameObject* object = placer.Object(path);
        ScriptBehaviour* tween =
            object != nullptr ? prefab.AddScript(*object, Game::kUIAssemblyName, "", tweenClass) : nullptr;
        if (tween == nullptr)
            return false;
        components.push_back(tween);
    }
    return true;
}

// The build's white flash: the fade-in's end turns the card over, the fade-out's end goes on to
// the shine of a built car or the wing of an over-limit.
bool AddWhiteFlash(DemoContent& prefab, Placer& placer, ScriptBehaviour& screen,
                   std::vector<ScriptBehaviour*>& components) {
    constexpr float kFlashSeconds = 0.3f;
    struct Flash {
        const char* path;
        float from, to;
        const char* finished;
    };
    const OrvexEngine::ScriptBehaviour target(reinterpret_cast<ScriptBehaviourLayout*>(screen.GetInstance()));
    for (const Flash& flash : {Flash{"Panel-Effect/Build1", 0, 1, "ReverseWhiteEffect"},
                               Flash{"Panel-Effect/Build2", 1, 0, "EndWhiteEffect"}}) {
        GameObject* object = placer.Object(flash.path);
        ScriptBehaviour* script =
            object != nullptr ? prefab.AddScript(*object, Game::kUIAssemblyName, "", "TweenAlpha") : nullptr;
        if (script == nullptr)
            return false;
        auto& tween = DemoData::LayoutOf<Game::TweenAlpha>(*script);
        tween.from = flash.from;
        tween.to = flash.to;
        tween.duration = kFlashSeconds;
        tween.animationCurve = OrvexEngine::AnimationCurve::Linear(0, 0, 1, 1);
        Game::EventDelegate::AddStored(tween.onFinished, target, flash.finished);
        components.push_back(script);
    }
    return true;
}

// The animations, the tweens the screen replays, the particles and the cameras.
bool AddEffects(DemoContent& prefab, Placer& placer, Game::GachaUIManager& gacha,
                std::vector<ScriptBehaviour*>& components) {
    GameObject* curtain = placer.Object("Panel-Effect/Effect0/Curtain");
    GameObject* shine = placer.Object("Panel-Effect/Effect1/Shine");
    GameObject* highCard = placer.Object("Panel-Effect/Effect4/HighCard");
    if (curtain == nullptr || shine == nullptr || highCard == nullptr)
        return false;
    Animation* fade =
        AddAnimation(prefab, *curtain, "GachaCurtainFade", 0.5f, {{0.5f, "OnStopAnimation"}}, components);
    Animation* shining = AddAnimation(prefab, *shine, "GachaShine", 0.6f,
                                      {{0.3f, "OnStopParticle"}, {0.6f, "OnStopAnimation"}}, components);
    Animation* high =
        AddAnimation(prefab, *highCard, "GachaHighCard", 0.8f, {{0.8f, "OnStopAnimation"}}, components);
    if (fade == nullptr || shining == nullptr || high == nullptr)
        return false;
    gacha.gachaAnimation = DemoData::HandleOf<OrvexEngine::Animation>(*fade);
    gacha.gachaShineAnimation = DemoData::HandleOf<OrvexEngine::Animation>(*shining);
    gacha.gachaHighCardAnimation = DemoData::HandleOf<OrvexEngine::Animation>(*high);
    gacha.curtainAnimation = NewArray<OrvexEngine::Animation>(4);
    for (int32_t at = 0; at < 4; ++at) {
        GameObject* part = placer.Object("Panel-Effect/Effect0/Curtain" + std::to_string(at + 1));
        Animation* open =
            part != nullptr ? AddAnimation(prefab, *part, "GachaCurtainOpen", 0.4f, {}, components) : nullptr;
        if (open == nullptr)
            return false;
        gacha.curtainAnimation->begin()[at] = DemoData::HandleOf<OrvexEngine::Animation>(*open);
    }
    GameObject* dust = placer.Object("Panel-Effect/Dust");
    ParticleSystem* dustSystem = dust != nullptr ? AddParticles(prefab, *dust) : nullptr;
    if (dustSystem == nullptr)
        return false;
    gacha.particleObj = DemoData::HandleOf<OrvexEngine::ParticleSystem>(*dustSystem);
    gacha.starParticleObj = ParticleArray(prefab, placer, Numbered("Panel-Effect/Effect3/Stars", 1, 2));
    gacha.shineParticleObj =
        ParticleArray(prefab, placer, Numbered("Panel-Effect/Effect1/ShineParticle", 1, 2));
    gacha.effectCarmera = EffectCameras(prefab, placer);
    return gacha.starParticleObj != nullptr && gacha.shineParticleObj != nullptr &&
           gacha.effectCarmera != nullptr &&
           AddTweens(prefab, placer, Numbered("Panel-Main/Lucky/Icon", 1, 7, "/Shine"), "TweenAlpha",
                     components) &&
           AddTweens(prefab, placer, Numbered("Panel-Effect/Effect8/Wing", 1, 2), "TweenAlpha", components) &&
           AddTweens(prefab, placer, {"Panel-Effect/Effect8/Wing2"}, "TweenScale", components);
}

// The arrays the controller holds, in the order its code numbers them.
bool FillArrays(LobbyLayout& layout, Placer& placer, Game::GachaUIManager& gacha) {
    std::vector<std::string> pages = {"Panel-Main/Shared"};
    for (const std::string& page : Numbered("Panel-Main/Page", 1, 4))
        pages.push_back(page);
    gacha.gachaObject = Objects(placer, pages);
    gacha.toggleGacha =
        Widgets<Game::UIToggle>(layout, placer, "UIToggle", Numbered("Panel-Main/Tabs/Toggle-Tab", 1, 4));
    gacha.luckyIcon =
        Widgets<Game::UISprite>(layout, placer, "UISprite", Numbered("Panel-Main/Lucky/Icon", 1, 7));
    gacha.tutorialCharacter = Objects(placer, Numbered("Panel-Tutorial/Guide", 1, 2));
    gacha.tutorialObject = Objects(placer, Numbered("Panel-Tutorial/Step", 1, 3));
    gacha.uiEffectObj = Objects(placer, Numbered("Panel-Effect/Effect", 0, 11));
    gacha.uiSequenceCardObj = Objects(placer, Numbered("Panel-Effect/Effect11/Slot", 1, 10));
    gacha.carGradeObj = Objects(placer, Numbered("Panel-Effect/Effect1/Star", 1, 6));
    gacha.gachaAniBGTexture =
        Widgets<Game::UITexture>(layout, placer, "UITexture", Numbered("Panel-Effect/Effect0/BG", 1, 2));
    gacha.carTypeIcon =
        Widgets<Game::UISprite>(layout, placer, "UISprite", Numbered("Panel-Effect/Effect7/RoadType", 1, 2));
    gacha.sliderCarInfo =
        Widgets<Game::UISlider>(layout, placer, "UISlider", Numbered("Panel-Effect/Effect7/Stat", 1, 5));
    gacha.labelCarInfo = Widgets<Game::UILabel>(layout, placer, "UILabel",
                                                Numbered("Panel-Effect/Effect7/Stat", 1, 5, "/Label"));
    gacha.buildEffect =
        Widgets<Game::UISprite>(layout, placer, "UISprite", Numbered("Panel-Effect/Build", 1, 2));
    gacha.uniqueIconEffect =
        Widgets<Game::UISprite>(layout, placer, "UISprite", Numbered("Panel-Effect/Effect8/Wing", 1, 2));
    gacha.btnCoinShop = Widgets<Game::UIButton>(layout, placer, "UIButton",
                                                {"Panel-CoinShop/Button-Info", "Panel-CoinShop/Button-Buy"});
    gacha.coinResultBtn = Widgets<Game::UIButton>(
        layout, placer, "UIButton",
        {"Panel-Effect/Effect10/Button-Build", "Panel-Effect/Effect10/Button-Close",
         "Panel-Effect/Effect10/Button-Collection", "Panel-Effect/Effect10/Button-OverLimit"});
    Game::ArrayOf<Game::UIButton*>* single =
        Widgets<Game::UIButton>(layout, placer, "UIButton",
                                {"Panel-Effect/Effect5/Normal/Button-Again", "Panel-Main/Button-Catalogue"});
    if (single == nullptr)
        return false;
    gacha.btnAgain = single->begin()[0];
    gacha.btnCatalogue = single->begin()[1];
    return gacha.gachaObject != nullptr && gacha.toggleGacha != nullptr && gacha.luckyIcon != nullptr &&
           gacha.tutorialCharacter != nullptr && gacha.tutorialObject != nullptr &&
           gacha.uiEffectObj != nullptr && gacha.uiSequenceCardObj != nullptr &&
           gacha.carGradeObj != nullptr && gacha.gachaAniBGTexture != nullptr &&
           gacha.carTypeIcon != nullptr && gacha.sliderCarInfo != nullptr && gacha.labelCarInfo != nullptr &&
           gacha.buildEffect != nullptr && gacha.uniqueIconEffect != nullptr &&
           gacha.btnCoinShop != nullptr && gacha.coinResultBtn != nullptr;
}

// A list page: its slots in rows of four, each with its trigger, selection toggle, car icon and the
// card's parts the lists write; kept off, as the list switches each copy on under its grid.
constexpr int32_t kSlotColumns = 4;
constexpr float kSlotPitchX = 170.0f;
constexpr float kSlotPitchY = 150.0f;
constexpr int32_t kSlotIcon = 120;

ScriptBehaviour* AddWidget(DemoContent& prefab, GameObject& parent, const char* name, const char* className,
                           std::vector<ScriptBehaviour*>& components) {
    GameObject* object = prefab.AddGameObject(name, &parent);
    ScriptBehaviour* widget =
        object != nullptr ? prefab.AddScript(*object, Game::kUIAssemblyName, "", className) : nullptr;
    if (widget != nullptr) {
        object->SetActive(true);
        components.push_back(widget);
    }
    return widget;
}

bool AddSlot(DemoContent& prefab, const DemoData::TitleArt& art, GameObject& slot, bool coinShop,
             std::vector<ScriptBehaviour*>& components) {
    using DemoData::DressLabel;
    using DemoData::DressSprite;
    ScriptBehaviour* toggle = AddWidget(prefab, slot, "Toggle", "UIToggle", components);
    ScriptBehaviour* mark =
        toggle != nullptr ? AddWidget(prefab, *toggle->GetGameObject(), "Sprite_on", "UISprite", components)
                          : nullptr;
    ScriptBehaviour* icon = AddWidget(prefab, slot, "Texture_Icon", "UITexture", components);
    GameObject* info = prefab.AddGameObject("UI-CarInfo", &slot);
    if (mark == nullptr || icon == nullptr || info == nullptr)
        return false;
    info->SetActive(true);
    DressSprite(*mark, art, kSpriteWhite, {0, 0, kSlotIcon + 12, kSlotIcon + 12, 1, kToggleOn});
    DemoData::LayoutOf<Game::UIToggle>(*toggle).activeSprite = &DemoData::LayoutOf<Game::UIWidget>(*mark);
    DemoData::Place(*icon, {0, 10, kSlotIcon, 80, 2});
    struct Part {
        const char* name;
        const char* className;
        const char* sprite;
        DemoData::WidgetLook look;
    };
    const Part parts[] = {
        {"Grade", "UISprite", "popup_c0", {-48, 44, 24, 24, 4}},
        {"Label-CarName", "UILabel", nullptr, {0, -42, 150, 20, 5, kTextColor}},
        {"Dim", "UISprite", kSpriteWhite, {0, 0, kSlotIcon, kSlotIcon, 6, {0, 0, 0, 0.5f}}},
        {"CheckIcon", "UISprite", kSpriteButton, {44, 44, 24, 24, 7}},
        {"Label-Lock", "UILabel", nullptr, {0, 0, 100, 20, 8, kTextColor}},
        {"new", "UISprite", "mn_new", {-44, -20, 28, 16, 7}},
    };
    for (const Part& part : parts) {
        ScriptBehaviour* widget = AddWidget(prefab, *info, part.name, part.className, components);
        if (widget == nullptr)
            return false;
        if (part.sprite != nullptr)
            DressSprite(*widget, art, part.sprite, part.look);
        else
            DressLabel(*widget, art, "", 16, part.look);
    }
    if (!coinShop)
        return true;
    ScriptBehaviour* price = AddWidget(prefab, *info, "Label-Price", "UILabel", components);
    ScriptBehaviour* coin =
        price != nullptr ? AddWidget(prefab, *price->GetGameObject(), "CoinIcon", "UISprite", components)
                         : nullptr;
    if (coin == nullptr)
        return false;
    DressLabel(*price, art, "", 16, {10, -62, 100, 20, 5, kTextColor});
    DressSprite(*coin, art, "comm_class_coin", {-60, 0, 18, 18, 5});
    return true;
}

GameObject* AddListPage(DemoContent& prefab, const DemoData::TitleArt& art, MenuScreenContent& content,
                        bool coinShop, std::vector<ScriptBehaviour*>& components) {
    GameObject* page = prefab.AddGameObject(coinShop ? "CardPage" : "CarPage");
    const int32_t slots = coinShop ? 8 : 12;
    const char* prefix = coinShop ? "CardItem" : "CarItem";
    for (int32_t at = 0; at < slots; ++at) {
        GameObject* slot = prefab.AddGameObject((prefix + std::to_string(at + 1)).c_str(), page);
        if (slot == nullptr)
            return nullptr;
        slot->GetTransformComponent()->SetLocalPosition(
            Vector3f(-255.0f + kSlotPitchX * static_cast<float>(at % kSlotColumns),
                     150.0f - kSlotPitchY * static_cast<float>(at / kSlotColumns), 0.0f));
        slot->SetActive(true);
        ScriptBehaviour* trigger =
            coinShop
                ? prefab.AddScript(*slot, Game::kShopAssemblyName, "", "GachaTrigger")
                : prefab.AddScript(*slot, Game::kGarageAssemblyName, "", "CarDetailInfoScrollItemTrigger");
        if (trigger == nullptr || !AddSlot(prefab, art, *slot, coinShop, components))
            return nullptr;
        components.push_back(trigger);
        if (coinShop && !content.AddMessageButton(
                            *slot, *reinterpret_cast<ScriptBehaviourLayout*>(trigger->GetInstance()),
                            "SelectCardItem", kSlotIcon, kSlotIcon))
            return nullptr;
    }
    return page;
}

// The catalogue's and the coin shop's grids page sideways, a page a cell.
bool SetGrids(LobbyLayout& layout, Placer& placer, MenuScreenContent& content,
              std::vector<ScriptBehaviour*>& components) {
    for (const char* grid : {"Panel-Catalogue/ScrollView/Grid", "Panel-CoinShop/ScrollView/Grid"}) {
        GameObject* object = placer.Object(grid);
        const bool coinShop = std::string(grid).starts_with("Panel-CoinShop");
        GameObject* page = object != nullptr
                               ? AddListPage(layout.Prefab(), layout.Art(), content, coinShop, components)
                               : nullptr;
        ScriptBehaviour* list = page != nullptr ? ComponentOn(layout, *object, "GachaScrollList") : nullptr;
        if (list == nullptr || !DemoContent::SetScriptReference(*list, "Item", *page))
            return false;
        ScriptBehaviour* pages = object != nullptr
                                     ? layout.Prefab().AddScript(*object, Game::kUIAssemblyName, "", "UIGrid")
                                     : nullptr;
        if (pages == nullptr)
            return false;
        auto& fields = DemoData::LayoutOf<Game::UIGrid>(*pages);
        fields.arrangement = static_cast<int32_t>(Game::UIGridArrangement::Horizontal);
        fields.cellWidth = kPageWidth;
        components.push_back(pages);
    }
    return true;
}

} // namespace gacha_layout

GameObject* AddGachaScreenPrefab(DemoContent& prefab) {
    using namespace gacha_layout;
    Game::RegisterShopScripts();
    // The catalogue's slots hold the garage data's card trigger.
    Game::RegisterGarageDataScripts();
    std::vector<ScriptBehaviour*> components;
    DemoData::TitleArt art;
    GameObject* root = prefab.AddGameObject("Gacha");
    ScriptBehaviour* panel = prefab.AddScript(*root, Game::kUIAssemblyName, "", "UIPanel");
    ScriptBehaviour* screen = prefab.AddScript(*root, Game::kShopAssemblyName, "", "GachaUIManager");
    if (panel == nullptr || screen == nullptr ||
        !DemoData::AddCellArt(prefab, *root, art, kGachaAtlasName, kGachaAtlasSprites, kGachaAtlasCells) ||
        !DemoContent::SetScriptReference(*screen, "AtlasGacha", *art.atlas))
        return nullptr;
    art.atlas->GetGameObject()->SetName(kGachaAtlasName);
    DemoData::SetPanelShown(*panel);
    components.insert(components.end(), {panel, screen});
    MenuScreenContent content(prefab, components);
    Game::ScreenBuilder builder(content, *root, Game::kGachaUIScreen,
                                *reinterpret_cast<ScriptBehaviourLayout*>(screen->GetInstance()));
    LobbyLayout layout(prefab, builder, content, art, components);
    layout.DecorationSprite(layout.Decoration("Background", {0, 0}), "Sprite_bg", kSpriteDialog,
                            {0, 0, 1024, 768, 0});
    Placer placer(layout);
    auto& gacha = DemoData::LayoutOf<Game::GachaUIManager>(*screen);
    const bool placed = placer.PlaceAll() && FillArrays(layout, placer, gacha) &&
                        AddEffects(prefab, placer, gacha, components) &&
                        AddWhiteFlash(prefab, placer, *screen, components) &&
                        SetGrids(layout, placer, content, components);
    if (!placed || !builder.Finish())
        return nullptr;
    DemoData::LayoutOf<Game::UIPanel>(*panel).depth = kGachaDepth;
    for (ScriptBehaviour* component : components)
        if (component != panel && component->GetScriptClassName() == "UIPanel")
            DemoData::LayoutOf<Game::UIPanel>(*component).depth += kGachaDepth + 1;
    root->SetActive(true);
    for (ScriptBehaviour* component : components)
        component->SetEnabled(true);
    return root;
}

} // namespace Orvex
