// Tools/ContentBuilder/GameContent/MissionPrefabs.cpp
#include "Tools/ContentBuilder/GameContent/MissionPrefabs.h"

#include "Assets/missions/MissionScripts.h"
#include "Assets/shop/ShopScripts.h"
#include "Assets/missions/UIMission.h"
#include "Assets/missions/UIMissionScreen.h"
#include "Assets/missions/NewStageOpenAnimationHandler.h"
#include "Assets/kit/ScriptCalls.h"
#include "Assets/ui/UIButtonMessage.h"
#include "Runtime/Animation/AnimationEvent.h"
#include "Runtime/Animation/Animator.h"
#include "Runtime/Animation/AnimatorController.h"
#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/ObjectModel/ComponentRequirement.h"
#include "Runtime/Particles/ParticleSystem.h"
#include "Runtime/Particles/ParticleSystemRenderer.h"
#include "Runtime/Renderers/Renderer.h"
#include "Tools/ContentBuilder/Animation/AnimatorControllers.h"
#include "Tools/ContentBuilder/EngineDemo/DemoContent.h"
#include "Tools/ContentBuilder/GameContent/LobbyLayout.h"
#include "Tools/ContentBuilder/GameContent/MenuScreenContent.h"
#include "Tools/ContentBuilder/GameContent/MissionArt.h"
#include "Tools/ContentBuilder/GameContent/MissionStagePrefab.h"
#include "Tools/ContentBuilder/GameContent/SpecialMissionPrefabs.h"
#include "Tools/ContentBuilder/EngineDemo/UIArt.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Shaders/Material.h"
#include "Assets/ui/TweenAlpha.h"
#include "Assets/ui/TweenScale.h"
#include "Assets/ui/UITexture.h"

#include <string>

namespace Orvex {
namespace {

using DemoData::kSpriteButton;
using DemoData::kSpriteDialog;
using DemoData::kSpriteWhite;
using DemoData::kTextColor;

// Over the lobby's panels and under the common pop-up's; the tutorial layer over the map.
constexpr int32_t kMissionDepth = 150;
// Above the download pop-up's ground, which stands at kMissionDepth + 2 = 152, so the tutorial
// layer also covers an open pop-up.
constexpr int32_t kMissionTutorialDepth = 160;
// White at 0.4 alpha: laid over a button as its pressed look, it brightens the button and leaves
// the caption readable.
constexpr ColorLayout kMissionPressedColor{1, 1, 1, 0.4f};
constexpr ColorLayout kMissionDim{0, 0, 0, 0.7f};
// The top bar's band and its light texts over the map.
constexpr ColorLayout kMissionBar{0.23f, 0.31f, 0.45f, 0.9f};
constexpr ColorLayout kMissionBarText{1, 1, 1, 1};

// The unlocking of a new stage: the light gathers, the stars burst as the stage's sprite changes,
// the lock opens, and the effect stops.
constexpr float kUnlockSeconds = 1.0f;

// The arrows stand at the frame's edges, each named after the area it leads to.
constexpr struct {
    // The full path from the prefab's root. The order of the rows matters: PlaceMissionMap gives a
    // pressed look to the first four only.
    const char* path;
    const char* caption;
    float x, y;
} kMissionArrows[] = {{"Panel/TransitionArea1To2", "< Area 2", -430, 0}, {"Panel/TransitionArea2To1", "Area 1 >", 430, 0},
               {"Panel/TransitionArea2To3", "Area 3", 0, -300}, {"Panel/TransitionArea3To2", "Area 2", 0, 300},
               {"Panel/TransitionArea3To4", "< Area 4", -430, 0}, {"Panel/TransitionArea4To3", "Area 3 >", 430, 0}};
// Shared by the arrows and their pressed looks, so the two keep the same width. An arrow centred
// at 430 reaches 430 + 70 = 500, inside the 512 that is half of the tutorial's 1024 wide dim.
constexpr float kArrowWidth = 140;
constexpr float kRingPulseSeconds = 1.0f;

// The map's quarters, one for each area, in the order the picture lays them: the first area at the
// bottom left, then up, right and down.
constexpr UIArtColor kMapAreas[4] = {
    {96, 150, 90, 255}, {120, 160, 110, 255}, {170, 150, 100, 255}, {90, 130, 150, 255}};
constexpr UIArtColor kMapFrame{60, 90, 60, 255};
// The frame of the lobby's screens: buttons stay inside it.
constexpr float kFrameX = 420;
// Both limits are for a button's centre. One 160 wide and 56 high at (420, 330) reaches 500 and
// 358, which leaves a small margin in a 1024 by 768 frame.
constexpr float kFrameY = 330;

// Positions are relative to the path's parent: a button at (0, 0) under a group stands where the
// group does. The caption is 20 narrower than the ground, 10 free at each side. When the path
// cannot be placed the dressing is skipped and the caller is not told.
void PlaceMissionButton(LobbyLayout& layout, const char* path, const char* caption, float x, float y, float width) {
    if (GameObject* button = layout.Place(path, {x, y, width, 56})) {
        layout.DecorationSprite(*button, "Sprite_bg", kSpriteButton, {0, 0, int32_t(width), 56, 20});
        layout.DecorationLabel(*button, "Label_caption", caption, 20, {0, 0, int32_t(width) - 20, 24, 21, kTextColor});
    }
}

// The ring's pulse, which the map plays when it places the ring: it grows from the stage's icon
// and fades, over and over.
bool AddRingPulse(LobbyLayout& layout, GameObject& ring) {
    ScriptBehaviour* scale = layout.Prefab().AddScript(ring, Game::kUIAssemblyName, "", "TweenScale");
    ScriptBehaviour* alpha = layout.Prefab().AddScript(ring, Game::kUIAssemblyName, "", "TweenAlpha");
    // Checked before the fields are written, as both tweens are needed: the ring's growth and its
    // fading are one effect.
    if (scale == nullptr || alpha == nullptr)
        return false;
    auto& grow = DemoData::LayoutOf<Game::TweenScale>(*scale);
    // For the ring's width of 124 this runs from about 112 to 149.
    grow.from = {0.9f, 0.9f, 1};
    grow.to = {1.2f, 1.2f, 1};
    auto& fade = DemoData::LayoutOf<Game::TweenAlpha>(*alpha);
    fade.from = 1;
    fade.to = 0.2f;
    // The time and the style belong to the tweens' common base, so one loop sets both and keeps
    // them in step. Each round ends at the largest size with alpha 0.2, which makes the jump back
    // to the small, opaque ring hard to see.
    for (Game::UITweener* tween : {static_cast<Game::UITweener*>(&grow), static_cast<Game::UITweener*>(&fade)}) {
        tween->duration = kRingPulseSeconds;
        tween->style = static_cast<int32_t>(Game::UITweenStyle::Loop);
    }
    // Left off until the map starts them. They are not put in the list of components either, since
    // AddMissionScreenPrefab enables everything on that list at its end and the pulse would then
    // run from the start.
    scale->SetEnabled(false);
    alpha->SetEnabled(false);
    return true;
}

// The map's picture: its four areas' quarters, stretched over the map.
bool DressMap(LobbyLayout& layout, ScriptBehaviour& map) {
    // One small texture holds the four flat quarters and their frame; the widget's size does the
    // stretching, so a larger map needs no larger texture.
    Texture2D* texture = MakeQuarteredPicture("Mission Map Picture", 128, 80, kMapAreas, kMapFrame, 0);
    if (texture == nullptr)
        return false;
    // The content has to hold the texture and the material, as the widget keeps only handles to
    // them.
    layout.Prefab().AddObject(*texture);
    Material* material = MakeUIMaterial("Mission Map Picture", *layout.Art().shader, *texture);
    layout.Prefab().AddObject(*material);
    // Taller than the four areas, so that the first area's picture reaches the frame's foot.
    DemoData::Place(map, {600, 360, 2400, 1600, 1});
    // The fields are written through UITexture's layout, so the description must give "Panel/Map"
    // that script.
    auto& picture = DemoData::LayoutOf<Game::UITexture>(map);
    picture.mainTexture = DemoData::HandleOf<OrvexEngine::Texture2D>(*texture);
    picture.material = DemoData::HandleOf<OrvexEngine::Material>(*material);
    return true;
}

// The map; answers the new-stage effect's object.
GameObject* PlaceMissionMap(LobbyLayout& layout) {
    // Builds everything the map's panel holds, back to front: the picture, the stage list with its
    // ring and effect, then the arrows and the corner buttons. The effect's object is handed back
    // because its animator can be added only after the builder has finished.
    layout.Place("Panel");
    // The map of four areas, twice the screen each way: each area is a quarter of it.
    ScriptBehaviour* map = layout.Widget("Panel/Map", {600, 360});
    if (map != nullptr && !DressMap(layout, *map))
        return nullptr;
    layout.Place("Panel/StageList");
    for (const char* area : {"Panel/StageList/Area1", "Panel/StageList/Area2", "Panel/StageList/Area3",
                             "Panel/StageList/Area4"})
        layout.Place(area);
    layout.Place("Panel/StageList/Circle");
    ScriptBehaviour* ring =
        layout.Sprite(Game::UIMissionScreen::kCircle, "ms_map_ring", {0, 0, 124, 124, 4, {1, 0.9f, 0.3f, 1}});
    // The ring is sized here, but its place on the list is left at the origin, as the map moves it
    // to the current stage.
    if (ring == nullptr || !AddRingPulse(layout, *ring->GetGameObject()))
        return nullptr;
    ScriptBehaviour* effect = layout.Widget("Panel/StageList/NewStageOpen", {0, 0});
    for (size_t at = 0; at < std::size(kMissionArrows); ++at) {
        PlaceMissionButton(layout, kMissionArrows[at].path, kMissionArrows[at].caption, kMissionArrows[at].x,
                           kMissionArrows[at].y, kArrowWidth);
        // The arrows from area 3 to 4 and back have no pressed look.
        const std::string pressed = std::string(kMissionArrows[at].path) + "/Pressed";
        // Rows 0 to 3 are the ways between areas 1 and 2 and between 2 and 3. A new arrow put
        // before them would shift which ones get the look.
        if (at < 4)
            if (GameObject* look = layout.Place(pressed.c_str()))
                layout.DecorationSprite(*look, "Sprite", kSpriteWhite,
                                        {0, 0, int32_t(kArrowWidth), 56, 22, kMissionPressedColor});
    }
    // The group carries the position and its button stands at the group's origin. Giving the
    // button the frame's offset as well would move it twice.
    layout.Place("Panel/League", {-kFrameX, -kFrameY});
    PlaceMissionButton(layout, "Panel/League/Button", "Main", 0, 0, 160);
    layout.Place("Panel/SpecialMission", {kFrameX, -kFrameY});
    PlaceMissionButton(layout, "Panel/SpecialMission/Button", "Special", 0, 0, 160);
    layout.Sprite("Panel/SpecialMission/Button/Sprite_pressed", kSpriteWhite, {0, 0, 160, 56, 22, kMissionPressedColor});
    // Centred at 420 - 200 = 220, it spans 140 to 300, and the special missions' button spans 340
    // to 500, so 40 stay free between them.
    PlaceMissionButton(layout, "Panel/CorpMission", "Co-op", kFrameX - 200, -kFrameY, 160);
    PlaceMissionButton(layout, "Panel/Button_back", "Back", -kFrameX, kFrameY, 160);
    layout.Sprite("Panel/Button_back/Sprite_pressed", kSpriteWhite, {0, 0, 160, 56, 22, kMissionPressedColor});
    // A null is not acted on at once: AddMissionScreenPrefab tests it after the other parts are
    // placed and the builder has finished.
    return effect != nullptr ? effect->GetGameObject() : nullptr;
}

// The new-stage effect's animator, playing its clip once each time the map shows it, and its stars.
bool AddUnlockAnimation(DemoContent& prefab, GameObject& effect, Game::NewStageOpenAnimationHandler& handler) {
    // The names are those of the handler's methods, which the clip's events call at their times,
    // so renaming a method means changing its name here. "Stop" falls on the clip's last moment; a
    // kUnlockSeconds under 0.6 would leave "OnUnlock" beyond the end. The handler's animator field
    // is filled by the same call.
    if (!AddEffectAnimator(prefab, effect, "NewStageOpen", kUnlockSeconds,
                           {{0.2f, "OnLightCondence"}, {0.5f, "PlayParticle"}, {0.6f, "OnUnlock"}, {kUnlockSeconds, "Stop"}},
                           handler.thisAnimator))
        return false;
    std::string error;
    // A child of the effect, so hiding the effect hides the stars too.
    GameObject* stars = prefab.AddGameObject("Star", &effect);
    auto* system = static_cast<ParticleSystem*>(stars->ProduceAndAttachComponent(ParticleSystem::kClassID, error));
    if (system == nullptr) {
        PrintfConsole("The new-stage effect cannot be made: %s\n", error.c_str());
        return false;
    }
    prefab.AddObject(*system);
    // The system brings its renderer, which the content frees as it does every object it holds.
    if (Component* renderer = stars->QueryComponentDerivedFrom(ParticleSystemRenderer::kClassID))
        prefab.AddObject(*renderer);
    stars->SetActive(true);
    // The handler reaches the particles through this field, so it is set once the system exists
    // and is held by the content.
    handler.psStar = DemoData::HandleOf<OrvexEngine::ParticleSystem>(*system);
    return true;
}

// Children are placed relative to the bar's centre at the frame's top, so moving the bar takes one
// change.
void PlaceMissionTopBar(LobbyLayout& layout) {
    layout.Place("PanelEnlargeTop", {0, kFrameY});
    if (GameObject* battery = layout.Place("PanelEnlargeTop/Battery", {150, 0}))
        layout.DecorationSprite(*battery, "Sprite_bg", kSpriteWhite, {40, 0, 220, 48, 19, kMissionBar});
    layout.Label("PanelEnlargeTop/Battery/Label_count", "", 22, {0, 12, 100, 24, 21, kMissionBarText});
    // The timer and the full battery's icon share the place (100, 0), so showing both at once
    // would draw one over the other.
    layout.Place("PanelEnlargeTop/Battery/Timer", {100, 0});
    layout.Label("PanelEnlargeTop/Battery/Timer/Label_time", "", 22, {0, 12, 100, 24, 21, kMissionBarText});
    if (GameObject* full = layout.Place("PanelEnlargeTop/Battery/FullIcon", {100, 0}))
        layout.DecorationSprite(*full, "Sprite", "comm_class_battery", {0, 0, 40, 40, 20});
    // The battery's ground spans 150 + 40 - 110 = 80 to 300 and this button 340 to 460, so a wider
    // ground has 40 to grow into.
    PlaceMissionButton(layout, Game::UIMissionScreen::kTrackDownload, "Tracks", kFrameX - 20, 0, 120);
    // Set on the button's top right corner: its right edge, 50 + 10 = 60, meets the button's, and
    // its top stands 2 above.
    layout.Sprite("PanelEnlargeTop/TrackDownload/NewIcon", "comm_popup_notice", {50, 20, 20, 20, 22});
}

// The ground is 480 by 300. The two buttons span -180 to 180 and reach down to -128, inside its
// edges at 240 and -150.
void PlaceMissionDownloadPopup(LobbyLayout& layout) {
    GameObject* popup = layout.Place("PopupDownload");
    if (popup != nullptr)
        layout.PopupGround(*popup, 480, 300, 10, kMissionDepth + 2);
    for (const char* row : {"PopupDownload/DownloadableTrack", "PopupDownload/DownloadedTrack"}) {
        const std::string path = row;
        // "DownloadableTrack" contains "able" and stands at 60; "DownloadedTrack" does not and
        // stands at 0. The search covers the whole path, so a parent's name with "able" in it
        // would put both rows at 60.
        layout.Decoration(path.c_str(), {0, path.find("able") != std::string::npos ? 60.0f : 0.0f});
        layout.Decoration((path + "/Sprite").c_str(), {0, 0});
        layout.Label((path + "/Sprite/Label").c_str(), "", 22, {0, 12, 300, 24, 31, kTextColor});
    }
    PlaceMissionButton(layout, "PopupDownload/Button_start", "Download", -100, -100, 160);
    PlaceMissionButton(layout, "PopupDownload/Button_close", "Close", 100, -100, 160);
}

// The tutorial layer; its objects by index, as the map names them.
bool PlaceMissionTutorial(LobbyLayout& layout, Game::UIMission& mission) {
    GameObject* panel = layout.Place("PanelTutorial");
    if (panel == nullptr)
        return false;
    layout.Place("PanelTutorial/Touch", {0, 0, 1024, 768});
    // The dim has the size of the touch area and the lowest depth of the layer, so the comment and
    // the pointers are drawn over it.
    layout.Sprite("PanelTutorial/Dim", kSpriteWhite, {0, 0, 1024, 768, 1, kMissionDim});
    layout.Decoration("PanelTutorial/UI-Default", {-330, -60});
    layout.Widget("PanelTutorial/UI-Default/GuideIcon", {0, 0});
    layout.Widget("PanelTutorial/UI-Default/GuideIcon2", {0, 0});
    layout.DecorationSprite(*panel, "Sprite_commentBG", kSpriteDialog, {-200, 200, 520, 140, 2});
    layout.Label("PanelTutorial/Label_comment", "", 24, {-200, 220, 480, 100, 3, kTextColor});
    // A path's position here is its index in the mission's array, so the order must not change.
    const char* const paths[] = {"PanelTutorial/Object0", "PanelTutorial/Object1", "PanelTutorial/Object2",
                                 "PanelTutorial/Object3", "PanelTutorial/Object4"};
    auto* objects = static_cast<Game::ArrayOf<OrvexEngine::GameObject>*>(
        ManagedHeap::NewArray(Game::ManagedClassFor<OrvexEngine::GameObject>(), int32_t(std::size(paths))));
    for (size_t at = 0; at < std::size(paths); ++at) {
        GameObject* object = layout.Place(paths[at]);
        if (object == nullptr)
            return false;
        objects->begin()[at] = DemoData::HandleOf<OrvexEngine::GameObject>(*object);
        // The hint and the two pointers are drawn; the third holds the tutorial stages' buttons.
        if (at == 0 || at == 1 || at == 4)
            layout.DecorationSprite(*object, "Sprite", kSpriteButton, {0, -200, 60, 60, 6});
    }
    // Stored only when all five objects are placed; a failure before this leaves the mission's
    // field as it was.
    mission.tutorialObject = objects;
    return true;
}

// The reward-car marker the map puts under a stage that rewards a car: its thumbnail and grade,
// and its touch, which the map's handler answers.
GameObject* AddStageRewardPrefab(DemoContent& prefab, const DemoData::TitleArt& art, std::vector<ScriptBehaviour*>& components) {
    // A root of its own, outside the screen's tree; the screen reaches it only through
    // m_preStageReward.
    GameObject* root = prefab.AddGameObject("StageReward");
    ScriptBehaviour* trigger = prefab.AddScript(*root, Game::kMissionsAssemblyName, "", "StageRewardPopupTrigger");
    ScriptBehaviour* message = prefab.AddScript(*root, Game::kUIAssemblyName, "", "UIButtonMessage");
    ScriptBehaviour* thumb = DemoData::AddWidget(prefab, *root, "Texture_thumb", "UITexture", nullptr, nullptr, &components);
    ScriptBehaviour* grade = DemoData::AddWidget(prefab, *root, "Sprite_grade", "UISprite", nullptr, nullptr, &components);
    if (trigger == nullptr || message == nullptr || thumb == nullptr || grade == nullptr ||
        !DemoData::AddTouchBox(prefab, *root, 80, 80))
        return nullptr;
    DemoData::Place(*thumb, {0, 0, 80, 80, 8});
    // The grade covers 18 to 42 across and overlaps the thumbnail's lower right corner, 2 past its
    // edge at 40. Its depth of 9 keeps it over the thumbnail's 8.
    DemoData::DressSprite(*grade, art, "popup_c0", {30, -30, 24, 24, 9});
    // Taken from the method itself and not from a written string, so a renamed method fails to
    // compile here instead of leaving a touch without an answer. No target is set in this prefab.
    DemoData::LayoutOf<Game::UIButtonMessage>(*message).functionName =
        OrvexEngine::String(Game::ScriptMethodName<&Game::UIMission::OpenSpecialRewardBeforePopup>());
    // The two widgets were put on the list by AddWidget, so only the root's own scripts are added
    // here.
    components.insert(components.end(), {trigger, message});
    return root;
}

// The best rank's sparkle, which the map puts on a stage's icon: particles of a material of their
// own, which its modifier keeps drawing just in front of the icon.
GameObject* AddSparklePrefab(DemoContent& prefab, const DemoData::TitleArt& art, std::vector<ScriptBehaviour*>& components) {
    GameObject* root = prefab.AddGameObject("Sparkle");
    std::string error;
    auto* system = static_cast<ParticleSystem*>(root->ProduceAndAttachComponent(ParticleSystem::kClassID, error));
    if (system == nullptr) {
        PrintfConsole("The best rank's sparkle cannot be made: %s\n", error.c_str());
        return nullptr;
    }
    prefab.AddObject(*system);
    // Attaching the particle system also brings its renderer, so it is looked up on the same
    // object and not made.
    auto* renderer = static_cast<Renderer*>(root->QueryComponentDerivedFrom(ParticleSystemRenderer::kClassID));
    ScriptBehaviour* modifier = prefab.AddScript(*root, Game::kShopAssemblyName, "", "RenderQueueModifier");
    if (renderer == nullptr || modifier == nullptr)
        return nullptr;
    prefab.AddObject(*renderer);
    // Sharing another object's material would let the modifier change the drawing order of
    // everything that uses it.
    Material* material = Material::CreateMaterial(*art.shader, 0);
    material->SetName("Mission Sparkle");
    prefab.AddObject(*material);
    // The slot has to exist before a material can be put in it.
    renderer->SetMaterialCount(1);
    renderer->SetMaterial(PPtr<Material>(material->GetInstanceID()), 0);
    components.push_back(modifier);
    return root;
}

} // namespace

// Makes the root with its panel and script, then the art, the two separate prefabs, the layout,
// and last the values that need the finished layout. A null from any step ends the work; what was
// made until then stays in the content.
GameObject* AddMissionScreenPrefab(DemoContent& prefab) {
    std::vector<ScriptBehaviour*> components;
    DemoData::TitleArt art;
    GameObject* root = prefab.AddGameObject("Mission");
    ScriptBehaviour* panel = prefab.AddScript(*root, Game::kUIAssemblyName, "", "UIPanel");
    ScriptBehaviour* screen = prefab.AddScript(*root, Game::kMissionsAssemblyName, "", "UIMission");
    // The order within this test matters: AddMissionArt fills art.atlas, which the two references
    // after it use. One atlas serves as both the mission's and the common one, since its cells
    // include the common sprites.
    if (panel == nullptr || screen == nullptr || !MissionArt::AddMissionArt(prefab, *root, art) ||
        !DemoContent::SetScriptReference(*screen, "atlasMission", *art.atlas) ||
        !DemoContent::SetScriptReference(*screen, "atlasCommon", *art.atlas))
        return nullptr;
    GameObject* reward = AddStageRewardPrefab(prefab, art, components);
    GameObject* sparkle = AddSparklePrefab(prefab, art, components);
    if (reward == nullptr || sparkle == nullptr)
        return nullptr;
    // The map copies these two at run time, so the screen needs handles to their roots.
    DemoData::LayoutOf<Game::UIMission>(*screen).m_preStageReward = DemoData::HandleOf<OrvexEngine::GameObject>(*reward);
    DemoData::LayoutOf<Game::UIMission>(*screen).m_goSrankParticle = DemoData::HandleOf<OrvexEngine::GameObject>(*sparkle);
    DemoData::SetPanelShown(*panel);
    components.insert(components.end(), {panel, screen});
    MenuScreenContent content(prefab, components);
    // The builder works on the screen script's own fields: panelTutorial and aniNewStageNormal are
    // not set by hand anywhere here and are read only after Finish.
    Game::ScreenBuilder builder(content, *root, Game::kUIMissionScreen,
                                *reinterpret_cast<ScriptBehaviourLayout*>(screen->GetInstance()));
    LobbyLayout layout(prefab, builder, content, art, components);
    GameObject* effect = PlaceMissionMap(layout);
    PlaceMissionTopBar(layout);
    PlaceMissionDownloadPopup(layout);
    auto& mission = DemoData::LayoutOf<Game::UIMission>(*screen);
    // Evaluated left to right: the tutorial is the last part placed, then Finish closes the
    // layout, and only then are the fields it should have filled tested.
    if (!PlaceMissionTutorial(layout, mission) || !builder.Finish() || mission.panelTutorial == nullptr ||
        mission.aniNewStageNormal == nullptr || effect == nullptr)
        return nullptr;
    if ( !AddUnlockAnimation(prefab, *effect, *mission.aniNewStageNormal))
        return nullptr;
    // Waits for the test above, as the panel's field is null until the layout is complete.
    mission.panelTutorial->depth = kMissionTutorialDepth;
    DemoData::LayoutOf<Game::UIPanel>(*panel).depth = kMissionDepth;
    root->SetActive(true);
    // Covers the scripts of the reward marker and the sparkle too, as they share this list, though
    // their roots are not set active here.
    for (ScriptBehaviour* component : components)
        component->SetEnabled(true);
    return root;
}

} // namespace Orvex
