/*
 * Builds a working race display for the tests out of plain scene objects, with recorders standing
 * in for the race. The script images are registered once for the whole run, then each scene
 * installs its own members as the engine's screen, input, preferences and race services. Display
 * assembles the object tree the handler expects, wires its fields, and only then activates and
 * initialises it. Objects made without a parent are remembered by the scene, which destroys them
 * before it takes the services away again. Since those services are global pointers into the
 * scene, only one scene can be in use at a time.
 */
#include "Assets/race_ui/hud/Tests/HudTestScene.h"

#include "Assets/data/DataScripts.h"
#include "Assets/data/RankData.h"
#include "Assets/hub/PartytrackData.h"
#include "Assets/net/Components/NetScripts.h"
#include "Assets/race_ui/hud/HudScripts.h"
#include "Assets/race_ui/hud/RaceHudDisplayScripts.h"
#include "Assets/race_ui/results/ResultScripts.h"
#include "Assets/startup/StartupScripts.h"
#include "Assets/ui/UIScripts.h"
#include "Assets/ui/UISprite.h"
#include "Assets/ui/UITexture.h"
#include "Assets/ui_common/UICommonScripts.h"
#include "OrvexEngine/Api/Collider.h"
#include "OrvexEngine/Api/Object.h"
#include "Platform/ManagedRuntime/ManagedHeap.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"
#include "Runtime/Core/Utilities/ModuleInterfaceRegistry.h"
#include "Runtime/ObjectModel/Managers/ManagerContext.h"
#include "Runtime/ObjectModel/Managers/TagManager.h"
#include "Runtime/ScriptBindings/Tests/EngineSceneEnvironment.h"

#include <gtest/gtest.h>

namespace Game {
namespace {

class HudEnvironment : public testing::Environment {
public:
    void SetUp() override {
        Tovrel::Components::RegisterNetScripts();
        RegisterStartupScripts();
        RegisterRaceHudScripts();
    }
};

// GoogleTest sets environments up in the order they were added and owns them afterwards. These two
// lines therefore put the engine's environment before the script registration, and swapping them
// would swap the set-up.
testing::Environment* const g_Scene = testing::AddGlobalTestEnvironment(new Orvex::EngineSceneEnvironment);
testing::Environment* const g_Images = testing::AddGlobalTestEnvironment(new HudEnvironment);

} // namespace

// Keeps the latest state as well as the history, so a test can check both whether the race is
// paused and how often it was told so.
void RecordedRace::PauseGame(bool pause) {
    paused = pause;
    calls.push_back(pause ? "PauseGame 1" : "PauseGame 0");
}

std::string TextOf(const UILabel* label) {
    return label != nullptr && label->text != nullptr ? Orvex::ManagedStringToUTF8(label->text) : "";
}

HudTestScene::HudTestScene()
    : m_Store(m_Folder.Path("prefs.plist")), m_Input(Orvex::kMemManager, Orvex::kCreateObjectDefault),
      m_Scene(kRaceHudAssemblyName, "",
              {kUIAssemblyName, kDataAssemblyName, Tovrel::Components::kNetAssemblyName, kStartupAssemblyName,
               kRaceResultsAssemblyName, kUICommonAssemblyName, kRaceHudDisplaysAssemblyName}) {
    // What is installed from here on are addresses of this scene's members, so each installation
    // needs its counterpart in the destructor.
    Orvex::SetScreenManager(&m_Screen);
    // The milestones the display reports are recorded in this scene's folder, from an empty record.
    RankData::m_path = m_Folder.Path();
    Party::PartytrackData::Reset();
    Orvex::InstallModuleInterface<Orvex::PlayerPrefs>(&m_Store);
    Orvex::SetManagerInContext(Orvex::kInputManagerSlot, &m_Input);
    Orvex::InstallModuleInterface<IRaceControl>(&m_Race);
    Orvex::InstallModuleInterface<IRaceManager>(&m_Held);
    // The display finds the music by the engine's built-in camera tag.
    if (Orvex::TagManager::StringToTag("MainCamera") < 0)
        Orvex::TagManager::RegisterDefaultTag(5, "MainCamera");
    // The settings are the first object added, which makes them the last one destroyed. One frame
    // then runs with them in place before a test adds anything.
    m_Settings = Add("Setting").AddComponent<GameSettings>();
    m_Scene.RunFrame();
}

HudTestScene::~HudTestScene() {
    // Newest first, so later objects go while the settings still exist. An object the test has
    // already destroyed tests false and is skipped.
    for (auto object = m_Objects.rbegin(); object != m_Objects.rend(); ++object)
        if (*object)
            OrvexEngine::Object::DestroyImmediate(*object);
    GameSettings::ClearInstance();
    // The services are withdrawn only after the objects are gone, as a script may still call them
    // while it is being destroyed.
    Orvex::InstallModuleInterface<IRaceManager>(nullptr);
    Orvex::InstallModuleInterface<IRaceControl>(nullptr);
    Orvex::SetManagerInContext(Orvex::kInputManagerSlot, nullptr);
    Orvex::InstallModuleInterface<Orvex::PlayerPrefs>(nullptr);
    Orvex::SetScreenManager(nullptr);
}

PopupUIManager* HudTestScene::AddPopup() {
    const OrvexEngine::GameObject object = Add("Panel-Popup");
    auto* popup = object.AddComponent<PopupUIManager>();
    // The one-button form with the children its opens find by name.
    popup->singlePopup = Add("SinglePopup", object);
    AddWidget<UILabel>("Label-Title", popup->singlePopup);
    AddWidget<UILabel>("Label-Desc", popup->singlePopup);
    // This label lies two levels further down than the others, at NormalBtn/Button/Label, and the
    // names must match for the popup to find it.
    AddWidget<UILabel>("Label", Add("Button", Add("NormalBtn", popup->singlePopup)));
    popup->singlePopup.SetActive(false);
    return popup;
}

// Runs frames after the click until the popup accepts clicks again, so the caller sees the
// finished state. The popup has to be live in the scene, since only its own progress ends the
// loop; if clicks are still enabled after the call, no frame runs.
void HudTestScene::PressPopupOk(PopupUIManager& popup) {
    popup.ClickSingleBtn();
    while (!popup.m_enableClick)
        m_Scene.RunFrame();
}

// Only an object without a parent is recorded for the destructor, because a child is destroyed
// along with its root. Passing false to SetParent keeps the child's local position, rotation and
// scale as they were.
OrvexEngine::GameObject HudTestScene::Add(const char* name, OrvexEngine::GameObject parent) {
    OrvexEngine::GameObject object{OrvexEngine::String(name)};
    if (parent)
        object.transform().SetParent(parent.transform(), false);
    else
        m_Objects.push_back(object);
    return object;
}

void HudTestScene::AddMissionRankPanel(GameUIHandler& hud, OrvexEngine::GameObject root) {
    hud.goMissionRank = Add("MissionRank", root);
    hud.goMissionRank.SetActive(false);
    Add("NextButton", hud.goMissionRank).SetActive(false);
    hud.goMissionRankList = Add("List", hud.goMissionRank);
    // Rows are named by rank, "1" to "6", and start hidden, so any row seen active later was
    // switched on by the display.
    for (int32_t rank = 1; rank <= 6; ++rank) {
        const OrvexEngine::GameObject row = Add(std::to_string(rank).c_str(), hud.goMissionRankList);
        row.SetActive(false);
        const OrvexEngine::GameObject car = Add("CarInfo", row);
        AddWidget<UILabel>("Label_car_lv", car);
        AddWidget<UISprite>("Sprite_grade", car);
        const OrvexEngine::GameObject icon = Add("Texture_carIcon", car);
        icon.AddComponent<UITexture>();
        icon.SetActive(false);
        // Label_th hangs under the Label_rank object, not directly under the row like the labels
        // after it.
        AddWidget<UILabel>("Label_th", OrvexEngine::ScriptBehaviour(AddWidget<UILabel>("Label_rank", row)).gameObject());
        AddWidget<UILabel>("Label_name", row);
        AddWidget<UISprite>("Sprite_name", row);
        AddWidget<UISprite>("Sprite_name_on", row);
    }
}

// The root stays inactive while it is built, so the handler never becomes active with half its
// fields unset. A second call builds another display and leaves the earlier one in the scene until
// the destructor.
GameUIHandler& HudTestScene::Display(void (*before)(HudTestScene&, GameUIHandler&)) {
    m_Hud = Add("HUD_UI");
    m_Hud.SetActive(false);
    auto* hud = m_Hud.AddComponent<GameUIHandler>();
    const OrvexEngine::GameObject root = m_Hud;
    hud->CurrentPos = AddWidget<UILabel>("CurrentPos", root);
    hud->TotalPos = AddWidget<UILabel>("TotalPos", root);
    hud->remainTimeText = AddWidget<UILabel>("RemainTimeText", root);
    hud->labelRaceTime = AddWidget<UILabel>("RaceTime", root);
    hud->nitroPercent = AddWidget<UILabel>("NitroPercent", root);
    hud->labelSpeed3 = AddWidget<UILabel>("Speed3", root);
    hud->CurrentSpeed = Add("CurrentSpeed", root);
    hud->CurrentSpeed.AddComponent<UILabel>();
    hud->Message = Add("Message", root);
    hud->Message.AddComponent<UILabel>();
    hud->ui_object_LapCounter = Add("LapCounter", root);
    hud->ui_object_LapCounter.AddComponent<UILabel>();
    const OrvexEngine::GameObject nitro = Add("Nitro", root);
    hud->sliderNitro = nitro.AddComponent<UISlider>();
    AddWidget<UISprite>("Background", nitro);

    hud->goPause = Add("Pause", root);
    for (const char* button : {"Retry", "RaceEnd"}) {
        const OrvexEngine::GameObject sprite = Add("Sprite", Add(button, hud->goPause));
        sprite.AddComponent<OrvexEngine::BoxCollider>();
        AddWidget<UILabel>("Label", sprite);
    }
    hud->goOption = Add("Option", root);
    hud->sliderSensitivity = Add("Sensitivity", hud->goOption).AddComponent<UISlider>();
    hud->toggleTop = AddWidget<UIToggle>("Top", hud->goOption);
    hud->toggleBehind = AddWidget<UIToggle>("Behind", hud->goOption);
    hud->toggleFlip = AddWidget<UIToggle>("Flip", hud->goOption);
    hud->toggleMPH = AddWidget<UIToggle>("MPH", hud->goOption);
    hud->toggleControl = AddWidget<UIToggle>("Control", hud->goOption);
    hud->trToggleBgmMute = Add("BgmMute", hud->goOption).transform();
    hud->trToggleBgmMute.gameObject().AddComponent<UIToggle>();
    hud->trToggleSoundMute = Add("SoundMute", hud->goOption).transform();
    hud->trToggleSoundMute.gameObject().AddComponent<UIToggle>();
    hud->bgmSlider = Add("Bgm", hud->goOption).AddComponent<UISlider>();
    hud->soundSlider = Add("Sound", hud->goOption).AddComponent<UISlider>();

    const OrvexEngine::GameObject tutorial = Add("Tutorial", root);
    hud->panelTutorial = tutorial.AddComponent<UIPanel>();
    // The managed array has to exist before its slots are filled, and its length of 3 must match
    // the loop that adds Page0 to Page2.
    hud->tutorialStep = static_cast<ArrayOf<OrvexEngine::GameObject>*>(
        Orvex::ManagedHeap::NewArray(ManagedClassFor<OrvexEngine::GameObject>(), 3));
    for (int32_t page = 0; page < 3; ++page)
        hud->tutorialStep->begin()[page] = Add(("Page" + std::to_string(page)).c_str(), tutorial);
    tutorial.SetActive(false);

    hud->ui_object_Inputs = Add("Inputs", root);
    auto* inputs = hud->ui_object_Inputs.AddComponent<UIUserInputs>();
    // Makes a control whose sprite carries known left and right offsets. Each pair differs from
    // the others, so a control that ends up with another's place can be told: NitroBolts has -300
    // and -200, Auto 40 and 140.
    const auto control = [&](const char* name, int32_t left, int32_t right) {
        const OrvexEngine::GameObject object = Add(name, hud->ui_object_Inputs);
        UISprite* widget = object.AddComponent<UISprite>();
        widget->leftAnchorAbsolute = left;
        widget->rightAnchorAbsolute = right;
        return object;
    };
    inputs->go_uiHudNitroBoltsRight = control("NitroBolts", -300, -200);
    inputs->go_uiButtonBreak = control("Brake", -180, -40);
    inputs->go_uiButtonDirectionalWheel = control("Wheel", 30, 230);
    inputs->slider = control("Slider", 20, 300).AddComponent<UISlider>();
    inputs->goArrow = control("Arrows", 10, 250);
    inputs->goAuto = control("Auto", 40, 140);
    hud->ui_object_RaceCountdown = Add("Countdown", root);
    hud->ui_object_RaceCountdown.AddComponent<UIRaceCountdownHandler>();
    hud->ui_object_MiniMap = Add("MiniMap", root);
    hud->ui_object_MiniMap.AddComponent<UIMiniMapHandler>();
    hud->trTeamSkill = Add("TeamSkill", root).transform();
    AddWidget<UISprite>("Sprite", Add("Label", hud->trTeamSkill.gameObject()));
    AddMissionRankPanel(*hud, root);

    // The caller's last chance to change the wiring before anything runs; a null hook is skipped.
    if (before != nullptr)
        before(*this, *hud);
    // Activation comes first, then the explicit initialisation, then one frame, so tests receive a
    // display that has already been through an update.
    m_Hud.SetActive(true);
    hud->InitialiseUI();
    m_Scene.RunFrame();
    return *hud;
}

} // namespace Game
