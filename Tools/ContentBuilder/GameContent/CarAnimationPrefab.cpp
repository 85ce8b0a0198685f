// Tools/ContentBuilder/GameContent/CarAnimationPrefab.cpp
#include "Tools/ContentBuilder/GameContent/CarAnimationPrefab.h"
#include "Tools/ContentBuilder/GameContent/CollectionLayoutParts.h"

#include "Assets/garage/CarAnimationScreen.h"
#include "Assets/garage/GarageScreenScripts.h"
#include "Assets/kit/ManagedTypeOf.h"
#include "Assets/shop/RenderQueueModifier.h"
#include "Assets/shop/ShopScripts.h"
#include "Assets/ui/EventDelegate.h"
#include "Assets/ui/TweenAlpha.h"
#include "Assets/ui/UIButton.h"
#include "Assets/ui/UIPanel.h"
#include "Assets/ui/UIScripts.h"
#include "Platform/ManagedRuntime/ManagedHeap.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Managed/ScriptBehaviour.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/Particles/ParticleSystem.h"
#include "Runtime/Particles/ParticleSystemRenderer.h"
#include "Runtime/Shaders/Material.h"
#include "Tools/ContentBuilder/EngineDemo/DemoContent.h"
#include "Tools/ContentBuilder/GameContent/EffectCamera.h"
#include "Tools/ContentBuilder/GameContent/EffectClip.h"
#include "Tools/ContentBuilder/GameContent/GarageScreenPrefab.h"
#include "Tools/ContentBuilder/GameContent/LobbyLayout.h"
#include "Tools/ContentBuilder/GameContent/MenuScreenContent.h"

#include <string>
#include <vector>

namespace Orvex {
// Named apart from its neighbours' helpers, which share its unity source.
namespace car_animation_layout {

using DemoData::kSpriteButton;
using DemoData::kSpriteDialog;
using DemoData::kSpriteWhite;
using DemoData::kTextColor;
using CollectionLayoutParts::AllMade;
using CollectionLayoutParts::WidgetArray;
using DemoData::LayoutOf;

// Used twice: for the atlas that AddCellArt makes and as the name given to the atlas's game
// object.
constexpr const char* kAtlasName = "DualGarageV2Atlas";
// Over the mailbox and under the common pop-up, which asks about the build.
constexpr int32_t kRevealDepth = 170;
constexpr float kFlashSeconds = 0.3f;
constexpr float kShineSeconds = 1.0f;
constexpr ColorLayout kBarTrack{0.15f, 0.15f, 0.18f, 1};
constexpr ColorLayout kBarFill{0.2f, 0.6f, 0.95f, 1};
// Serves as both the system's length and each spark's lifetime, so sparks born at the start last
// exactly as long as the system runs.
constexpr float kBurstSeconds = 1.2f;
// Both the size of the burst and the limit on live particles. Kept as one constant, the limit can
// never cut the burst short.
constexpr int32_t kBurstSparks = 30;
constexpr float kSparkSpeed = 320.0f;
constexpr float kSparkSize = 18.0f;
const ColorRGBAf kSparkColor(1.0f, 0.85f, 0.3f, 1.0f);

// A white flash over the window whose fade's end calls the reveal's next step.
ScriptBehaviour* PlaceFlash(LobbyLayout& layout, ScriptBehaviour& screen, const char* path, float from, float to,
                            const char* next) {
    // Depth 30 lies over everything PlaceViews puts down, whose highest is the glow at 20, and
    // 1024 x 768 matches the shine layer.
    ScriptBehaviour* flash = layout.Sprite(path, kSpriteWhite, {0, 0, 1024, 768, 30});
    ScriptBehaviour* tween =
        flash != nullptr ? layout.Prefab().AddScript(*flash->GetGameObject(), Game::kUIAssemblyName, "", "TweenAlpha") : nullptr;
    // The null travels in the list of flashes to FillArrays, which rejects the prefab when one is
    // missing.
    if (tween == nullptr)
        return nullptr;
    auto& fade = LayoutOf<Game::TweenAlpha>(*tween);
    fade.from = from;
    fade.to = to;
    fade.duration = kFlashSeconds;
    // The step is stored as the screen's instance and a method name. The name is plain text that
    // nothing here checks, so renaming the method in CarAnimationManager means changing the string
    // passed in as well.
    Game::EventDelegate::AddStored(fade.onFinished,
                                   OrvexEngine::ScriptBehaviour(reinterpret_cast<ScriptBehaviourLayout*>(screen.GetInstance())),
                                   next);
    // Left off so that the fade waits to be started. For the same reason the tween is not added to
    // layout.Components(): everything in that list is switched on at the end, and the flash would
    // then play at once.
    tween->SetEnabled(false);
    return flash;
}

// Returns nothing; a button that could not be made is noticed in FillArrays, which looks each one
// up by name. At 140 wide and 200 apart, the three leave gaps of 60.
void PlaceButton(LobbyLayout& layout, const char* path, const char* caption, float x) {
    if (GameObject* button = layout.Place(path, {x, -300, 140, 48})) {
        layout.DecorationSprite(*button, "Sprite_bg", kSpriteButton, {0, 0, 140, 48, 12});
        layout.DecorationLabel(*button, "Label_caption", caption, 18, {0, 0, 130, 22, 13, kTextColor});
    }
}

// Adds the layers in the order card, car, shine, info, and FillArrays copies that order into
// resultObj, so moving a push changes the index at which the screen finds a layer. Null layers are
// added too and rejected there. The result view's ground is handed back for the burst to stand in
// front of.
bool PlaceViews(LobbyLayout& layout, std::vector<GameObject*>& layers, ScriptBehaviour*& resultGround) {
    using namespace Game::CarAnimationScreen;
    layers.push_back(layout.Place("Result-Card", {0, 40}));
    layout.Sprite("Result-Card/CardType", "card_normal", {0, 0, 260, 360, 10});
    layout.Sprite("Result-Card/Grade", "", {-100, 150, 44, 24, 12});
    // Made as a bare widget, so its size and depth are set by the second call, which repeats the
    // position; change both together.
    if (ScriptBehaviour* icon = layout.Widget("Result-Card/Texture_Icon", {0, 20}))
        DemoData::Place(*icon, {0, 20, 220, 160, 11});
    layers.push_back(layout.Place("Result-Car", {0, 40}));
    layout.Sprite("Result-Car/UniqueIcon", "", {100, 150, 30, 20, 12});
    layout.Sprite("Result-Car/Grade", "", {-100, 150, 44, 24, 12});
    layout.Label("Result-Car/Label-Lvl", "", 20, {0, -140, 80, 24, 12, kTextColor});
    layout.Place("Result-Car/UI-OverLimit", {0, -170});
    // The marks stand side by side at x -22, 0 and 22, each 18 wide with a gap of 4.
    for (int32_t mark = 1; mark <= 3; ++mark)
        layout.Sprite(("Result-Car/UI-OverLimit/OverLimit" + std::to_string(mark)).c_str(), "",
                      {-44.0f + 22.0f * mark, 0, 18, 12, 12});
    GameObject* shine = layout.Place("Result-Shine", {0, 0, 1024, 768});
    layers.push_back(shine);
    if (shine != nullptr)
        layout.DecorationSprite(*shine, "Sprite_glow", kSpriteWhite, {0, 0, 300, 400, 20, {1, 1, 0.8f, 0.4f}});
    GameObject* shineObject = layout.Place("Result-Shine/Shine");
    // Its clip's end ends the shine as a touch on the layer would.
    if (shineObject == nullptr || AddEffectClip(layout.Prefab(), *shineObject, "CarShine", kShineSeconds) == nullptr)
        return false;
    // Placed last, yet its ground at depth 9 lies behind the card and the car, whose parts start
    // at 10: depth decides what covers what, not the order of these calls.
    GameObject* info = layout.Place("Result-Info");
    layers.push_back(info);
    if (info != nullptr)
        resultGround = layout.DecorationSprite(*info, "Sprite_bg", kSpriteDialog, {0, 0, 700, 560, 9});
    layout.Label("Result-Info/Label-CardName", "", 24, {0, 240, 500, 28, 12, kTextColor});
    layout.Label("Result-Info/Label-CardType", "", 18, {0, -200, 300, 22, 12, kTextColor});
    layout.Label("Result-Info/Label-CardAcceleType", "", 18, {0, -230, 300, 22, 12, kTextColor});
    // The paths' order in kButtons is also the order of btnResult, so close, build and OK are 0, 1
    // and 2 for the screen as well.
    PlaceButton(layout, kButtons[0], "Close", -200);
    PlaceButton(layout, kButtons[1], "Build", 0);
    PlaceButton(layout, kButtons[2], "OK", 200);
    return resultGround != nullptr;
}

// The result's burst: one spray of gold sparks over the car that the screen starts and stops
// itself, drawn on the UI layer by the screens' camera just in front of the result view's ground,
// wherever its panel puts that batch.
bool PlaceBurst(LobbyLayout& layout, Game::CarAnimationManager& reveal, ScriptBehaviour& resultGround) {
    DemoContent& prefab = layout.Prefab();
    GameObject* holder = layout.Place("Particle", {0, 40});
    std::string error;
    auto* system = holder != nullptr
                       ? static_cast<ParticleSystem*>(holder->ProduceAndAttachComponent(ParticleSystem::kClassID, error))
                       : nullptr;
    // The renderer is looked up, not added: attaching a particle system is expected to bring its
    // renderer with it.
    auto* renderer = system != nullptr ? static_cast<Renderer*>(holder->QueryComponentDerivedFrom(ParticleSystemRenderer::kClassID))
                                       : nullptr;
    ScriptBehaviour* modifier =
        renderer != nullptr ? prefab.AddScript(*holder, Game::kShopAssemblyName, "", "RenderQueueModifier") : nullptr;
    // One test is enough for the whole chain, as each step yields null when the one before it did.
    // The error text comes from attaching the particle system, so it may be empty when a later
    // step failed.
    if (modifier == nullptr) {
        PrintfConsole("The reveal's burst cannot be made: %s\n", error.c_str());
        return false;
    }
    auto& front = LayoutOf<Game::RenderQueueModifier>(*modifier);
    // The modifier follows the ground's widget instead of a fixed render queue, so the sparks stay
    // in front of that ground even when the panel's batches change.
    front.m_target = &LayoutOf<Game::UIWidget>(resultGround);
    front.m_type = Game::RenderQueueModifier::FRONT;
    layout.Components().push_back(modifier);
    // The system and its renderer were attached to the object directly, not through the prefab's
    // own calls, so each is handed to the prefab here, as the material is below.
    prefab.AddObject(*system);
    prefab.AddObject(*renderer);
    ParticleSystemSettings& settings = system->GetSettings();
    settings.playOnAwake = false;
    settings.looping = false;
    settings.lengthInSec = kBurstSeconds;
    EmissionModule& emission = system->GetEmissionModule();
    // With no steady rate, the single burst at time zero is the only source of sparks: 30 at once
    // and none after.
    emission.m_Rate.SetScalar(0.0f);
    emission.m_BurstCount = 1;
    emission.m_BurstTimes[0] = 0.0f;
    emission.m_BurstCounts[0] = kBurstSparks;
    InitialModule& initial = system->GetInitialModule();
    initial.m_StartLifetime.SetScalar(kBurstSeconds);
    // At 320 units a second for 1.2 seconds a spark gets 384 units from the car, unless something
    // slows it.
    initial.m_StartSpeed.SetScalar(kSparkSpeed);
    initial.m_StartSize.SetScalar(kSparkSize);
    initial.m_MaxNumParticles = kBurstSparks;
    system->SetStartColor(kSparkColor);
    Material* material = Material::CreateMaterial(*layout.Art().shader, 0);
    material->SetName("Reveal Burst");
    prefab.AddObject(*material);
    // The slot has to exist before the material can be put into it at index 0.
    renderer->SetMaterialCount(1);
    renderer->SetMaterial(PPtr<Material>(material->GetInstanceID()), 0);
    reveal.particleObj = DemoData::HandleOf<OrvexEngine::ParticleSystem>(*system);
    return true;
}

// The effect camera, which the screen moves over the screens' camera while the shine runs.
bool PlaceEffectCamera(LobbyLayout& layout, Game::CarAnimationManager& reveal) {
    GameObject* holder = layout.Place("Effect-Camera");
    Camera* camera = holder != nullptr ? AddEffectCamera(layout.Prefab(), *holder, "reveal") : nullptr;
    if (camera == nullptr)
        return false;
    // The screen gets a handle to the camera in its field, as it does for the particle system, and
    // does not have to search for it.
    reveal.effectCarmera = DemoData::HandleOf<OrvexEngine::Camera>(*camera);
    return true;
}

bool PlaceFigures(LobbyLayout& layout, Game::CarAnimationManager& reveal) {
    using namespace Game::CarAnimationScreen;
    std::vector<ScriptBehaviour*> labels;
    std::vector<ScriptBehaviour*> bars;
    // Rows are 40 apart: the labels stand at y 150, 110, 70, 30 and -10, each bar 6 below its
    // label. The loop needs five paths in both kFigures and kBars.
    for (int32_t at = 0; at < 5; ++at) {
        labels.push_back(layout.Label(kFigures[at], "", 18, {-150, 150.0f - 40.0f * at, 100, 22, 12, kTextColor}));
        ScriptBehaviour* bar = layout.Widget(kBars[at], {60, 144.0f - 40.0f * at});
        ScriptBehaviour* track = bar != nullptr ? layout.DecorationSprite(*bar->GetGameObject(), "Background", kSpriteWhite,
                                                                          {0, 0, 240, 10, 11, kBarTrack})
                                                : nullptr;
        ScriptBehaviour* fill = bar != nullptr ? layout.DecorationSprite(*bar->GetGameObject(), "Foreground", kSpriteWhite,
                                                                         {0, 0, 240, 10, 12, kBarFill})
                                               : nullptr;
        if (track == nullptr || fill == nullptr)
            return false;
        // The slider is tied to its fill by hand, which is why a missing fill stops the function.
        // The track is only a backdrop.
        LayoutOf<Game::UISlider>(*bar).foregroundWidget = &LayoutOf<Game::UIWidget>(*fill);
        bars.push_back(bar);
    }
    std::vector<ScriptBehaviour*> icons;
    for (int32_t at = 0; at < 2; ++at)
        icons.push_back(layout.Sprite(kTypeIcons[at], "comm_trac_m_info6", {-40.0f + 80.0f * at, -160, 30, 30, 12}));
    reveal.labelCarInfo = WidgetArray<Game::UILabel>(labels);
    reveal.sliderCarInfo = WidgetArray<Game::UISlider>(bars);
    reveal.carTypeIcon = WidgetArray<Game::UISprite>(icons);
    // The bars need no check here: a missing one leaves its track null, and the loop has already
    // returned false.
    return AllMade(labels) && AllMade(icons);
}

bool FillArrays(LobbyLayout& layout, Game::CarAnimationManager& reveal, const std::vector<GameObject*>& layers,
                const std::vector<ScriptBehaviour*>& flashes) {
    using namespace Game::CarAnimationScreen;
    // Comes first because the loop below dereferences every layer to make its handle.
    if (!AllMade(layers))
        return false;
    auto* held = reinterpret_cast<Game::ArrayOf<OrvexEngine::GameObject>*>(
        ManagedHeap::NewArray(Game::ManagedClassFor<OrvexEngine::GameObject>(), int32_t(layers.size())));
    for (size_t at = 0; at < layers.size(); ++at)
        held->begin()[at] = DemoData::HandleOf<OrvexEngine::GameObject>(*layers[at]);
    std::vector<ScriptBehaviour*> buttons;
    for (const char* path : kButtons) {
        // The part after the last slash is the object's name, so "A/B" gives "B". A path without a
        // slash is kept whole, since rfind then returns npos and adding one wraps to 0.
        const std::string name = std::string(path).substr(std::string(path).rfind('/') + 1);
        ScriptBehaviour* found = nullptr;
        // An object can carry several scripts, so both the class and the object's name must match.
        // If two buttons had the same name, the later one in the list would be taken.
        for (ScriptBehaviour* script : layout.Components())
            if (script->GetScriptClassName() == "UIButton" && script->GetGameObject()->GetName() == name)
                found = script;
        buttons.push_back(found);
    }
    reveal.resultObj = held;
    reveal.whiteEffect = WidgetArray<Game::UISprite>(flashes);
    reveal.btnResult = WidgetArray<Game::UIButton>(buttons);
    return AllMade(buttons) && AllMade(flashes);
}

} // namespace car_animation_layout

GameObject* AddCarAnimationScreenPrefab(DemoContent& prefab) {
    using namespace car_animation_layout;
    // Has to come before the AddScript call below that asks for CarAnimationManager, a script of
    // the garage screens' assembly.
    Game::RegisterGarageScreenScripts();
    std::vector<ScriptBehaviour*> components;
    DemoData::TitleArt art;
    GameObject* root = prefab.AddGameObject("CarAnimation");
    ScriptBehaviour* panel = prefab.AddScript(*root, Game::kUIAssemblyName, "", "UIPanel");
    ScriptBehaviour* screen = prefab.AddScript(*root, Game::kGarageScreensAssemblyName, "", "CarAnimationManager");
    if (panel == nullptr || screen == nullptr ||
        !DemoData::AddCellArt(prefab, *root, art, kAtlasName, kGarageAtlasSprites, kGarageAtlasCells) ||
        !DemoContent::SetScriptReference(*screen, "atlasGarageV2", *art.atlas) ||
        !DemoContent::SetScriptReference(*screen, "panelEffect", *panel))
        return nullptr;
    art.atlas->GetGameObject()->SetName(kAtlasName);
    DemoData::SetPanelShown(*panel);
    LayoutOf<Game::UIPanel>(*panel).depth = kRevealDepth;
    components.insert(components.end(), {panel, screen});
    MenuScreenContent content(prefab, components);
    Game::ScreenBuilder builder(content, *root, Game::kCarAnimationScreen,
                                *reinterpret_cast<ScriptBehaviourLayout*>(screen->GetInstance()));
    LobbyLayout layout(prefab, builder, content, art, components);
    auto& reveal = LayoutOf<Game::CarAnimationManager>(*screen);
    std::vector<GameObject*> layers;
    ScriptBehaviour* resultGround = nullptr;
    // The order matters: PlaceViews returns true only with a ground set, and the && keeps
    // PlaceBurst from dereferencing it otherwise.
    const bool placed = PlaceViews(layout, layers, resultGround) && PlaceFigures(layout, reveal) &&
                        PlaceBurst(layout, reveal, *resultGround) && PlaceEffectCamera(layout, reveal);
    // The first flash fades in to full white and the second fades out from it, each reporting to
    // its own method. They go through the layout, so they must be placed before builder.Finish()
    // closes it.
    const std::vector<ScriptBehaviour*> flashes = {
        PlaceFlash(layout, *screen, "WhiteEffect1", 0, 1, "WhiteEffectFinish"),
        PlaceFlash(layout, *screen, "WhiteEffect2", 1, 0, "WhiteEffectReverseFinish")};
    // FillArrays runs last, when every button is in the component list it searches and both
    // flashes exist.
    if (!placed || !builder.Finish() || !FillArrays(layout, reveal, layers, flashes))
        return nullptr;
    root->SetActive(true);
    // The two flash tweens are not in this list and stay off.
    for (ScriptBehaviour* component : components)
        component->SetEnabled(true);
    return root;
}

} // namespace Orvex
