// Assets/lobby/Tests/LobbyScene.cpp
#include "Assets/lobby/Tests/LobbyScene.h"

#include "Assets/clan/ClanScripts.h"
#include "Assets/crew/CrewScripts.h"
#include "Assets/data/DataManager.h"
#include "Assets/data/DataScripts.h"
#include "Assets/data/FriendDataManager.h"
#include "Assets/data/PlayerDataManager.h"
#include "Assets/data/RankData.h"
#include "Assets/data/RecordClasses.h"
#include "Assets/data/Tests/ReleasedDataManagers.h"
#include "Assets/garage/GarageScreenScripts.h"
#include "Assets/garage_data/GarageDataScripts.h"
#include "Assets/hub/MirvenAPICallbackMgr.h"
#include "Assets/hub/MirvenAPIInterface.h"
#include "Assets/hub/MirvenHubBridge.h"
#include "Assets/hub/MirvenHubEntryPoints.h"
#include "Assets/hub/MirvenHubPlugin.h"
#include "Assets/hub/PartytrackData.h"
#include "Assets/kit/Tests/KitScene.h"
#include "Assets/league_cup/LeagueCupScripts.h"
#include "Assets/lobby/LobbyScripts.h"
#include "Assets/lobby/UIMainTimeLine.h"
#include "Assets/missions/MissionScripts.h"
#include "Assets/net/Common/Util.h"
#include "Assets/net/Components/AuthConnector.h"
#include "Assets/net/Components/NetScripts.h"
#include "Assets/protocol/account/game_config_info.h"
#include "Assets/race_ui/hud/HudScripts.h"
#include "Assets/race_ui/hud/RaceHudDisplayScripts.h"
#include "Assets/race_ui/results/ResultScripts.h"
#include "Assets/shop/ShopDataManager.h"
#include "Assets/shop/ShopItemTrigger.h"
#include "Assets/shop/ShopScripts.h"
#include "Assets/shop/ShopUIManager.h"
#include "Assets/startup/BackKeyEventHandler.h"
#include "Assets/startup/GameManager.h"
#include "Assets/startup/LoadMenuManager.h"
#include "Assets/startup/MainMenuManager.h"
#include "Assets/startup/StartupScripts.h"
#include "Assets/ui/EventDelegate.h"
#include "Assets/ui/Localization.h"
#include "Assets/ui/Tests/SceneTexts.h"
#include "Assets/ui/Tests/UITouchScreen.h"
#include "Assets/ui/UIButton.h"
#include "Assets/ui/UIButtonMessage.h"
#include "Assets/ui/UIEventTrigger.h"
#include "Assets/ui/UIInputGate.h"
#include "Assets/ui/UIModal.h"
#include "Assets/ui/UIScripts.h"
#include "Assets/ui_common/PopupUIManager.h"
#include "Assets/ui_common/UICommonScripts.h"
#include "MirvenHub/Common/MVProperties.h"
#include "MirvenHub/Common/MirvenSettings.h"
#include "OrvexEngine/Api/Transform.h"
#include "Platform/AppFramework/Application.h"
#include "Platform/AppFramework/DispatchQueue.h"
#include "Platform/AppFramework/ManualRefreshClock.h"
#include "Platform/AppFramework/RunLoop.h"
#include "Platform/AppFramework/UserDefaultsStore.h"
#include "Platform/ManagedRuntime/ManagedHeap.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"
#include "Runtime/Core/Utilities/ApplicationFolders.h"
#include "Runtime/Dynamics/Collider.h"
#include "Runtime/Loading/LevelLoading.h"
#include "Runtime/Loading/ResourceManager.h"
#include "Runtime/Managed/ScriptBehaviour.h"
#include "Runtime/Managed/ScriptingObjectBinding.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/Managers/ManagerContext.h"
#include "Runtime/ObjectModel/ObjectDestruction.h"
#include "Runtime/ObjectModel/Transform.h"
#include "Runtime/Platform/Notifications/ScriptMessageQueue.h"
#include "Runtime/ScriptBindings/Tests/EngineSceneEnvironment.h"
#include "Runtime/Testing/LoopbackWithoutProxy.h"
#include "Tools/ContentBuilder/EngineDemo/DemoContent.h"
#include "Tools/ContentBuilder/GameContent/LobbyScreen.h"
#include "Tools/ContentBuilder/GameContent/LobbyTimeLinePrefab.h"
#include "Tools/ContentBuilder/GameContent/MainMenuScene.h"
#include "Tools/HubServer/HubServer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

namespace Game {
namespace {

// Stands a lobby up in the test process, drives it frame by frame and puts the process-wide state
// back afterwards. The constructor readies the managers, the connectors and the folder; Start
// seeds the data store, registers the prefabs and builds the main scene, whose scripts load the
// lobby from them. UseHub adds a local hub server with a run loop that RunFrames then turns as
// well. Waits go through RunUntil and presses through Click, which reports its own failure with
// the reason. The destructor takes everything down in an order that lets the last collection reach
// the managers.
constexpr const char* kLobbyResource = "prefabs/uimain/main";
constexpr const char* kTimeLineResource = "prefabs/uimain/maintimeline";
constexpr int32_t kPeerTimeOutMs = 20000;
// Seed files the level, the stars and the coins under these three keys in the maps it gives the
// data store.
constexpr int16_t kPlayerLevelKey = 313;
constexpr int16_t kStarKey = 314;
constexpr int16_t kCoinKey = 315;
// A key of the game config's property table, not of the player's value maps.
constexpr int16_t kReviewOpenLevelKey = 20011;
// A press on an object found by its path reads no widget of a description.
constexpr ScreenDescription kAnyScreen{"(any screen)", {}};

// Added as a global environment, so the registrations happen once for the test run and not once
// for each scene.
class LobbySceneEnvironment : public testing::Environment {
public:
    void SetUp() override {
        // Each image once: a second would stand beside the first under the same name.
        Tovrel::Components::RegisterNetScripts();
        // With the widget kit's and the data store's before it.
        RegisterStartupScripts();
        // The race display's, whose request-error pop-up the main scene holds.
        RegisterRaceHudScripts();
        RegisterLobbyScripts();
    }
    // Every finalizer runs, as the program's shutdown runs them: the collector scans conservatively,
    // so a stale word can keep a dead wrapper to the end, and the leak checker, which does not look
    // into the collector's heap, would report the native state its finalizer frees.
    void TearDown() override { Orvex::ManagedHeap::FinalizeAll(); }
};
// With the colliders' handlers, as the game starts them: a collider follows its object, so the
// timeline panel moved to its closed place takes no touch meant for the screen beside it.
testing::Environment* const g_Scene =
    testing::AddGlobalTestEnvironment(new Orvex::EngineSceneEnvironment(false, &Orvex::Collider::InitializeClass));
// gtest sets environments up in the order they were added and tears them down in reverse: the
// engine stands before the scripts are registered, and the finalizers run before the engine goes.
// gtest owns and deletes all three.
testing::Environment* const g_Images = testing::AddGlobalTestEnvironment(new LobbySceneEnvironment);
testing::Environment* const g_Loopback = testing::AddGlobalTestEnvironment(new Orvex::LoopbackWithoutProxy);

// Hears the hub's answers until a game listener stands above it.
struct SignInListener : MirvenAPIInterface {
    // Success and failure both count as an answer, so the wait in UseHub ends either way and the
    // token tells which it was.
    void onLogin(const std::string&) override { answered = true; }
    void onFailedToLogin(const std::string&) override { answered = true; }
    bool answered = false;
};

// What hands a click on: a button, an event trigger or a button message.
Orvex::ScriptBehaviourLayout* ClickControl(const OrvexEngine::GameObject& object) {
    // The order decides for an object that carries several: the button wins over the trigger, the
    // trigger over the message. With none of them the result is null, which Click reports.
    if (UIButton* button = object.GetComponent<UIButton>())
        return button;
    if (UIEventTrigger* trigger = object.GetComponent<UIEventTrigger>())
        return trigger;
    return object.GetComponent<UIButtonMessage>();
}

// The pop-ups in front, which keep a press beside them from what stands behind.
std::string FrontPopupNames() {
    std::string names;
    // The first name brings the lead-in and the later ones a comma, as in "; in front: A, B". With
    // no pop-up the text stays empty and can be appended as it is.
    for (const OrvexEngine::Transform& popup : UIModal::FrontPopups().popups)
        names += (names.empty() ? "; in front: " : ", ") + Orvex::ManagedStringToUTF8(popup.gameObject().name());
    return names;
}

// A scene made while another stands (a second lobby in one test) touches through the first's
// physics: a second would stand beside it in the engine's one physics state.
std::shared_ptr<UITests::UITouchScreen> SharedTouch() {
    // A weak pointer, so the scenes alone keep the touch screen alive: it goes with the last of
    // them, and the next scene makes a new one.
    static std::weak_ptr<UITests::UITouchScreen> standing;
    std::shared_ptr<UITests::UITouchScreen> touch = standing.lock();
    if (touch == nullptr) {
        touch = std::make_shared<UITests::UITouchScreen>();
        standing = touch;
    }
    return touch;
}

// The cast is unchecked: Layout must be the class whose name was given to AddObject.
template <typename Layout>
Layout* Added(Orvex::ScriptBehaviourLayout* component) {
    return static_cast<Layout*>(component);
}

} // namespace

// Leaves the connectors and the data manager in place but no lobby shown; that is for Start. The
// destructor undoes what is set process-wide here.
LobbyScene::LobbyScene()
    : LobbyPeers(kPeerTimeOutMs),
      m_Touch(SharedTouch()),
      m_Resources(std::make_unique<Orvex::ResourceManager>(Orvex::kMemManager, Orvex::kCreateObjectDefault)),
      m_Scene(std::make_unique<KitScene>(
          kLobbyAssemblyName, "",
          std::initializer_list<const char*>{Tovrel::Components::kNetAssemblyName, kUIAssemblyName, kDataAssemblyName,
                                             kStartupAssemblyName, kRaceHudDisplaysAssemblyName,
                                             kRaceResultsAssemblyName, kUICommonAssemblyName,
                                             kShopAssemblyName, kClanAssemblyName, kGarageScreensAssemblyName,
                                             kMissionsAssemblyName,
                                             kLeagueCupAssemblyName, kCrewAssemblyName,
                                             // The garage's screens: the catalogue slots' and the collection's triggers.
                                             kGarageAssemblyName})) {
    // The slot takes a plain pointer while m_Resources keeps ownership, so the destructor clears
    // the slot before the member goes. Paths registered in this manager are the ones the game's
    // scripts can load.
    Orvex::SetManagerInContext(Orvex::kResourceManagerSlot, m_Resources.get());
    // The home and the records both lie in this scene's own folder, so what one test stores is not
    // read by the next.
    Orvex::SetApplicationHomeOverride(m_Folder.Path("home"));
    RankData::m_path = m_Folder.Path("records");
    std::filesystem::create_directories(RankData::m_path);
    // These statics outlive a scene; each starts from a known value whatever ran before.
    Party::PartytrackData::Reset();
    Common::Util::timeGap = 0;
    BackKeyEventHandler::isEnableBackKey = true;
    const char* net = Tovrel::Components::kNetAssemblyName;
    // The connector is aimed before the frame below runs, so no script's frame finds it pointing
    // elsewhere.
    Aim(*Added<AuthConnector>(m_Scene->AddObject("AuthConnector", {"AuthConnector"}, "", net)));
    m_Scene->AddObject("LobbyConnector", {"LobbyConnector"}, "", net);
    m_Scene->AddObject("LobbySender", {"LobbySender"}, "", net);
    m_Scene->AddObject("DataManager", {"DataManager"}, "", kDataAssemblyName);
    m_Scene->AddObject("BackKeyEventHandler", {"BackKeyEventHandler"}, "", kStartupAssemblyName);
    // One frame lets the scripts just added run before Start reaches for the data store.
    m_Scene->RunFrame();
}

LobbyScene::~LobbyScene() {
    // What the scene made beyond the built content goes first, while the content's objects stand.
    if (UIMain* screen = Screen())
        OrvexEngine::Object::DestroyImmediate(OrvexEngine::ScriptBehaviour(screen).gameObject());
    DestroyLiveTexts();
    // The main scene's content goes before the prefabs its screens were copied from.
    m_MainScene.reset();
    m_Prefabs.reset();
    // These statics can still name objects that have just been destroyed; a later scene in the
    // same process would take them for live ones.
    UIMain::playerMgrInstance = nullptr;
    UIMain::shopUIManager = nullptr;
    ShopUIManager::popupUIManager = nullptr;
    ShopUIManager::shopMgrInstance = nullptr;
    ShopItemTrigger::shopUIManager = nullptr;
    // The static is read as it stands: when no test opened the shop there is nothing to finalize.
    if (ShopDataManager* shopData = ShopDataManager::s_Instance.load())
        shopData->Finalize();
    ShopDataManager::ReleaseInstance();
    FriendDataManager::instance().Reset();
    // The managers go before the scene, so that its last collection finalizes them.
    ReleaseDataManagers();
    m_Scene.reset();
    // One finalizer can free what another object waited on, so a single pass is not enough; the
    // loop ends with the first that runs none.
    do
        Orvex::ManagedHeap::Collect();
    while (Orvex::ManagedHeap::RunPendingFinalizers() > 0);
    // The managers kept across loads are gone with the scene.
    Orvex::GetLoadedLevelState().keepAcrossLoads.clear();
    // From here the game's own statics go back to their starting values for the next scene.
    LoadMenuManager::ClearInstance();
    GameManager::InitializeStaticValue();
    AuthConnector::playerID = 0;
    RankData::get_instance()->InitLocalClasses();
    Common::Util::timeGap = 0;
    // Only a scene that called UseHub has these to undo. The run loop and the defaults store are
    // members, destroyed after this body, so the globals that point at them are cleared here
    // first. The messages still queued are delivered now, so that none reaches the next scene.
    if (m_Hub != nullptr) {
        MirvenHubBridge::destroyInstance();
        Orvex::DispatchQueue::SetMainRunLoop(nullptr);
        Mirven::MVProperties::setStore(nullptr);
        Mirven::MirvenSettings::Settings().Clear();
        Orvex::GetScriptMessageQueue().DeliverAll();
    }
    // The manager is destroyed with the members after this body, so the slot must not keep its
    // address.
    Orvex::SetManagerInContext(Orvex::kResourceManagerSlot, nullptr);
    Orvex::SetApplicationHomeOverride("");
}

// Optional, for tests that need the hub. m_Hub is set first, so the destructor clears up even when
// an assertion below ends the set-up early.
void LobbyScene::UseHub() {
    m_Hub = std::make_unique<Orvex::HubServer>();
    ASSERT_TRUE(m_Hub->IsRunning());
    // The server's own certificate is written out and named as the trust anchor, which lets the
    // client's TLS check accept a server on this machine.
    Orvex::WriteTestFile(m_Folder.Path("hub.pem"), m_Hub->GetCertificatePEM());
    Mirven::MirvenSettings::Settings().Install({{Mirven::MirvenSettings::kApiBaseUrl, m_Hub->GetURL("")},
                                                {Mirven::MirvenSettings::kSecondApiBaseUrl, m_Hub->GetURL("")},
                                                {Mirven::MirvenSettings::kTrustAnchorFile, m_Folder.Path("hub.pem")}});
    // The loop and the clock come first because the application is built on them. Once m_Loop is
    // set, RunFrames turns it in each frame.
    m_Loop = std::make_unique<Orvex::RunLoop>();
    m_HubClock = std::make_unique<Orvex::ManualRefreshClock>();
    m_App = std::make_unique<Orvex::Application>(*m_Loop, *m_HubClock);
    m_Defaults = std::make_unique<Orvex::UserDefaultsStore>(m_Folder.Path("defaults.plist"));
    // The store and the main queue are in place before the hub is initialised, so its first reads
    // and callbacks already find them.
    Mirven::MVProperties::setStore(m_Defaults.get());
    Orvex::DispatchQueue::SetMainRunLoop(m_Loop.get());
    // The token is kept before the sign-in's answer is sent, so the scene waits for the answer
    // itself: left in flight, it could reach a game listener a test adds later and switch players.
    const auto signIn = std::make_shared<SignInListener>();
    // Pushed before the login is sent, so that even a quick answer finds the listener there.
    MirvenAPICallbackMgr::Instance()->PushListener(signIn);
    _mv_initialize("game", "secret", "APPLE", kHubCallbackObject, "1.0.0", 1);
    _mv_login_v2();
    // The frames run while waiting are what turn the loop and deliver the script messages; a plain
    // sleep would leave the answer undelivered.
    ASSERT_TRUE(RunUntil([&] { return signIn->answered; })) << "the hub never answers the sign-in";
    // The listener is satisfied by a refusal too, so the token is checked on its own.
    ASSERT_TRUE(MirvenHubPlugin::HasToken()) << "the hub never signs in";
}

// Counts requests whose whole target equals the path, so one with a query string counts only if
// the query is given too. UseHub must have run.
size_t LobbyScene::HubRequests(const std::string& path) const {
    size_t count = 0;
    for (const Orvex::AssetHostRequest& request : m_Hub->GetRequests())
        count += request.target == path ? 1 : 0;
    return count;
}

// Puts the player's values straight into the store, without asking the peer. Start calls it before
// anything is built, so the lobby's scripts find them from their first frame.
void LobbyScene::Seed() {
    DataStore& store = *DataManager::GetStore();
    ValueMap money;
    money.Set(kStarKey, m_Player.stars);
    money.Set(kCoinKey, m_Player.coins);
    store.UpdatePlayerMoneyInfo(money);
    ValueMap level;
    level.Set(kPlayerLevelKey, m_Player.level);
    store.UpdatePlayerLevelInfo(level);
    store.playerNickName = m_Player.nickname;
    store.tutorial = m_Player.tutorial;
    // A new object for each scene, so no property of an earlier one carries over.
    store.gameConfigInfo = brask::protocol::game_config_info::New();
    // The review prompt opens from level 5, as the game's own peer has it, unless a test says
    // otherwise: a lobby a test opens at a lower level has no prompt over it.
    store.gameConfigInfo->SetPropTable(kReviewOpenLevelKey, 5);
    // After the default above, so that a test's own value stands: an entry of 20011 with 1
    // replaces the 5.
    for (const auto& [key, value] : m_Player.config)
        store.gameConfigInfo->SetPropTable(key, value);
    if (m_Player.reviewed)
        RankData::get_instance()->SetIsEvaluatedValue(true, false);
    for (const TIP tip : m_Player.tipsSeen)
        RankData::get_instance()->SetToolTipShow(tip);
    PlayerDataManager* player = DataManager::get_instance()->GetPlayerManager();
    player->game_clan_progress = m_Player.clanProgress;
    player->game_cup_progress = m_Player.cupProgress;
}

// The order matters: the data first, then the prefabs under their paths, then the main scene,
// whose scripts load the lobby by path once frames run. A failed assertion returns with the rest
// unbuilt, while the calling test goes on.
void LobbyScene::Start() {
    Seed();
    m_Prefabs = std::make_unique<Orvex::DemoContent>();
    // Below an inactive holder the prefab stays an asset: only its copies wake.
    m_PrefabHolder = m_Prefabs->AddGameObject("Prefabs");
    m_Prefab = Orvex::AddLobbyScreenPrefab(*m_Prefabs);
    ASSERT_NE(m_Prefab, nullptr) << "the lobby's prefab is not built";
    m_Prefab->GetTransformComponent()->SetParent(m_PrefabHolder->GetTransformComponent());
    // The resource refers to the prefab by instance ID and does not own it; m_Prefabs keeps it
    // alive until the destructor.
    m_Resources->AddResource(kLobbyResource, Orvex::PPtr<Orvex::Object>(m_Prefab->GetInstanceID()));
    Orvex::GameObject* timeLine = Orvex::AddLobbyTimeLinePrefab(*m_Prefabs);
    ASSERT_NE(timeLine, nullptr) << "the chat panel's prefab is not built";
    timeLine->GetTransformComponent()->SetParent(m_PrefabHolder->GetTransformComponent());
    m_Resources->AddResource(kTimeLineResource, Orvex::PPtr<Orvex::Object>(timeLine->GetInstanceID()));
    // Content apart from the prefabs, so that ReloadMainScene can drop the one and leave the other
    // registered.
    m_MainScene = std::make_unique<Orvex::DemoContent>();
    ASSERT_TRUE(Orvex::AddMainMenuScene(*m_MainScene)) << "the main scene is not built";
    RunFrames(1);
}

// Makes one more screen loadable under its path. It can only follow Start, which makes the content
// and the inactive holder; the build function adds to that same content, so the new prefab lives
// as long as the lobby's.
void LobbyScene::AddScreenPrefab(const char* resource, Orvex::GameObject* (*build)(Orvex::DemoContent&)) {
    ASSERT_NE(m_Prefabs, nullptr) << "the scene has not started";
    Orvex::GameObject* prefab = build(*m_Prefabs);
    ASSERT_NE(prefab, nullptr) << resource << " is not built";
    prefab->GetTransformComponent()->SetParent(m_PrefabHolder->GetTransformComponent());
    m_Resources->AddResource(resource, Orvex::PPtr<Orvex::Object>(prefab->GetInstanceID()));
}

// An object with nothing but a panel, for a screen the game must be able to load but whose parts
// the test does not use.
void LobbyScene::AddStandIn(const char* resource, const char* name) {
    ASSERT_NE(m_Prefabs, nullptr) << "the scene has not started";
    Orvex::GameObject* root = m_Prefabs->AddGameObject(name);
    Orvex::ScriptBehaviour* panel = m_Prefabs->AddScript(*root, kUIAssemblyName, "", "UIPanel");
    ASSERT_NE(panel, nullptr) << resource << " is not built";
    // The root's own active flag is set, so its copies wake when made; below the inactive holder
    // the root itself does not stay awake.
    root->SetActive(true);
    panel->SetEnabled(true);
    root->GetTransformComponent()->SetParent(m_PrefabHolder->GetTransformComponent());
    m_Resources->AddResource(resource, Orvex::PPtr<Orvex::Object>(root->GetInstanceID()));
}

// Replaces the lobby screen with a new copy while the main scene and its menus stay.
// ReloadMainScene rebuilds the menus as well.
void LobbyScene::ShowAgain() {
    UIMain* screen = Screen();
    ASSERT_NE(screen, nullptr);
    OrvexEngine::Object::DestroyImmediate(OrvexEngine::ScriptBehaviour(screen).gameObject());
    // A frame passes without the screen before the menu is asked for it again.
    RunFrames(1);
    const OrvexEngine::GameObject root = Find("UI Root");
    MainMenuManager* menus = root ? root.GetComponent<MainMenuManager>() : nullptr;
    ASSERT_NE(menus, nullptr);
    // As the main menu does on a return to the lobby.
    menus->OnMainClick();
}

// Builds the main scene anew over the same prefabs and the same data store: Seed is not called
// again, so what the player has changed since Start still holds.
void LobbyScene::ReloadMainScene() {
    // The lobby screen is a copy made at run time and not part of the built content, so resetting
    // m_MainScene would not take it along.
    if (UIMain* screen = Screen())
        OrvexEngine::Object::DestroyImmediate(OrvexEngine::ScriptBehaviour(screen).gameObject());
    m_MainScene.reset();
    // The scripts that outlive the scene get a frame with it gone, before a second one appears
    // under the same names.
    RunFrames(1);
    m_MainScene = std::make_unique<Orvex::DemoContent>();
    ASSERT_TRUE(Orvex::AddMainMenuScene(*m_MainScene)) << "the main scene is not built";
    RunFrames(1);
}

void LobbyScene::RunFrames(int count) {
    for (int frame = 0; frame < count; ++frame) {
        // Without the hub there is no loop to turn. With it, the callbacks and messages come
        // before the scene's frame, so the scripts see an answer in the same frame it arrives.
        if (m_Loop != nullptr) {
            m_Loop->RunOneTurn(10);
            Orvex::GetScriptMessageQueue().DeliverAll();
        }
        m_Scene->RunFrame();
        // The peer answers on its own threads: a frame gives them a moment, as a real frame would.
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

// The condition is tested before the first frame, so one that already holds runs none. It is
// called again after each frame and once more for the result, so it should change nothing itself.
bool LobbyScene::RunUntil(const std::function<bool()>& condition) {
    while (!condition())
        RunFrames(1);
    return condition();
}

SteppedClock& LobbyScene::Clock() {
    return m_Scene->GetClock();
}

bool LobbyScene::Click(const OrvexEngine::GameObject& under, const char* path) {
    // An empty parent and a path that leads nowhere both give an empty transform and end in the
    // same failure.
    const OrvexEngine::Transform found = under ? under.transform().Find(path) : OrvexEngine::Transform();
    if (!found) {
        ADD_FAILURE() << "nothing at " << path << " to press";
        return false;
    }
    return Click(found.gameObject());
}

// Returns true only when the press reached the object. Otherwise it has already added a failure,
// so the caller can simply stop.
bool LobbyScene::Click(const OrvexEngine::GameObject& object) {
    Orvex::ScriptBehaviourLayout* control = object ? ClickControl(object) : nullptr;
    const std::string name = object ? Orvex::ManagedStringToUTF8(object.name()) : std::string("(none)");
    if (control == nullptr) {
        ADD_FAILURE() << "no control at " << name << " to press";
        return false;
    }
    // The probe's eye stands in front of the control itself: no screen description is needed to
    // press an object found by its path.
    const ScreenProbe probe(kAnyScreen, *control);
    if (probe.PressMade(object))
        return true;
    // The likeliest reasons are told apart in order: a hidden object takes no press whatever the
    // gate does, and only with the object shown and the gate open is something in front to blame.
    if (!object.activeInHierarchy())
        ADD_FAILURE() << name << " is hidden: no press reaches it";
    else if (!UIInputGate::IsOpen())
        ADD_FAILURE() << "the input gate is shut: a press on " << name << " reaches nothing";
    else
        ADD_FAILURE() << "a press on " << name << " is taken by " << probe.TakenBy() << FrontPopupNames();
    return false;
}

// Presses a control of the shared pop-up panel by its path below it.
bool LobbyScene::PressPopup(const char* path) {
    const OrvexEngine::GameObject object = Find("Panel-Popup");
    PopupUIManager* popup = object ? object.GetComponent<PopupUIManager>() : nullptr;
    if (popup == nullptr) {
        ADD_FAILURE() << "no pop-up to press " << path << " on";
        return false;
    }
    // A failed press skips the wait. After a good one the frames run until the panel accepts
    // clicks, so that another press can follow at once. The lambda holds a plain pointer, so the
    // panel must outlive the press.
    return Click(object, path) && RunUntil([popup] { return popup->m_enableClick; });
}

OrvexEngine::GameObject LobbyScene::Find(const char* name) const {
    return OrvexEngine::GameObject::Find(name);
}

// The asset itself and not the screen shown: a change made to it appears in copies made later.
// Empty until Start has built it.
OrvexEngine::GameObject LobbyScene::Prefab() const {
    return m_Prefab != nullptr ? OrvexEngine::GameObject(reinterpret_cast<Orvex::GameObjectLayout*>(
                                     Orvex::GetOrCreateScriptingObject(m_Prefab)))
                               : OrvexEngine::GameObject();
}

Orvex::ScriptBehaviourLayout* LobbyScene::AddObject(const char* name, std::initializer_list<const char*> classNames,
                                                    const char* assemblyName, const char* nameSpace) {
    // The kit scene takes the namespace before the assembly, the other way round from this method.
    // Both are plain strings, so the compiler would not notice a swap.
    return m_Scene->AddObject(name, classNames, nameSpace, assemblyName);
}

// The copy's name ends in "(Clone)", which tells the screen shown from the prefab. Null while no
// lobby is shown.
UIMain* LobbyScene::Screen() const {
    const OrvexEngine::GameObject screen = Find("Main(Clone)");
    return screen ? screen.GetComponent<UIMain>() : nullptr;
}

// Dereferences the screen, so the lobby must be shown; OpenChat checks that before it probes.
ScreenProbe LobbyScene::Probe() const {
    return ScreenProbe(kUIMainScreen, *Screen());
}

// The path is relative to the timeline panel. The result is empty while the screen, the panel or
// the part is missing, which lets OpenChat poll it.
OrvexEngine::GameObject LobbyScene::ChatPart(const std::string& path) const {
    const UIMain* screen = Screen();
    const OrvexEngine::Transform found =
        screen != nullptr && screen->goTimeline
            ? screen->goTimeline.transform().Find(OrvexEngine::String(path.c_str()))
            : OrvexEngine::Transform();
    return found ? found.gameObject() : OrvexEngine::GameObject();
}

// Opens the chat as a player does, by pressing its handle, and returns the panel, or null with a
// failure added.
UIMainTimeLine* LobbyScene::OpenChat() {
    UIMain* screen = Screen();
    if (screen == nullptr) {
        ADD_FAILURE() << "the lobby is not shown";
        return nullptr;
    }
    screen->InitClanTime();
    // Looked up anew at each use, since the panel and its handle may not be there yet when the
    // wait begins.
    const auto handle = [&] { return ChatPart("chat_base/base_mid/base_side_R/Handle"); };
    // Waits for the handle's click to have its one handler; a press before that would reach the
    // trigger and open nothing.
    const bool ready = RunUntil([&] {
        const UIEventTrigger* trigger = handle() ? handle().GetComponent<UIEventTrigger>() : nullptr;
        return trigger != nullptr && EventDelegate::Count(trigger->onClick) == 1;
    });
    UIMainTimeLine* panel = ready ? screen->goTimeline.GetComponent<UIMainTimeLine>() : nullptr;
    // Each step needs the one before it: without the panel nothing is pressed, and without a press
    // that lands there is no opening to wait for.
    if (panel == nullptr || !Probe().PressMade(handle()) || !RunUntil([&] { return panel->isChatOpen; })) {
        ADD_FAILURE() << "a press on the handle opens no chat";
        return nullptr;
    }
    return panel;
}

// Writes into the shared localization's dictionary. A key already there gets the new text, and of
// two pairs with the same key the later one stands.
void LobbyScene::Texts(std::initializer_list<std::pair<std::string_view, std::string_view>> texts) {
    Localization::Dictionary& dictionary = Localization::instance()->texts().mDictionary;
    for (const auto& [key, text] : texts)
        dictionary.insert_or_assign(std::string(key), std::string(text));
}

} // namespace Game
