// The display's widgets on "Hud/HUD_UI": the place, laps, time, speed, nitro gauge, message line,
// team-skill banner and finish flags; the controls below "Camera/Inputs" with the slider at
// "Camera/PanelSlider/Slider"; the pause, option and tutorial panels; the start lights and digits;
// the mini-map with its corners and eight markers; and the mission rank panel. The display's fields name them, and a copy
// of the prefab keeps them pointing into the copy.
#include "Runtime/ObjectModel/Transform.h"
#include "Tools/ContentBuilder/RaceTrack/RaceTrack.h"

#include "Assets/garage_data/GarageDataScripts.h"
#include "Assets/race_ui/hud/GameUIHandler.h"
#include "Assets/race_ui/hud/HudScreen.h"
#include "Assets/race_ui/hud/HudScripts.h"
#include "Assets/race_ui/hud/RaceHudDisplayScripts.h"
#include "Assets/race_ui/hud/UIMiniMapHandler.h"
#include "Assets/race_ui/hud/UIRaceCountdownHandler.h"
#include "Assets/race_ui/hud/UIUserInputs.h"
#include "Assets/ui/EventDelegate.h"
#include "Assets/ui/TweenColor.h"
#include "Assets/ui/UIPopupList.h"
#include "Assets/ui/UIScripts.h"
#include "Platform/ManagedRuntime/ManagedHeap.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Dynamics/BoxCollider.h"
#include "Runtime/Managed/ScriptBehaviour.h"
#include "Runtime/Managed/ScriptingObjectBinding.h"
#include "Runtime/ObjectModel/ComponentRequirement.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/Managers/TagManager.h"
#include "Runtime/ScriptBindings/ScriptBindingHandles.h"
#include "Tools/ContentBuilder/RaceTrack/RaceTrackHandles.h"

#include <string>
#include <utility>

namespace Game {
namespace {

constexpr const char* kPanel = RaceTrack::kHudPanel;

// Where the pause buttons and the options' scheme arrows stand in the display camera's units, and
// the size of their touch boxes.
struct PauseButtonPlace {
    const char* path;
    float x;
    float y;
    float width;
    float height;
};
constexpr PauseButtonPlace kPauseButtons[] = {
    {"Camera/Anchor/PauseButton", 0.0f, 335.0f, 140.0f, 90.0f},
    {"Camera/Anchor/Pause/Back/Sprite", 0.0f, 155.0f, 300.0f, 80.0f},
    {"Camera/Anchor/Pause/Retry/Sprite", 0.0f, 70.0f, 300.0f, 80.0f},
    {"Camera/Anchor/Pause/Option/Sprite", 0.0f, -15.0f, 300.0f, 80.0f},
    {"Camera/Anchor/Pause/RaceEnd/Sprite", 0.0f, -100.0f, 300.0f, 80.0f},
    {"Camera/Anchor/Option/Close/Sprite", 0.0f, -290.0f, 300.0f, 80.0f},
    {"Camera/Anchor/Option/Controls/ControlMode/Pre", -220.0f, 0.0f, 100.0f, 80.0f},
    {"Camera/Anchor/Option/Controls/ControlMode/Next", 220.0f, 0.0f, 100.0f, 80.0f}};

// The options' switches, a box the player taps each: the three tabs and the two views, each a
// radio group, and the plain on/off rows of the pages, with the display's handler their change
// calls.
constexpr int32_t kTabGroup = 41;
constexpr int32_t kViewGroup = 42;
struct OptionSwitch {
    const char* row;
    float x;
    float y;
    float width;
    int32_t group;
    const char* handler;
};
constexpr float kRowWidth = 300.0f;
constexpr OptionSwitch kOptionSwitches[] = {
    {"Tabs/Control", -200.0f, 270.0f, 190.0f, kTabGroup, "OnControlTab"},
    {"Tabs/Sound", 0.0f, 270.0f, 190.0f, kTabGroup, "OnSoundTab"},
    {"Tabs/Quality", 200.0f, 270.0f, 190.0f, kTabGroup, "OnQualityTab"},
    {"Controls/Top", -150.0f, 190.0f, kRowWidth, kViewGroup, "OnCamearaTop"},
    {"Controls/Behind", 150.0f, 190.0f, kRowWidth, kViewGroup, "OnCamearaBehind"},
    {"Controls/Flip", -150.0f, -50.0f, kRowWidth, 0, "OnOptionSwitch"},
    {"Controls/MPH", 150.0f, -50.0f, kRowWidth, 0, "OnOptionSwitch"},
    {"Sound/BgmMute", -150.0f, 110.0f, kRowWidth, 0, "OnBGMMute"},
    {"Sound/SoundMute", -150.0f, -50.0f, kRowWidth, 0, "OnSoundMute"},
    {"Quality/EngineSound", -150.0f, 30.0f, kRowWidth, 0, "OnOptionSwitch"},
    {"Quality/Particle", 150.0f, 30.0f, kRowWidth, 0, "OnOptionSwitch"},
    {"Quality/Shadow", -150.0f, -50.0f, kRowWidth, 0, "OnOptionSwitch"}};
constexpr float kSwitchHeight = 80.0f;

// The options' sliders, which their looks place, and the width of their grooves: a press or a drag
// on one moves it, and its change calls the display's handler.
struct OptionSlider {
    const char* path;
    const char* handler;
    UISlider** (*field)(GameUIHandler&);
};
constexpr OptionSlider kOptionSliders[] = {
    {"Controls/Sensitivity", "OnSensitivityChange", [](GameUIHandler& hud) { return &hud.sliderSensitivity; }},
    {"Sound/Bgm", "OnBGMVolumeChange", [](GameUIHandler& hud) { return &hud.bgmSlider; }},
    {"Sound/Effects", "OnSoundVolumeChange", [](GameUIHandler& hud) { return &hud.soundSlider; }}};
constexpr float kSliderWidth = 380.0f;
constexpr float kSliderHeight = 60.0f;
constexpr float kControlModeY = 110.0f;

template <typename Layout>
Layout* LayoutOf(Orvex::ScriptBehaviour* script) {
    return script != nullptr ? reinterpret_cast<Layout*>(script->GetInstance()) : nullptr;
}

} // namespace

bool RaceTrack::AddDisplay(Orvex::GameObject& hud) {
    if (Orvex::TagManager::StringToLayer("TUTORIAL") < 0)
        Orvex::TagManager::RegisterDefaultLayer(kTutorialLayer, "TUTORIAL");
    auto* display = LayoutOf<GameUIHandler>(AttachScript(hud, kRaceHudAssemblyName, "GameUIHandler"));
    // The panel that draws every widget below the display (the tutorial's has its own).
    if (display == nullptr || AttachScript(hud, kUIAssemblyName, "UIPanel") == nullptr)
        return false;
    bool scripts = true;
    const auto object = [&](const std::string& path) { return HandleOf<OrvexEngine::GameObject>(PrefabChild(hud, path)); };
    const auto transform = [&](const std::string& path) {
        return HandleOf<OrvexEngine::Transform>(PrefabChild(hud, path)->GetTransformComponent());
    };
    const auto widget = [&]<typename Widget>(const std::string& path, const char* className, Widget*) {
        Widget* made = LayoutOf<Widget>(AttachScript(*PrefabChild(hud, path), kUIAssemblyName, className));
        scripts = scripts && made != nullptr;
        return made;
    };
    const auto label = [&](const std::string& path) { return widget(path, "UILabel", static_cast<UILabel*>(nullptr)); };
    const auto slider = [&](const std::string& path) { return widget(path, "UISlider", static_cast<UISlider*>(nullptr)); };
    const auto toggle = [&](const std::string& path) { return widget(path, "UIToggle", static_cast<UIToggle*>(nullptr)); };
    const auto sprite = [&](const std::string& path) { return widget(path, "UISprite", static_cast<UISprite*>(nullptr)); };

    // The read-outs.
    display->CurrentPos = label(std::string(kPanel) + "Rank/CurrentPos");
    display->TotalPos = label(std::string(kPanel) + "Rank/TotalPos");
    display->labelRaceTime = label(std::string(kPanel) + "RaceTime");
    display->ui_object_LapCounter = object(std::string(kPanel) + "LapCounter");
    label(std::string(kPanel) + "LapCounter");
    display->CurrentSpeed = object(std::string(kPanel) + "Speed");
    label(std::string(kPanel) + "Speed");
    display->sliderNitro = slider(std::string(kPanel) + "Nitro");
    sprite(std::string(kPanel) + "Nitro/Background");
    display->nitroForeground = sprite(std::string(kPanel) + "Nitro/Foreground");
    // The gauge's flash on a nitro pickup, which the local car plays.
    if (Orvex::ScriptBehaviour* flash =
            AttachScript(*PrefabChild(hud, std::string(kPanel) + "Nitro/Foreground"), kUIAssemblyName, "TweenColor")) {
        auto* tween = LayoutOf<TweenColor>(flash);
        tween->from = {1.0f, 1.0f, 1.0f, 1.0f};
        tween->to = {1.0f, 0.9f, 0.2f, 1.0f};
        tween->duration = 0.5f;
        flash->SetEnabled(false);
    }
    display->nitroPercent = label(std::string(kPanel) + "Nitro/Percent");
    display->labelSpeed3 = label(std::string(kPanel) + "Speed3");
    display->remainTimeText = LayoutOf<UILabel>(
        static_cast<Orvex::ScriptBehaviour*>(PrefabChild(hud, kRemainTimeText)->QueryComponentDerivedFrom(
            Orvex::ScriptBehaviour::kClassID)));
    display->goMessageWindow = object(std::string(kPanel) + "MessageWindow");
    display->Message = object(std::string(kPanel) + "Message");
    label(std::string(kPanel) + "Message");
    display->trTeamSkill = transform(std::string(kPanel) + "TeamSkill");
    // Its slide, which the race's team skill starts.
    if (Orvex::ScriptBehaviour* slide =
            AttachScript(*PrefabChild(hud, std::string(kPanel) + "TeamSkill"), kUIAssemblyName, "TweenPosition"))
        slide->SetEnabled(false);
    widget(std::string(kPanel) + "TeamSkill/Texture", "UITexture", static_cast<UITexture*>(nullptr));
    sprite(std::string(kPanel) + "TeamSkill/Label/Sprite");
    display->ui_display_Flags = object(std::string(kPanel) + "Flags");

    // The controls, the slider where the player's driver finds it; their side anchors place them
    // (the units are the display camera's, 800 high): the wheel over its corner's centre, at about
    // a sixth of a landscape screen's width, the arrows over their band.
    Orvex::GameObject* inputs = PrefabChild(hud, "Camera/Inputs");
    auto* controls = LayoutOf<UIUserInputs>(AttachScript(*inputs, kRaceHudAssemblyName, "UIUserInputs"));
    scripts = scripts && controls != nullptr;
    display->ui_object_Inputs = HandleOf<OrvexEngine::GameObject>(inputs);
    display->goSliderPanel = object("Camera/PanelSlider");
    const struct {
        const char* path;
        int32_t left;
        int32_t right;
    } layout[] = {{"Camera/Inputs/NitroBolts", -160, -60}, {"Camera/Inputs/Brake", -180, -40},
                  {"Camera/Inputs/Wheel", 110, 290},        {"Camera/PanelSlider/Slider", 20, 320},
                  {"Camera/Inputs/Arrows", 10, 420},        {"Camera/Inputs/Auto", 40, 140}};
    for (const auto& control : layout) {
        UISprite* placed = sprite(control.path);
        if (placed != nullptr) {
            placed->leftAnchorAbsolute = control.left;
            placed->rightAnchorAbsolute = control.right;
        }
    }
    if (controls != nullptr) {
        controls->go_uiHudNitroBoltsRight = object(layout[0].path);
        controls->go_uiButtonBreak = object(layout[1].path);
        controls->go_uiButtonDirectionalWheel = object(layout[2].path);
        controls->slider = slider(layout[3].path);
        controls->goArrow = object(layout[4].path);
        controls->goAuto = object(layout[5].path);
        for (const char* part : {"Background", "Foreground", "Thumb"})
            sprite(std::string(layout[3].path) + "/" + part);
    }

    // The pause panel, the options and the tutorial, hidden until asked for.
    display->goPause = object("Camera/Anchor/Pause");
    for (const char* button : {"Back", "Retry", "Option", "RaceEnd"})
        label(std::string("Camera/Anchor/Pause/") + button + "/Sprite/Label");
    scripts = scripts && AddPauseButtons(hud, *display);
    const std::string option = "Camera/Anchor/Option/";
    display->goOption = object("Camera/Anchor/Option");
    // Each switch a row the player taps, its mark shown while it is on, its change calling the
    // display's handler.
    const OrvexEngine::ScriptBehaviour handler(reinterpret_cast<Orvex::ScriptBehaviourLayout*>(display));
    for (const OptionSwitch& row : kOptionSwitches) {
        Orvex::GameObject& object = *PrefabChild(hud, option + row.row);
        object.GetTransformComponent()->SetLocalPosition(Orvex::Vector3f(row.x, row.y, 0.0f));
        std::string error;
        auto* box = static_cast<Orvex::BoxCollider*>(Orvex::AddComponentByName(object, "BoxCollider", error));
        UIToggle* toggled = toggle(option + row.row);
        sprite(option + row.row + "/Box");
        UISprite* mark = sprite(option + row.row + "/Box/Mark");
        label(option + row.row + "/Label");
        scripts = scripts && box != nullptr && toggled != nullptr && mark != nullptr;
        if (box != nullptr)
            box->SetSize(Orvex::Vector3f(row.width, kSwitchHeight, 1.0f));
        if (toggled == nullptr)
            continue;
        toggled->activeSprite = mark;
        toggled->group = row.group;
        EventDelegate::AddStored(toggled->onChange, handler, row.handler);
    }
    const auto toggleAt = [&](const char* row) {
        return LayoutOf<UIToggle>(static_cast<Orvex::ScriptBehaviour*>(
            PrefabChild(hud, option + row)->QueryComponentDerivedFrom(Orvex::ScriptBehaviour::kClassID)));
    };
    display->toggleControl = toggleAt("Tabs/Control");
    display->toggleSound = toggleAt("Tabs/Sound");
    display->toggleQuality = toggleAt("Tabs/Quality");
    display->toggleTop = toggleAt("Controls/Top");
    display->toggleBehind = toggleAt("Controls/Behind");
    display->toggleFlip = toggleAt("Controls/Flip");
    display->toggleMPH = toggleAt("Controls/MPH");
    display->trToggleBgmMute = transform(option + "Sound/BgmMute");
    display->trToggleSoundMute = transform(option + "Sound/SoundMute");
    display->toggleEngineSound = toggleAt("Quality/EngineSound");
    display->toggleParticle = toggleAt("Quality/Particle");
    display->toggleShadow = toggleAt("Quality/Shadow");
    // The groove's sprite first, so that the display's looks find the widget they dress.
    for (const OptionSlider& groove : kOptionSliders) {
        UISprite* drawn = sprite(option + groove.path);
        UISlider* moved = slider(option + groove.path);
        UISprite* fill = sprite(option + groove.path + "/Fill");
        std::string error;
        auto* box = static_cast<Orvex::BoxCollider*>(
            Orvex::AddComponentByName(*PrefabChild(hud, option + groove.path), "BoxCollider", error));
        scripts = scripts && drawn != nullptr && moved != nullptr && fill != nullptr && box != nullptr;
        if (moved == nullptr || box == nullptr)
            continue;
        box->SetSize(Orvex::Vector3f(kSliderWidth, kSliderHeight, 1.0f));
        moved->foregroundWidget = fill;
        *groove.field(*display) = moved;
        EventDelegate::AddStored(moved->onChange, handler, groove.handler);
    }
    // The scheme selector: its arrows, and the pictures of the wheel, the arrows and the slider,
    // hidden until the controls page shows the scheme's.
    const std::string mode = option + "Controls/ControlMode/";
    display->trControlMode = transform(option + "Controls/ControlMode");
    PrefabChild(hud, option + "Controls/ControlMode")
        ->GetTransformComponent()
        ->SetLocalPosition(Orvex::Vector3f(0.0f, kControlModeY, 0.0f));
    display->trControlPre = transform(mode + "Pre");
    display->trControlNext = transform(mode + "Next");
    sprite(mode + "Pre/Arrow");
    sprite(mode + "Next/Arrow");
    display->trTopWheelControl = transform(mode + "Wheel");
    display->trTopArrowControl = transform(mode + "Arrow");
    display->trTopSliderControl = transform(mode + "Slider");
    for (const char* picture : {"Wheel", "Arrow", "Arrow/Right", "Slider", "Slider/Thumb"})
        sprite(mode + picture);
    for (const char* picture : {"Wheel", "Arrow", "Slider"})
        PrefabChild(hud, mode + picture)->SetActive(false);
    // The quality page's read-outs: the frame rate and the quality level's name, which its list
    // copies there.
    label(option + "Quality/Input/Value");
    label(option + "Quality/QualityLevel/Current");
    auto* levels = widget(option + "Quality/QualityLevel", "UIPopupList", static_cast<UIPopupList*>(nullptr));
    if (levels != nullptr)
        EventDelegate::AddStored(levels->onChange, handler, "OnQualityItem");
    display->trControls = transform(option + "Controls");
    display->trSound = transform(option + "Sound");
    display->trQuality = transform(option + "Quality");
    for (const char* page : {"Sound", "Quality"})
        PrefabChild(hud, option + page)->SetActive(false);
    Orvex::GameObject* tutorial = PrefabChild(hud, "Camera/Anchor/Tutorial");
    tutorial->SetLayer(kTutorialLayer);
    display->panelTutorial = LayoutOf<UIPanel>(AttachScript(*tutorial, kUIAssemblyName, "UIPanel"));
    display->tutorialStep = static_cast<ArrayOf<OrvexEngine::GameObject>*>(
        Orvex::ManagedHeap::NewArray(ManagedClassFor<OrvexEngine::GameObject>(), 3));
    for (int32_t page = 0; page < 3; ++page)
        display->tutorialStep->begin()[page] = object("Camera/Anchor/Tutorial/Step" + std::to_string(page + 1));

    // The start lights and digits.
    Orvex::GameObject* lights = PrefabChild(hud, "Camera/Anchor/Countdown");
    auto* countdown = LayoutOf<UIRaceCountdownHandler>(AttachScript(*lights, kRaceHudDisplaysAssemblyName,
                                                                    "UIRaceCountdownHandler"));
    scripts = scripts && countdown != nullptr && display->panelTutorial != nullptr;
    display->ui_object_RaceCountdown = HandleOf<OrvexEngine::GameObject>(lights);
    if (countdown != nullptr) {
        const std::string at = "Camera/Anchor/Countdown/";
        countdown->displayRaceCountdown1GO = object(at + "1");
        countdown->displayRaceCountdown2GO = object(at + "2");
        countdown->displayRaceCountdown3GO = object(at + "3");
        countdown->displayRaceCountdownGo = object(at + "Go");
        countdown->displayRaceCountdownLightsGO = object(at + "Lights");
        OrvexEngine::GameObject* green[] = {
            &countdown->displayRaceCountdownGreenLight1GO, &countdown->displayRaceCountdownGreenLight2GO,
            &countdown->displayRaceCountdownGreenLight3GO, &countdown->displayRaceCountdownGreenLight4GO,
            &countdown->displayRaceCountdownGreenLight5GO};
        OrvexEngine::GameObject* red[] = {
            &countdown->displayRaceCountdownRedLight1GO, &countdown->displayRaceCountdownRedLight2GO,
            &countdown->displayRaceCountdownRedLight3GO, &countdown->displayRaceCountdownRedLight4GO,
            &countdown->displayRaceCountdownRedLight5GO};
        for (int32_t light = 0; light < 5; ++light) {
            *green[light] = object(at + "Lights/Green" + std::to_string(light + 1));
            *red[light] = object(at + "Lights/Red" + std::to_string(light + 1));
        }
    }

    // The mini-map: the picture, its corners and a marker for each car.
    Orvex::GameObject* map = PrefabChild(hud, "Camera/Anchor/MiniMap");
    auto* miniMap = LayoutOf<UIMiniMapHandler>(AttachScript(*map, kRaceHudDisplaysAssemblyName, "UIMiniMapHandler"));
    scripts = scripts && miniMap != nullptr;
    display->ui_object_MiniMap = HandleOf<OrvexEngine::GameObject>(map);
    widget("Camera/Anchor/MiniMap/Map", "UITexture", static_cast<UITexture*>(nullptr));
    PrefabChild(hud, "Camera/Anchor/MiniMap/UI_hud_MiniMap_ExtentsTopLeft")
        ->GetTransformComponent()
        ->SetLocalPosition(Orvex::Vector3f(-100, 100, 0));
    PrefabChild(hud, "Camera/Anchor/MiniMap/UI_hud_MiniMap_ExtentsBottomRight")
        ->GetTransformComponent()
        ->SetLocalPosition(Orvex::Vector3f(100, -100, 0));
    if (miniMap != nullptr) {
        miniMap->marker = static_cast<ArrayOf<OrvexEngine::GameObject>*>(
            Orvex::ManagedHeap::NewArray(ManagedClassFor<OrvexEngine::GameObject>(), kGridSlots));
        miniMap->markerTrans = static_cast<ArrayOf<OrvexEngine::Transform>*>(
            Orvex::ManagedHeap::NewArray(ManagedClassFor<OrvexEngine::Transform>(), kGridSlots));
        for (int32_t slot = 0; slot < kGridSlots; ++slot) {
            const std::string path = "Camera/Anchor/MiniMap/UI_hud_MiniMap_MarkerMapOrientation/Marker" +
                                     std::to_string(slot);
            sprite(path);
            miniMap->marker->begin()[slot] = object(path);
            miniMap->markerTrans->begin()[slot] = transform(path);
        }
    }
    // The mission rank panel: a row for each of six places, and its next button.
    const std::string rank = "Camera/Anchor/MissionRank/";
    display->goMissionRank = object("Camera/Anchor/MissionRank");
    display->goMissionRankList = object(rank + "List");
    for (int32_t place = 1; place <= 6; ++place) {
        const std::string row = rank + "List/" + std::to_string(place) + "/";
        for (const char* text : {"CarInfo/Label_car_lv", "Label_rank", "Label_rank/Label_th", "Label_name"})
            label(row + text);
        for (const char* picture : {"CarInfo/Sprite_grade", "Sprite_name", "Sprite_name_on"})
            sprite(row + picture);
        widget(row + "CarInfo/Texture_carIcon", "UITexture", static_cast<UITexture*>(nullptr));
        PrefabChild(hud, row + "CarInfo/Texture_carIcon")->SetActive(false);
        scripts = scripts && AttachScript(*PrefabChild(hud, rank + "List/" + std::to_string(place)), kGarageAssemblyName,
                                          "CarDetailInfoScrollItemTrigger") != nullptr;
    }
    for (const char* hidden : {"Camera/Anchor/Pause", "Camera/Anchor/Option", "Camera/Anchor/Tutorial",
                               "Camera/Anchor/MissionRank", "Camera/Anchor/MissionRank/NextButton"})
        PrefabChild(hud, hidden)->SetActive(false);
    // The display's camera, drawn over the race and fitted to the window, and its event camera,
    // which the player's driver opens to the layer "HUD".
    Orvex::GameObject* eye = PrefabChild(hud, "Camera");
    std::string error;
    auto* camera = static_cast<Orvex::Camera*>(Orvex::AddComponentByName(*eye, "Camera", error));
    scripts = scripts && camera != nullptr && AttachScript(*eye, kUIAssemblyName, "UICamera") != nullptr &&
              FitDisplayCamera(*eye, hud);
    if (camera != nullptr) {
        SetDisplayCamera(*camera, kHudLayer, 1.0f);
        display->hudCamera = HandleOf<OrvexEngine::Camera>(camera);
    }
    return scripts && DressDisplay(hud, *display) && AddControlTouchAreas(hud);
}

// The display's pause button over the middle of its top panel, the pause panel's buttons one
// above the other and the options' way back to the pause panel, each answering the display. Each is a sprite
// first, so that the display's looks find the widget they dress.
bool RaceTrack::AddPauseButtons(Orvex::GameObject& hud, GameUIHandler& display) {
    for (const ScreenButton& described : HudScreen::kButtons) {
        const PauseButtonPlace* place = nullptr;
        for (const PauseButtonPlace& candidate : kPauseButtons)
            place = std::string(candidate.path) == described.path ? &candidate : place;
        if (place == nullptr)
            continue;
        Orvex::GameObject& object = *PrefabChild(hud, described.path);
        object.GetTransformComponent()->SetLocalPosition(Orvex::Vector3f(place->x, place->y, 0.0f));
        Orvex::ScriptBehaviour* picture = AttachScript(object, kUIAssemblyName, "UISprite");
        auto* button = LayoutOf<UIButton>(AttachScript(object, kUIAssemblyName, "UIButton"));
        if (picture == nullptr || button == nullptr || *described.method == nullptr ||
            WireButton(object, *button, &display, *described.method, place->width, place->height) == nullptr)
            return false;
    }
    return true;
}

} // namespace Game
