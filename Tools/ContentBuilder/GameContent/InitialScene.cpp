#include "Tools/ContentBuilder/GameContent/InitialScene.h"
#include "Assets/startup/GameSettings.h"

#include "Assets/data/DataScripts.h"
#include "Assets/hub/MirvenHubPlugin.h"
#include "Assets/kit/ManagedTypeOf.h"
#include "Assets/net/Components/NetScripts.h"
#include "Assets/race/control/RaceControlScripts.h"
#include "Assets/shop/ShopScripts.h"
#include "Assets/startup/InitialDialogScreen.h"
#include "Assets/startup/StartupScripts.h"
#include "Assets/ui/UIScripts.h"
#include "OrvexEngine/BehaviourClasses.h"
#include "Platform/ManagedRuntime/ManagedHeap.h"
#include "Runtime/Audio/AudioClip.h"
#include "Runtime/Core/Utilities/Log.h"
#include "Runtime/Managed/ScriptBehaviour.h"
#include "Runtime/Managed/ScriptingObjectBinding.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/Shaders/Shader.h"
#include "Tools/ContentBuilder/EngineDemo/DemoContent.h"
#include "Tools/ContentBuilder/GameContent/RequestErrorPopup.h"
#include "Tools/ContentBuilder/GameContent/TitleCamera.h"
#include "Tools/ContentBuilder/GameContent/TitleSceneWidgets.h"
#include "Tools/ContentBuilder/GameContent/TitleScreenContent.h"
#include "Tools/ContentBuilder/RaceTrack/ImageEffectShaders.h"
#include "Tools/ContentBuilder/RaceTrack/SceneShaders.h"
#include "Tools/ContentBuilder/RaceTrack/ToneClip.h"
#include "Tools/ContentBuilder/Screens/ScreenBuilder.h"

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace Orvex {
namespace {

// The title dialog's widgets as its description puts them: the message area with its label over
// the dialog's background sprite, and the two buttons, each a label over a button sprite with a
// box that takes touches and the dialog's own forwarder of its answer. Hidden until the dialog
// shows; false, with a line, when a script is missing or the layout strays from the description.
bool AddDialogWidgets(DemoContent& content, GameObject& dialogObject, ScriptBehaviour& dialog,
                      const DemoData::TitleArt& art, std::vector<ScriptBehaviour*>& components) {
    using DemoData::WidgetLook;
    constexpr WidgetLook kBackground{0, 0, 420, 300, 10};
    constexpr WidgetLook kButton{0, 0, 120, 56, 11};
    TitleScreenContent screen(content, components);
    Game::ScreenBuilder layout(screen, dialogObject, Game::kInitialDialogScreen,
                               *reinterpret_cast<Orvex::ScriptBehaviourLayout*>(dialog.GetInstance()));
    const auto label = [&](const std::string& path, const WidgetLook& look, const Game::ScreenLook& at = {}) {
        GameObject* object = layout.Place(path.c_str(), at);
        ScriptBehaviour* shown = object != nullptr ? screen.ScriptOn(*object) : nullptr;
        if (shown != nullptr)
            DemoData::DressLabel(*shown, art, "", 24, look);
        return shown;
    };
    const auto sprite = [&](const std::string& path, const char* name, const WidgetLook& look) {
        GameObject* object = layout.Place(path.c_str());
        if (ScriptBehaviour* shown = object != nullptr ? screen.ScriptOn(*object) : nullptr)
            DemoData::DressSprite(*shown, art, name, look);
    };
    layout.Place("");
    label("Desc", {0, 50, kBackground.width - 40, 120, kBackground.depth + 1, DemoData::kTextColor});
    sprite("Background", DemoData::kSpriteDialog, kBackground);
    // The dialog places its buttons; the label sits on the button's sprite, its caption in the middle.
    for (const std::string button : {"Yes", "No"}) {
        const WidgetLook caption{0, 0, kButton.width - 20, 30, kButton.depth + 1, DemoData::kTextColor};
        if (ScriptBehaviour* shown = label(button, caption, {0, 0, kButton.width, kButton.height}))
            DemoData::CentreText(*shown);
        sprite(button + "/Sprite", DemoData::kSpriteButton, kButton);
    }
    return layout.Finish();
}

// The race cameras' motion blur shader, stored as its text for the player to parse, in the settings.
bool AddMotionBlurShader(DemoContent& content, ScriptBehaviour& settings) {
    auto* shader = static_cast<Shader*>(Object::Produce(Shader::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    shader->TextAsset::SetScript(Game::RaceTrackShaders::MotionBlurShaderText());
    content.AddObject(*shader);
    return DemoContent::SetScriptReference(settings, "motionBlurShader", GetOrCreateScriptingObject(shader));
}

// The race cars' skin shader, stored as its text, in the settings: the spawner's atlas material
// and the ghost's are made over it.
bool AddCarShaders(DemoContent& content, ScriptBehaviour& settings) {
    auto* shader = static_cast<Shader*>(Object::Produce(Shader::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    shader->TextAsset::SetScript(Game::RaceTrackShaders::CarShaderText());
    content.AddObject(*shader);
    return DemoContent::SetScriptReference(settings, "carShader", GetOrCreateScriptingObject(shader)) &&
           DemoContent::SetScriptReference(settings, "ghostCarShader", GetOrCreateScriptingObject(shader));
}

// The settings' pickup prefabs, the track's pickup alone, and its sound in the slot beside it.
void AddPickupPrefab(DemoContent& content, ScriptBehaviour& settings, const FirstLevelAsset& pickup) {
    content.AddExternals({pickup.object}, pickup.file, {{pickup.object, pickup.pathID}});
    auto& options = DemoData::LayoutOf<Game::GameSettings>(settings);
    options.pickupPrefabs = reinterpret_cast<Game::ArrayOf<OrvexEngine::GameObject>*>(
        ManagedHeap::NewArray(Game::ManagedClassFor<OrvexEngine::GameObject>(), 1));
    *options.pickupPrefabs->begin() = DemoData::HandleOf<OrvexEngine::GameObject>(*pickup.object);
    options.pickupSounds = reinterpret_cast<Game::ArrayOf<OrvexEngine::Object>*>(
        ManagedHeap::NewArray(Game::ManagedClassFor<OrvexEngine::Object>(), 1));
    AudioClip* sound = Game::MakePickupSound();
    content.AddObject(*sound);
    *options.pickupSounds->begin() = DemoData::HandleOf<OrvexEngine::Object>(*sound);
}

} // namespace

bool AddInitialScene(DemoContent& content, const FirstLevelAsset& pickupPrefab) {
    GameObject* ui = content.AddGameObject("UI");
    GameObject* camera = content.AddGameObject("Camera", ui);
    std::vector<ScriptBehaviour*> components;
    DemoData::TitleArt art;
    if (!AddTitleCamera(content, *camera) || !AddEventCamera(content, *camera, components) ||
        !AddTitleFit(content, *camera, components) || !DemoData::AddTitleArt(content, *ui, art))
        return false;
    GameObject* panel = content.AddGameObject("Panel", camera);
    GameObject* dialog = content.AddGameObject("Dialog", panel);
    GameObject* progress = content.AddGameObject("DownloadProgress", panel);
    GameObject* managers = content.AddGameObject("Managers");
    GameObject* hubAnswers = content.AddGameObject(Game::kHubCallbackObject);
    const std::pair<GameObject*, const char*> scripts[] = {
        {dialog, "InitialDialogController"}, {progress, "DownloadProgressManager"},
        {managers, "AssetBundleManager"},    {managers, "WWWDownloader"},
        {managers, "GameManager"},         {hubAnswers, "MirvenAPICallbackMgr"},
        {managers, "TransitionManager"},     {managers, "VUXCrashReport"},
        {managers, "BackKeyEventHandler"}};
    // The data store and the cup manager, which the reception after the login fills, and the
    // practice's choice of track, which the practice list and the race set-up share.
    GameObject* data = content.AddGameObject("DataManager");
    const size_t startupScripts = components.size();
    for (const auto& [gameObject, className] : scripts) {
        components.push_back(content.AddScript(*gameObject, Game::kStartupAssemblyName, "", className));
        if (components.back() == nullptr)
            return false;
    }
    // The effect sounds, loaded once the start-up's downloads are in.
    components.push_back(content.AddScript(*managers, Game::kStartupAssemblyName, "VuxSoundEffect", "SoundEffectLoader"));
    if (components.back() == nullptr)
        return false;
    // The race set-up manager, kept across loads like the others, which prepares each race.
    components.push_back(content.AddScript(*managers, Game::kRaceControlAssemblyName, "", "RaceManager"));
    if (components.back() == nullptr)
        return false;
    // The store's purchases, on the object the hub bridge sends its store answers to.
    GameObject* store = content.AddGameObject("IABManager");
    components.push_back(content.AddScript(*store, Game::kShopAssemblyName, "", "IABManager"));
    if (components.back() == nullptr)
        return false;
    for (const char* className : {"DataManager", "CupManager", "PracticeManager"}) {
        components.push_back(content.AddScript(*data, Game::kDataAssemblyName, "", className));
        if (components.back() == nullptr)
            return false;
    }
    if (!AddDialogWidgets(content, *dialog, *components[startupScripts], art, components) ||
        !DemoData::AddRequestErrorPopup(content))
        return false;
    ScriptBehaviour* progressScript = components[startupScripts + 1];
    // The player's options on the managers' child "Setting", and the test bed on its own.
    GameObject* setting = content.AddGameObject("Setting", managers);
    GameObject* testBed = content.AddGameObject("TestBed");
    for (const auto& [gameObject, className] : {std::pair{setting, "GameSettings"}, std::pair{testBed, "TestBed"}}) {
        components.push_back(content.AddScript(*gameObject, Game::kStartupAssemblyName, "", className));
        if (components.back() == nullptr)
            return false;
    }
    // The font of texts that screens make at run time, such as the mission map's stage numbers.
    if (art.font != nullptr)
        DemoData::LayoutOf<Game::GameSettings>(*components[components.size() - 2]).defaultFont =
            DemoData::HandleOf<OrvexEngine::Font>(*art.font);
    if (!AddMotionBlurShader(content, *components[components.size() - 2]) ||
        !AddCarShaders(content, *components[components.size() - 2]))
        return false;
    AddPickupPrefab(content, *components[components.size() - 2], pickupPrefab);
    if (!DemoData::AddTitleWidgets(content, *camera, *panel, art, components) ||
        !DemoData::AddDownloadProgressWidgets(content, *progress, *progressScript, components) ||
        !DemoData::AddLoadingScreen(content, components))
        return false;
    // The game-server link's two connectors, each with the transport it adds to its own object, and
    // the lobby's request sender.
    GameObject* auth = content.AddGameObject("AuthConnector");
    GameObject* lobby = content.AddGameObject("LobbyConnector");
    GameObject* sender = content.AddGameObject("LobbySender");
    for (GameObject* gameObject : {auth, lobby, sender}) {
        components.push_back(
            content.AddScript(*gameObject, Tovrel::Components::kNetAssemblyName, "", gameObject->GetName()));
        if (components.back() == nullptr)
            return false;
    }
    for (GameObject* gameObject :
         {ui, camera, panel, dialog, progress, managers, hubAnswers, store, data, auth, lobby, sender, setting,
          testBed})
        gameObject->SetActive(true);
    // Activation wakes the scripts here, where the engine's calls are missing; a script whose wake
    // fails is switched off, which the scene must not keep.
    for (ScriptBehaviour* component : components)
        component->SetEnabled(true);
    return true;
}

bool WriteInitialScene(const std::string& path, const FirstLevelAsset& pickupPrefab) {
    DemoContent content;
    if (!AddInitialScene(content, pickupPrefab))
        return false;
    if (!content.Write(path)) {
        PrintfConsole("%s cannot be written\n", path.c_str());
        return false;
    }
    return true;
}

} // namespace Orvex
