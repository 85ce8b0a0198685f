// Assets/startup/GameManager.cpp
#include "Assets/startup/GameManager.h"

#include "Assets/hub/MirvenFBHelper.h"
#include "Assets/hub/MirvenHubPlugin.h"
#include "Assets/hub/PartytrackPlugIn.h"
#include "Assets/hub/VUXMirvenHubListener.h"
#include "Assets/kit/ScriptRegistration.h"
#include "Assets/kit/Waits.h"
#include "Assets/net/Components/AuthConnector.h"
#include "Assets/net/Components/AuthExchange.h"
#include "Assets/net/Components/LobbyConnector.h"
#include "Assets/net/Components/LobbySender.h"
#include "Assets/net/Components/NetSender.h"
#include "Assets/protocol/account/gc_ls_player_logout_ans.h"
#include "Assets/protocol/account/gc_ls_player_logout_req.h"
#include "Assets/net/Components/NetDelegates.h"
#include "Assets/net/Logging/Log.h"
#include "Assets/startup/AssetBundleManager.h"
#include "Assets/startup/BuildVersion.h"
#include "Assets/startup/BundleData.h"
#include "Assets/startup/DownloadProgressManager.h"
#include "Assets/startup/GameSettings.h"
#include "Assets/startup/IIABManager.h"
#include "Assets/startup/InitialDialogController.h"
#include "Assets/startup/LoginResultCodes.h"
#include "Assets/startup/PlayerDataReception.h"
#include "Assets/startup/PlayerDataRequests.h"
#include "Assets/startup/RequestErrorHandler.h"
#include "Assets/startup/StartupScripts.h"
#include "Assets/startup/RequiredObject.h"
#include "Assets/startup/SoundEffectLoader.h"
#include "Assets/startup/SplashSceneController.h"
#include "Assets/startup/TestBed.h"
#include "Assets/startup/VUXCrashReport.h"
#include "Assets/startup/TransitionManager.h"
#include "Assets/startup/UpdateNotice.h"
#include "Assets/ui/EventDelegate.h"
#include "Assets/ui/Localization.h"
#include "Assets/ui/UIButton.h"
#include "Assets/ui/UILabel.h"
#include "Assets/ui/UIPanel.h"
#include "Assets/ui/UISprite.h"
#include "Assets/ui/UITools.h"
#include "OrvexEngine/Api/Resources.h"
#include "OrvexEngine/Api/Application.h"
#include "OrvexEngine/Api/Debug.h"
#include "OrvexEngine/Api/GameObject.h"
#include "OrvexEngine/Api/Transform.h"
#include "Platform/ManagedRuntime/ManagedString.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"
#include "Assets/net/Common/GameSettings.h"
#include "Runtime/Core/Utilities/Log.h"
#include "Runtime/Core/Utilities/ModuleInterfaceRegistry.h"
#include "Runtime/Platform/Device/PlatformShims.h"

#include <nlohmann/json.hpp>

#include <unordered_map>

namespace Game {
namespace {

using Step = GameManagerState;

// Drives the title scene from hub login to the main menu as a state machine. The main steps record
// themselves with SetHubState, and OnTouchYes and OnTouchNo look at the recorded step to decide
// what a button press continues, repeats or ends. The usual path is hub login, bundle check and
// download, language texts, lobby login, player data, store items, main menu. Slow work runs in
// coroutines or returns through callbacks, so the state has to be set before a dialog or button is
// shown. The widgets belong to the scene and are looked up again whenever the initial scene is
// loaded.
constexpr const char* kCameraPath = "/UI/Camera";
constexpr const char* kSettingChild = "Setting";
constexpr const char* kMainMenu = "MainMenu";
constexpr const char* kInitialScene = "Initial";
constexpr const char* kSplashScene = "Splash";
constexpr const char* kBuildVersionObject = "BuildVersion";
constexpr const char* kPlayerInfoPrefab = "NewUser/Panel-PlayerInfo";
constexpr const char* kDownloadProgressPath = "/UI/Camera/Panel/DownloadProgress";
constexpr float kReceptionPollSeconds = 0.1f;

// The title's artwork row of a country: which pictures show and where the brand logos stand.
struct TitleLogoLayout {
    bool english;
    bool chinese;
    bool japanese;
    float pipkX;
    float halvorX;
    float tarvikX;
};
constexpr float kLogoY = 300.0f;

// JP is the one country that shows two title pictures, English and Japanese together. Elsewhere
// exactly one shows: "CN" gives the Chinese picture, and any other text, including the empty one
// ShowTitleLogo passes when the hub names no country, gives the English one with the logos at 417,
// 538 and 284.
TitleLogoLayout TitleLogoLayoutOf(const std::string& country) {
    if (country == "JP")
        return {true, false, true, 284.0f, 417.0f, 538.0f};
    return {country != "CN", country == "CN", false, 417.0f, 538.0f, 284.0f};
}

// An empty root or a path that finds nothing gives an empty object instead of failing, so lookups
// can be chained without a test at each step.
OrvexEngine::GameObject ObjectBelow(const OrvexEngine::GameObject& root, const char* path) {
    const OrvexEngine::Transform found = root ? root.transform().Find(path) : OrvexEngine::Transform();
    return found ? found.gameObject() : OrvexEngine::GameObject();
}

template <typename T>
T* ComponentBelow(const OrvexEngine::GameObject& root, const char* path) {
    const OrvexEngine::GameObject found = ObjectBelow(root, path);
    return found ? found.GetComponent<T>() : nullptr;
}

// A null component becomes an empty object, which SetShown ignores; this is why
// SetShown(ObjectOf(widget), ...) needs no null check at its callers.
template <typename T>
OrvexEngine::GameObject ObjectOf(T* component) {
    return component != nullptr ? OrvexEngine::ScriptBehaviour(component).gameObject() : OrvexEngine::GameObject();
}

void SetShown(const OrvexEngine::GameObject& object, bool shown) {
    if (object)
        object.SetActive(shown);
}

void PlaceLogo(const OrvexEngine::GameObject& object, float x) {
    if (object)
        object.transform().localPosition(OrvexEngine::Vector3(x, kLogoY, 0.0f));
}

bool HasNetwork() {
    return OrvexEngine::Application::internetReachability() != OrvexEngine::NotReachable;
}

// The status line's and the dialog's texts are the game's own English.
Orvex::ManagedString* Text(const char* text) {
    return Orvex::ManagedStringFromUTF8(text);
}

// The language names the server information lists, each as text.
std::vector<std::string> LanguageList() {
    std::vector<std::string> names;
    const BundleData::Json* fontInfo = BundleData::FontInfo();
    const auto found = fontInfo != nullptr ? fontInfo->find("Language") : BundleData::Json::const_iterator();
    // The null test has to stay first: without font information the iterator is only a placeholder
    // and must not be compared with anything.
    if (fontInfo == nullptr || found == fontInfo->end() || !found->is_array())
        return names;
    // No entry is skipped, so positions match the server's list. An entry that is not a string is
    // kept as its JSON text, so a number 5 becomes "5".
    for (const BundleData::Json& entry : *found)
        names.push_back(entry.is_string() ? entry.get<std::string>() : entry.dump());
    return names;
}

} // namespace

void GameManager::Awake() {
    // A manager that cannot claim the instance leaves its fields alone here, and Start and Update
    // turn it away by comparing it with the claimed one.
    if (!ClaimInstance())
        return;
    isPrioty_1 = true;
    loginFast = true;
}

void GameManager::Start() {
    if (GetInstance() != this)
        return;
    SetHubState(Step::Init);
    // The network library's traces are dropped.
    Tovrel::Logging::Log::AddDebug([](std::string_view, std::span<Orvex::ManagedObject* const>) {});
    Tovrel::Logging::Log::AddError([](std::string_view, std::span<Orvex::ManagedObject* const>) {});
    Tovrel::Logging::Log::AddInfo([](std::string_view, std::span<Orvex::ManagedObject* const>) {});
    // The settings and widgets come before the hub, so that whatever the hub's initialisation sets
    // off already finds the dialog and the status label bound.
    InitGameSetting();
    InitMirvenHub();
}

// The device generation's two switches have no counterpart here: every device changes nothing.
void GameManager::InitGameSetting() {
    m_settings = ComponentBelow<GameSettings>(OrvexEngine::ScriptBehaviour(this).gameObject(), kSettingChild);
    if (GameSettings* settings = GameSettings::GetInstance())
        settings->Initialise();
    // Has to run before the calls below, which write to the button and label that it looks up.
    BindTitleWidgets();
    ShowStartButton(false);
    SetDescription(Text(""));
    // The empty description above has hidden both the label and its bar; this shows the label's
    // object again and leaves the bar hidden.
    SetShown(ObjectOf(description), true);
}

// Runs at start-up and again when the initial scene is loaded, because pointers from an earlier
// load refer to that load's widgets. A missing widget becomes null or an empty object, which the
// show and hide helpers accept; ShowDialog is stricter and requires the dialog.
void GameManager::BindTitleWidgets() {
    goCamera = OrvexEngine::GameObject::Find(kCameraPath);
    dialog = ComponentBelow<InitialDialogController>(goCamera, "Panel/Dialog");
    description = ComponentBelow<UILabel>(goCamera, "Panel/Label-Description");
    bgDesc = ComponentBelow<UISprite>(goCamera, "Panel/BG-Description");
    btnStart = ComponentBelow<UIButton>(goCamera, "Panel/Btn-Start");
    panelTestBed = ComponentBelow<UIPanel>(goCamera, "PanelTestBed");
    panelStart = ComponentBelow<UIPanel>(goCamera, "Panel");
    m_goTitleLogoCN = ObjectBelow(goCamera, "Panel/Texture_logo_cn");
    m_goTitleLogoENG = ObjectBelow(goCamera, "Panel/Texture_logo_eng");
    m_goTitleLogoJP = ObjectBelow(goCamera, "Panel/Texture_pipkar");
    m_goLogoPipk = ObjectBelow(goCamera, "Panel/Texture_logo_pipk");
    m_goLogoPipkEng = ObjectBelow(goCamera, "Panel/Texture_logo_pipk_eng");
    m_goLogoHalvor = ObjectBelow(goCamera, "Panel/Texture_logo_halvor");
    m_goLogoTarvik = ObjectBelow(goCamera, "Panel/Texture_logo_tarvik");
    // The English picture stands in until ShowTitleLogo picks by country.
    SetShown(m_goTitleLogoENG, true);
    SetShown(m_goTitleLogoCN, false);
    SetShown(m_goTitleLogoJP, false);
    SetShown(ObjectOf(panelTestBed), false);
    if (dialog != nullptr)
        dialog->SetListener(OrvexEngine::ScriptBehaviour(this));
    // The start button has no action of its own: its click runs OnTouchYes, where the recorded
    // step decides. ShowLoginButton sets MirvenHubLogin before showing it, so there the click
    // starts the hub login.
    if (btnStart != nullptr)
        EventDelegate::Add(btnStart->onClick, OrvexEngine::ScriptBehaviour(this),
                           ScriptMethodName<&GameManager::OnTouchYes>());
}

void GameManager::ShowStartButton(bool shown) {
    UITools::SetActive(ObjectOf(btnStart), shown);
}

void GameManager::ShowTitleLogo() {
    const TitleLogoLayout layout = TitleLogoLayoutOf(MirvenHubPlugin::GetCountry().value_or(""));
    SetShown(m_goTitleLogoENG, layout.english);
    SetShown(m_goTitleLogoCN, layout.chinese);
    SetShown(m_goTitleLogoJP, layout.japanese);
    SetShown(m_goLogoPipk, layout.japanese);
    // The pipk logo exists as two objects that share one position, and exactly one of them is
    // shown. The halvor and tarvik logos are only moved, never switched on or off here.
    SetShown(m_goLogoPipkEng, !layout.japanese);
    PlaceLogo(m_goLogoPipk, layout.pipkX);
    PlaceLogo(m_goLogoPipkEng, layout.pipkX);
    PlaceLogo(m_goLogoHalvor, layout.halvorX);
    PlaceLogo(m_goLogoTarvik, layout.tarvikX);
}

void GameManager::OnLevelWasLoaded(int32_t /*level*/) {
    // Only noted here; the next Update does the work, outside the engine's load callback.
    levelLoaded = true;
}

void GameManager::Update() {
    if (GetInstance() != this || !levelLoaded)
        return;
    // Cleared before the handling, so a load reported while LevelWasLoaded runs is kept for the
    // next frame.
    levelLoaded = false;
    LevelWasLoaded();
}

void GameManager::LevelWasLoaded() {
    if (SplashSceneController* splash = SplashSceneController::instance())
        splash->DestroySplash();
    // In other scenes removing the splash is all there is to do, since the title's widgets exist
    // only in the initial one.
    if (Orvex::ManagedStringToUTF8(OrvexEngine::Application::loadedLevelName()) != kInitialScene)
        return;
    BindTitleWidgets();
    // No scene change recorded yet is the first load, which the splash asked for.
    const std::string& previous = TransitionManager::GetPreviousSceneName();
    // On that first load Start has already initialised the hub, so going on would do it twice.
    if (previous.empty() || previous == kSplashScene)
        return;
    SetShown(ObjectOf(panelStart), true);
    SetShown(ObjectOf(description), true);
    // A direct login skips the hub and the start button and goes straight to Login. The flag is
    // used up here, so the next return to this scene takes the hub path unless it is raised again.
    if (isDirectReLogin) {
        isDirectReLogin = false;
        ShowStartButton(false);
        Login();
    } else {
        InitMirvenHub();
    }
}

void GameManager::SetDescription(Orvex::ManagedString* text) {
    // Null and empty text both mean hide. The return below then leaves m_Description holding the
    // last status, so m_DescriptionShown has to be read together with it to know whether that
    // status is on screen.
    const bool shown = text != nullptr && text->m_Length > 0;
    m_DescriptionShown = shown;
    SetShown(ObjectOf(bgDesc), shown);
    // The label keeps its last text, which is read only on its pale bar.
    SetShown(ObjectOf(description), shown);
    if (!shown)
        return;
    m_Description = text;
    if (description != nullptr)
        description->text = text;
    OrvexEngine::Debug::Log(Orvex::ManagedStringFromUTF8(("Status: " + Orvex::ManagedStringToUTF8(text)).c_str()));
}

// Leaving out the second button's text selects the one-button form. The call does not wait for an
// answer, and what the answer does depends on the state recorded by then, so callers set the state
// first.
void GameManager::ShowDialog(const char* message, const char* yes, const char* no) {
    InitialDialogController& shown = RequiredObject(dialog);
    OrvexEngine::ScriptBehaviour(&shown).gameObject().SetActive(true);
    if (no != nullptr)
        shown.ShowMessage(Text(message), Text(yes), Text(no));
    else
        shown.ShowMessage(Text(message), Text(yes));
}

void GameManager::CheckNetwork() {
    SetHubState(Step::CheckNetwork);
    if (HasNetwork())
        ShowLoginButton();
    else
        ShowNetworkCheckError();
}

// Leaves the recorded step untouched, so once the network is back a retry goes on with the step
// that was interrupted and not from the beginning.
void GameManager::ShowNetworkCheckError() {
    ShowDialog("Network Disconnected.", "Retry");
}

// The start button's click, through the UI camera, goes on to the hub login.
void GameManager::ShowLoginButton() {
    SetDescription(Text(""));
    SetHubState(Step::MirvenHubLogin);
    ShowStartButton(true);
}

void GameManager::InitMirvenHub() {
    // Cleared first, so the player id of an earlier session is not carried into the new hub login.
    AuthConnector::playerID = 0;
    // The listener is initialised before the hub itself, so it is in place when the hub begins to
    // report.
    VUXMirvenHubListener::get_instance()->Init();
    MirvenHubPlugin::SetDebugMode(false);
    MirvenHubPlugin::SetEnabled("timelinechat", true);
    // The game's identity at the hub is the settings file's, never logged.
    MirvenHubPlugin::Initialize(Common::GameSettings::Get(Common::GameSettings::kHubClientId),
                                Common::GameSettings::Get(Common::GameSettings::kHubSecretKey), kStoreType,
                                kAppVersion, true);
}

void GameManager::StartMirvenHubProcess() {
    SetDescription(Text("loading..."));
    IIABManager& store = Orvex::GetModuleInterface<IIABManager>();
    // A repeated login passes through here again, and the store is marked only the first time.
    if (!store.IsInitialed())
        store.MarkInitialed();
    PartytrackPlugIn::SendEvent(Activity::FIRST_MIRVEN_LOGIN_START);
    MirvenHubPlugin::Login();
    if (AuthConnector* auth = AuthConnector::GetInstance())
        auth->SetCrashLog(VUXCrashReport::GetLastCrash());
}

// The hub's language follows the game's where the hub has one of its own.
void GameManager::SetHubLanguageFrom(int32_t languageCode) {
    // Uses the same numbers as LanguageCodeOf. English (15301) and the two Chinese codes (15304
    // and 15309) are not listed, and for them the hub's language stays as it was.
    static const std::map<int32_t, const char*> languages = {
        {15303, "ja"}, {15302, "ko"}, {15305, "fr"}, {15306, "de"}, {15307, "it"}, {15308, "es"}};
    if (const auto found = languages.find(languageCode); found != languages.end())
        MirvenHubPlugin::SetLanguage(found->second);
}

// Only puts the nickname panel on screen. The start-up then rests until CompletePlayerInfo is
// called, which logs in again.
Orvex::ManagedCoroutine GameManager::OpenPlayerInfo() {
    const OrvexEngine::GameObject prefab = OrvexEngine::Resources::Load<OrvexEngine::GameObject>(kPlayerInfoPrefab);
    if (prefab)
        UITools::AddChild(goCamera, prefab);
    else
        Orvex::ReportError(0, "The nickname panel is not among the built-in resources: the start-up waits here");
    // There is nothing to wait for, but a function needs a co_yield or co_return in its body to be
    // a coroutine at all.
    co_yield nullptr;
}

void GameManager::CompletePlayerInfo() {
    PartytrackPlugIn::SendEvent(Activity::FIRST_INPUT_NICKNAME_COMPLETE);
    MirvenHubPlugin::CreateEvent("", "level_up", "user_level", 1);
    // The earlier attempt ended in kPlayerNotFound; the login is repeated from the top and its
    // answer goes through OnLoginAnswer once more.
    Game::StartCoroutine<&GameManager::LoginFast>(*this);
}

void GameManager::OnDestroy() {
    ReleaseInstance();
    // The reception's callbacks hold a pointer to this manager, so it must not outlive it.
    m_Reception.Release();
}

void GameManager::ReadyPlayerReceiveData() {
    PartytrackPlugIn::SendEvent(Activity::FIRST_GAMEDATA_DOWNLOAD_START);
    // Recorded before the coroutine starts, so that a Yes given during the reception starts the
    // reception again and not the login.
    SetHubState(Step::GameDataReceive);
    Game::StartCoroutine<&GameManager::StartReceiveData>(*this);
}

// Coroutine frames are collected without destruction: the reception lives in the manager's native
// state, and only plain pointers cross the waits.
Orvex::ManagedCoroutine GameManager::StartReceiveData() {
    // Drops what an earlier attempt left behind, so a retry begins a new reception instead of
    // going on with a half-finished one.
    m_Reception.Release();
    GameManager* self = this;
    PlayerDataReception& reception = m_Reception.Get(PlayerDataReception::Reports{
        [self] { self->SetDescription(Text("loading user data...")); },
        [self](float progress) {
            if (self->dpm != nullptr)
                self->dpm->ShowInitialLoadingProgress(progress);
        }});
    PlayerDataRequests::AddTo(reception, [self](PlayerDataReception::Completion done) {
        self->RequestPlayerInfoForMain(std::move(done));
    });
    const OrvexEngine::GameObject progressObject = OrvexEngine::GameObject::Find(kDownloadProgressPath);
    // The progress object itself is required, while a missing component on it is tolerated
    // wherever dpm is used.
    dpm = RequiredObject(progressObject ? &progressObject : nullptr).GetComponent<DownloadProgressManager>();
    PlayerDataReception* running = &reception;
    // After a Poll that returns true the loop comes back at the end of the frame; after false it
    // rests 0.1 seconds, which limits idle polling to about ten times a second.
    while (!running->IsFinished()) {
        if (running->Poll())
            co_yield WaitForEndOfFrame();
        else
            co_yield WaitForSeconds(kReceptionPollSeconds);
    }
    // From here on a Yes repeats only the store step, because OnTouchYes treats this state apart
    // from GameDataReceive and does not fetch the player's data again.
    SetHubState(Step::GameDataReceiveComplete);
    PartytrackPlugIn::SendEvent(Activity::FIRST_GAMEDATA_DOWNLOAD_END);
    if (dpm != nullptr) {
        // Sets the bar to full whatever the last report was; the two waits below give it time to
        // be seen before the scene can change.
        dpm->ShowInitialLoadingProgress(1.0f);
        dpm->StopShowInitialLoadingTips();
    }
    OrvexEngine::Debug::Log(Text("The player's data is received"));
    co_yield WaitForEndOfFrame();
    co_yield WaitForSeconds(kReceptionPollSeconds);
    IIABManager& store = Orvex::GetModuleInterface<IIABManager>();
    // With the item check skipped the main menu opens at once. Otherwise the store carries on from
    // here, and a failure comes back through LoadStoreItemDataFail.
    if (store.IsSkipItemCheck())
        TransitionToMainMenu();
    else
        store.InitStoreItemList();
}

void GameManager::RequestPlayerInfoForMain(std::function<void(int32_t)> OnComplete) {
    PlayerDataRequests::RequestPlayerInfoForMain(std::move(OnComplete));
}

void GameManager::CheckAssetBundle() {
    SetHubState(Step::CheckAssetBundle);
    SetDescription(Text("loading text resource..."));
    // Taken from the hub before the texts are loaded, as OnLanguageDownloadComplete later picks
    // the language by this code. A hub without a language gives the English 15301.
    AuthConnector::languageCode = LanguageCodeOf(MirvenHubPlugin::GetLanguage().value_or(""));
    if (BundleData::CheckAssetBundles()) {
        // Showing the version is optional: a scene without the object or its component still goes
        // on to the version check.
        if (const OrvexEngine::GameObject build = OrvexEngine::GameObject::Find(kBuildVersionObject))
            if (BuildVersion* version = build.GetComponent<BuildVersion>())
                version->ShowVersion();
        OnVersionCheckComplete();
    } else {
        OnCheckAssetBundleFailed(Text("Can not find asset bundle list."));
    }
}

void GameManager::OnVersionCheckComplete() {
    SetDescription(Text("Complete version check"));
    // The order of the tests is the order of priority. An emergency message hides any update
    // notice, and its OK stops the hub session and quits the game through OnTouchYes.
    if (const std::optional<std::string> emergency = BundleData::GetEmergencyMessage()) {
        SetHubState(Step::ServerEmergency);
        ShowDialog(emergency->c_str(), "OK");
        return;
    }
    const BundleData::Json* update = BundleData::GetUpdateInfo();
    // No notice means there is nothing to ask, so the download starts without a dialog.
    if (update == nullptr) {
        DownLoadAssetBundle();
        return;
    }
    const std::optional<UpdateNotice> notice = UpdateNotice::Read(*update);
    if (!notice) {
        // A notice of the wrong shape counts as no server information, so the player can retry.
        OnCheckAssetBundleFailed(Text("Can not find asset bundle list."));
        return;
    }
    // An essential update is tested before the version is compared, so it stops the start-up at
    // any version and offers no Cancel.
    if (notice->essential) {
        SetHubState(Step::ClientUpdateForce);
        ShowDialog(notice->message.c_str(), "OK");
    } else if (notice->version < kOfferedUpdateVersion) {
        // A notice that is not essential and lies below kOfferedUpdateVersion is passed over
        // without asking the player.
        DownLoadAssetBundle();
    } else {
        // Here Yes opens the install page and quits, while Cancel goes on to the bundle download
        // with the installed version.
        SetHubState(Step::ClientUpdateOrCancel);
        ShowDialog(notice->message.c_str(), "OK", "Cancel");
    }
}

void GameManager::OnCheckAssetBundleFailed(Orvex::ManagedString* error) {
    // Set here as well as in CheckAssetBundle, so the retry runs the whole check again whichever
    // caller reports the failure.
    SetHubState(Step::CheckAssetBundle);
    ShowDialog(Orvex::ManagedStringToUTF8(error).c_str(), "retry");
}

void GameManager::DownLoadAssetBundle() {
    AssetBundleManager& bundles = RequiredObject(AssetBundleManager::GetInstance());
    // The routine is the bundle manager's but runs on this behaviour, so StopAllCoroutines on this
    // manager ends it too.
    Script().StartCoroutine(bundles.DownloadAssetBundle().ToManagedObject());
}

void GameManager::ShowStorageLoadList(Orvex::ManagedString*) {
    SetDescription(Text("loading resources..."));
}

void GameManager::ShowDownloadList() {
    PartytrackPlugIn::SendEvent(Activity::FIRST_CDN_DOWNLOAD_START);
    SetDescription(Text("loading graphic data..."));
}

void GameManager::ShowDownloadComplete() {
    SetDescription(Text("now loading..."));
    PartytrackPlugIn::SendEvent(Activity::FIRST_CDN_DOWNLOAD_END);
    OnCheckAssetBundleCompleted();
}

void GameManager::OnCheckAssetBundleCompleted() {
    // Ends the download routine, which runs on this manager, along with anything else started
    // here, before the language files are requested.
    Script().StopAllCoroutines();
    isShowStarterPack = true;
    // The start-up goes on in OnLanguageDownloadComplete, which is called when the files are in.
    BundleData::GetLanguageFile(MakeDelegate<OnLanguageComplete>(this, &GameManager::OnLanguageDownloadComplete));
}

void GameManager::OnAssetBundleLoadError(Orvex::ManagedString* bundle, Orvex::ManagedString* asset) {
    // A resource that fails to load counts as a failed check: the retry goes back through
    // CheckAssetBundle, not to the single asset.
    SetHubState(Step::CheckAssetBundle);
    const std::string text = "Resource Load Error " + Orvex::ManagedStringToUTF8(bundle) + " " +
                             Orvex::ManagedStringToUTF8(asset);
    ShowDialog(text.c_str(), "retry");
}

bool GameManager::HasTitleDialog() const {
    // A pointer that is not null is not enough, because the dialog belongs to a scene; the
    // engine's handle for it has to test true as well.
    return dialog != nullptr && OrvexEngine::ScriptBehaviour(dialog);
}

void GameManager::OnLanguageDownloadComplete() {
    Script().StopAllCoroutines();
    // Neither OnTouchYes nor OnTouchNo has a case for this state, so a stray answer between the
    // check and the login starts no step.
    SetHubState(Step::PassValidation);
    if (VuxSoundEffect::SoundEffectLoader* loader = VuxSoundEffect::SoundEffectLoader::instance())
        loader->OnAssetComplete();
    // Chosen once the texts are in, so that the login's pop-ups read them rather than their keys.
    RequiredObject(Localization::instance()).InitLoadTextAsset(LanguageList(), BundleData::LanguageFiles());
    ChangeLanguage();
    OnLoadAssetTextCompleted();
}

void GameManager::OnLoadAssetTextCompleted() {
    Script().StopAllCoroutines();
    Login();
}

void GameManager::ChangeLanguage() {
    // Reads the code afresh on each call. OnLoginAnswer calls this again after a successful login,
    // so a language code that changed in the meantime takes effect.
    RequiredObject(Localization::instance()).set_currentLanguage(LanguageNameOf(AuthConnector::languageCode));
}

void GameManager::Login() {
    const GameSettings* settings = GameSettings::GetInstance();
    // Facebook comes first only if inviting is enabled and the player's settings ask for the
    // automatic connection; without a settings object the login goes straight to the lobby.
    if (isEnableInviteFriend && settings != nullptr && settings->isAutoConnectFB)
        LoginFacebook();
    else
        Game::StartCoroutine<&GameManager::LoginFast>(*this);
}

void GameManager::LoginFacebook() {
    MirvenFBHelper& facebook = *MirvenFBHelper::Instance();
    if (facebook.IsFBLoggedin()) {
        isFBProcess = false;
        facebook.UpdateFriendsFromFacebook(
            [this](bool isSuccess, int64_t status) { onUpdateFriendsFromFacebook(isSuccess, status); });
    } else {
        // True only while the Facebook login is open: it is raised before the call and lowered by
        // OnConnectFacebook whatever the outcome. With a session already open no login appears, so
        // the flag stays false.
        isFBProcess = true;
        facebook.LoginFacebook([this](bool isOpen) { OnConnectFacebook(isOpen); });
    }
}

// A login that did not open leaves the rest to the resume handling.
void GameManager::OnConnectFacebook(bool isOpen) {
    isFBProcess = false;
    if (isOpen)
        MirvenFBHelper::Instance()->UpdateFriendsFromFacebook(
            [this](bool isSuccess, int64_t status) { onUpdateFriendsFromFacebook(isSuccess, status); });
}

void GameManager::onUpdateFriendsFromFacebook(bool isSuccess, int64_t) {
    // A failed friends update does not hold up the start-up. It is only remembered in
    // isInvitedUser, and the lobby login follows in both cases.
    AuthConnector::isInvitedUser = isSuccess;
    Game::StartCoroutine<&GameManager::LoginFast>(*this);
}

Orvex::ManagedCoroutine GameManager::LoginFast() {
    loginFast = true;
    LobbyConnector& lobby = RequiredObject(LobbyConnector::GetInstance());
    // An open lobby connection needs no new login, so no answer will come and the reception is
    // started here directly.
    if (lobby.IsConnected()) {
        ReadyPlayerReceiveData();
        co_return;
    }
    // Runs on the lobby's own behaviour while this coroutine waits. The result is not read here
    // but arrives in OnLoginAnswer.
    co_yield WaitForCoroutine(lobby.Script(),
                              lobby.Connect(MakeDelegate<OnComplete>(this, &GameManager::OnLoginAnswer)));
}

// The first argument is ignored and the code alone decides. The cases that return early, other
// than success, leave the recorded step as it was; only codes that reach the end of the switch
// become LoginFail, from which a Yes logs in again.
void GameManager::OnLoginAnswer(bool, int16_t code) {
    RequestErrorHandler& errors = Orvex::GetModuleInterface<RequestErrorHandler>();
    switch (code) {
    case kLoginSuccess:
        errors.SetDisableScreen(false);
        SetHubState(Step::LoginSuccess);
        // Applies the language code as it stands after the login, first to the game's texts and
        // then to the hub.
        ChangeLanguage();
        SetHubLanguageFrom(AuthConnector::languageCode);
        ReadyPlayerReceiveData();
        return;
    case kSystemError:
        errors.ShowSystemErrorPopup("", true);
        return;
    case kUnderMaintenance:
        errors.ShowSystemErrorPopup("ERROR_UNDER_MAINTENANCE", true);
        return;
    case kVersionMismatch:
        errors.ShowSystemErrorPopup("ERROR_CLIENT_VERSION_MISMATCH", true);
        return;
    case kPlayerBlocked:
        errors.ShowSystemErrorPopup("ERROR_BLOCKED_PLAYER", true);
        return;
    // There is no player yet, so this is not shown as an error: the screen is enabled again, the
    // language is taken from the hub, and the nickname panel opens.
    case kPlayerNotFound:
        errors.SetDisableScreen(false);
        SetDescription(Text(""));
        AuthConnector::languageCode = LanguageCodeOf(MirvenHubPlugin::GetLanguage().value_or(""));
        PartytrackPlugIn::SendEvent(Activity::FIRST_INPUT_NICKNAME);
        Game::StartCoroutine<&GameManager::OpenPlayerInfo>(*this);
        return;
    // The token cannot be used again, so the login goes back to the hub's initialisation instead
    // of offering a retry with the same token.
    case kInvalidHubToken:
        isReAgreeMirvenHub = true;
        InitMirvenHub();
        return;
    default:
        break;
    }
    SetHubState(Step::LoginFail);
    const char* key = "ERROR_LOG_IN_RETRY";
    // An unreadable answer from either server gets the same text. For kNetworkDisabled the network
    // is looked at again: if it is back by now the player reads that it is unstable, otherwise
    // that it is disabled.
    if (code == kAuthUnreadable || code == kLobbyUnreadable)
        key = "ERROR_DESERIALIZE_FAIL";
    else if (code == kNetworkDisabled)
        key = HasNetwork() ? "ERROR_NETWORK_UNSTABLE" : "ERROR_NETWORK_DISABLED";
    errors.ShowLogInRetryPopup(Localization::Localize(key));
}

void GameManager::LoginRetry() {
    Game::StartCoroutine<&GameManager::LoginFast>(*this);
}

void GameManager::OnTouchYes() {
    // Hidden before anything else, because several branches below show the dialog again with a new
    // message.
    if (dialog != nullptr)
        OrvexEngine::ScriptBehaviour(dialog).gameObject().SetActive(false);
    // Without a network no step is tried. The state is kept, so the next Yes comes back to the
    // same case.
    if (!HasNetwork()) {
        ShowNetworkCheckError();
        return;
    }
    switch (GetHubState()) {
    case Step::CheckNetwork:
        CheckNetwork();
        return;
    case Step::MirvenHubLogin:
        // Pressing start chooses the ordinary login, so the mark of an earlier test bed launch is
        // cleared.
        if (GameSettings* settings = GameSettings::GetInstance())
            settings->testBedLaunched = false;
        // Hidden before the login begins, so a second click cannot start another one.
        ShowStartButton(false);
        StartMirvenHubProcess();
        return;
    // After a logout the way back in begins at the bundle check, the same as a retry of a failed
    // check.
    case Step::CheckAssetBundle:
    case Step::LogoutSuccess:
        CheckAssetBundle();
        return;
    case Step::GoTestBed:
        SetShown(ObjectOf(panelStart), false);
        SetShown(ObjectOf(panelTestBed), true);
        RequiredObject(TestBed::instance()).ShowTestBedScreen();
        return;
    // A failed store list also receives the player's data again; the store is asked once more at
    // the end of that coroutine.
    case Step::LoginSuccess:
    case Step::GameDataReceive:
    case Step::LoadStoreItemFail:
        Game::StartCoroutine<&GameManager::StartReceiveData>(*this);
        return;
    case Step::LoginFail:
        LoginRetry();
        return;
    case Step::LogoutFail:
        LogoutRetry();
        return;
    // The data is already complete, so only the last choice of StartReceiveData is repeated.
    case Step::GameDataReceiveComplete:
        if (Orvex::GetModuleInterface<IIABManager>().IsSkipItemCheck())
            TransitionToMainMenu();
        else
            Orvex::GetModuleInterface<IIABManager>().InitStoreItemList();
        return;
    case Step::ServerEmergency:
        MirvenHubPlugin::MirvenStopSession();
        OrvexEngine::Application::Quit();
        return;
    case Step::ClientUpdateForce:
    case Step::ClientUpdateOrCancel:
        OpenInstallPage();
        return;
    default:
        return;
    }
}

void GameManager::OnTouchNo() {
    if (!HasNetwork()) {
        ShowNetworkCheckError();
        return;
    }
    // Declining moves ahead only where the step is optional: GoTestBed goes on to the login, and
    // an offered update to the bundle download. The bundle check cannot be declined and simply
    // runs again.
    switch (GetHubState()) {
    case Step::CheckNetwork:
        ShowNetworkCheckError();
        return;
    case Step::CheckAssetBundle:
        CheckAssetBundle();
        return;
    case Step::GoTestBed:
        Login();
        return;
    case Step::ClientUpdateOrCancel:
        DownLoadAssetBundle();
        return;
    default:
        return;
    }
}

// Undoes what OnTouchYes did for GoTestBed, swapping the two panels back, and goes on with the
// login that the test bed had put off.
void GameManager::OnBackToStart() {
    SetShown(ObjectOf(panelTestBed), false);
    RequiredObject(TestBed::instance()).HideTestBedScreen();
    SetShown(ObjectOf(panelStart), true);
    Login();
}

// Only a web page opens; the game quits either way, as the update asks.
void GameManager::OpenInstallPage() {
    // The notice is read again from the server information, not kept from the version check. If it
    // can no longer be read, nothing opens and the game stays up.
    const BundleData::Json* update = BundleData::GetUpdateInfo();
    const std::optional<UpdateNotice> notice = update != nullptr ? UpdateNotice::Read(*update) : std::nullopt;
    if (!notice)
        return;
    if (notice->installUrl.starts_with("https://") || notice->installUrl.starts_with("http://"))
        Orvex::OpenURLInSystem(notice->installUrl);
    else
        Orvex::ReportError(0, "Update notice: its install address is no web page; nothing is opened");
    // The hub session is stopped before quitting, as for a server emergency.
    MirvenHubPlugin::MirvenStopSession();
    OrvexEngine::Application::Quit();
}

void GameManager::Logout() {
    using brask::protocol::gc_ls_player_logout_ans;
    NetSender<brask::protocol::gc_ls_player_logout_req, gc_ls_player_logout_ans> sender;
    sender.Send([this](const std::shared_ptr<gc_ls_player_logout_ans>& ans) {
        OnLogoutComplete(static_cast<int16_t>(ans->GetResult()));
    });
}

void GameManager::LogoutRetry() {
    Logout();
}

void GameManager::OnLogoutComplete(int32_t result) {
    // The logout answer uses the login's success code. After success the button leads to the
    // bundle check, after failure it sends the logout again.
    if (result == kLoginSuccess) {
        SetHubState(Step::LogoutSuccess);
        ShowDialog("Logout Success.", "Go Back");
    } else {
        SetHubState(Step::LogoutFail);
        ShowDialog("Logout Fail.", "Retry");
    }
}

void GameManager::ReLogin() {
    InitializeStaticValue();
    // Has to follow InitializeStaticValue, which clears this flag along with the others.
    isReAgreeMirvenHub = true;
    AuthConnector& auth = RequiredObject(AuthConnector::GetInstance());
    // The old session key and the first-login mark are reset before the connections close, so the
    // next login starts without the old session's values.
    auth.Exchange().asSessionKey = 0;
    LobbyConnector::m_isFirstLogin = 1;
    auth.Disconnect();
    // If the lobby stayed connected, LoginFast would find it so and go straight to the reception
    // without logging in.
    RequiredObject(LobbyConnector::GetInstance()).Disconnect();
    RequiredObject(LobbySender::GetInstance()).Script().StopAllCoroutines();
    // A screen's load that held the load slot ends with its scene and never gives it back; the
    // start-up's texts would wait on it for good.
    if (AssetBundleManager* bundles = AssetBundleManager::GetInstance())
        bundles->resetPendingReq();
    // Recorded before the load, because LevelWasLoaded reads the previous scene's name to tell a
    // return like this from the first load, which it leaves alone.
    TransitionManager::RecordSceneChange(kInitialScene);
    OrvexEngine::Application::LoadLevel(kInitialScene);
    Orvex::GetModuleInterface<RequestErrorHandler>().SetDisableScreen(false);
}

void GameManager::LoadStoreItemDataFail(int64_t errorCode) {
    // A skipped check is no failure and opens the main menu. Any other code, say 7, ends the
    // dialog's text with "Error code : 7", and its Retry receives the player's data again.
    if (errorCode == IIABManager::kSkipped) {
        TransitionToMainMenu();
        return;
    }
    SetHubState(Step::LoadStoreItemFail);
    const std::string text = "Failed To Load Item.\nError code : " + std::to_string(errorCode);
    ShowDialog(text.c_str(), "Retry");
}

void GameManager::TransitionToMainMenu() {
    if (TestBed* testBed = TestBed::instance())
        OrvexEngine::Object::Destroy(testBed->Script().gameObject());
    // As in ReLogin, the change is recorded before the load, so a later return to the initial
    // scene has a previous scene to look at.
    TransitionManager::RecordSceneChange(kMainMenu);
    OrvexEngine::Application::LoadLevel(kMainMenu);
}

int32_t GameManager::LanguageCodeOf(const std::string& hubLanguage) {
    static const std::unordered_map<std::string, int32_t> codes = {
        {"fr", 15305}, {"de", 15306}, {"it", 15307},     {"es", 15308},     {"ko", 15302},
        {"ja", 15303}, {"zh-Hans", 15304}, {"zh-rcn", 15304}, {"zh-ttw", 15309}, {"zh-Hant", 15309},
    };
    // The name must match exactly, with two spellings for each Chinese code: "zh-Hans" and
    // "zh-rcn" both give 15304. An unlisted name such as "pt", or an empty one, gives 15301, which
    // LanguageNameOf turns into English.
    const auto found = codes.find(hubLanguage);
    return found != codes.end() ? found->second : 15301;
}

const char* GameManager::LanguageNameOf(int32_t languageCode) {
    // The order follows the codes from 15301 upwards, so a new name belongs at the end, with the
    // next code in LanguageCodeOf.
    static const char* const names[] = {"English", "Korean",  "Japanese", "Chinese", "French",
                                        "German",  "Italian", "Spanish",  "Chinese2"};
    // 15303 gives index 2, Japanese, and 15309 gives 8, Chinese2. 15310 gives 9, past the last
    // name, and falls back to English, as does a code below 15301.
    const int32_t index = languageCode - 15301;
    return index >= 0 && index < int32_t(std::size(names)) ? names[index] : "English";
}

const std::map<int16_t, std::vector<std::string>>& GameManager::CountryGroups() {
    // Built on the first call and kept from then on, which is why a reference can be returned.
    static const std::map<int16_t, std::vector<std::string>> groups = {
        {1, {"AD", "VA", "RU", "UA", "BY", "MD", "AL", "GE", "AM", "TR", "SM", "MK", "LI", "CA", "US", "MX", "BB",
             "AG", "GD", "KN", "LC", "VC", "BS", "DM", "CU", "DO", "HT", "TT", "AZ", "BT", "IN", "PK", "AF", "LK",
             "MM", "LB", "JO", "SY", "IQ", "KW", "SA", "YE", "OM", "AE", "BH", "QA", "MN", "NP", "IR", "UZ", "TJ",
             "KG", "TM", "JP", "KR", "VN", "HK", "MO", "KH", "LA", "CN", "TW", "BD", "MV", "MY", "AU", "ID", "TL",
             "PH", "TH", "SG", "BN", "NZ", "NR", "PG", "TO", "SB", "VU", "FJ", "KI", "WS", "FM", "MH", "PW", "TV",
             "NU", "EG", "DZ", "MA", "TN", "LY", "GM", "SN", "MR", "ML", "GN", "CI", "BF", "NE", "TG", "BJ", "MU",
             "LR", "SL", "GH", "NG", "TD", "CF", "CM", "CV", "ST", "GQ", "GA", "CG", "CD", "AO", "GW", "SC", "SD",
             "RW", "ET", "SO", "DJ", "KE", "TZ", "UG", "BI", "MZ", "ZM", "MG", "ZW", "NA", "MW", "LS", "BW", "SZ",
             "KM", "ZA", "ER", "SS", "BZ", "GT", "SV", "HN", "NI", "CR", "PA", "PE", "AR", "BR", "CO", "VE", "BO",
             "GY", "EC", "PY", "SR", "UY", "MC", "JM", "KZ", "XK", "IL", "CL"}},
        {2, {"GR", "NL", "BE", "FR", "ES", "HU", "BA", "HR", "RS", "IT", "RO", "CH", "CZ", "SK", "AT", "GB",
             "DK", "SE", "NO", "FI", "LT", "LV", "EE", "PL", "DE", "PT", "GI", "LU", "IE", "IS", "MT", "CY",
             "BG", "FO", "ME", "PR", "VG", "BM", "AN", "AW", "AI", "TC", "AS", "PF", "CK", "RE", "SI"}},
    };
    return groups;
}

void GameManager::SetCountryGroup(const std::string& countryCode) {
    // Groups are searched in ascending order and the first match wins: "US" gives 1 and "DE" gives
    // 2. A code found in neither leaves mirvenCountryGroup as it was.
    for (const auto& [group, codes] : CountryGroups()) {
        if (std::find(codes.begin(), codes.end(), countryCode) != codes.end()) {
            mirvenCountryGroup = group;
            return;
        }
    }
}

void GameManager::InitializeStaticValue() {
    mRaceMode = RACE_NONE;
    mPurchasePathMode = PATH_NONE;
    mDefaultPath = DEFAULT_PATH_NONE;
    selectCar = 0;
    // Taking addresses lets one loop clear them all, so a new flag that must not survive a new
    // login has to be added to this list. isDirectReLogin is not in it, and so is still there for
    // LevelWasLoaded to read after ReLogin.
    for (bool* flag : {&isShowEventPopup, &isGarageMode, &isIgnoreNoBuildCar, &isGoPurchaseParts, &isGoGarage,
                       &isRaceRetry, &isPlayMission, &needMissionAnimation, &needSpecialMissionAnimation,
                       &isPlayLeague, &isPlayChallenge, &isPlaySpecialMission, &isPlayClanMission,
                       &isPlayClanMatchRecord, &isPlayClanMatchAttack, &isPlayClanMatchDefence,
                       &goToSpecialMissionMain, &goClanner, &isMissionBack, &isLeagueBack, &slowHardware,
                       &isReAgreeMirvenHub})
        *flag = false;
    tutorialIndex = 0;
}

ORVEX_SCRIPT_CLASS(GameManager) {
    // Only isPrioty_1, the two prioty numbers and dialog are serialized. Of these, isPrioty_1 is
    // set in Awake and dialog is replaced by BindTitleWidgets, so their stored values do not last
    // past the start-up.
    DefineScriptClass<Self, Orvex::ScriptBehaviourLayout>(image, nameSpace, "GameManager")
        ORVEX_SERIALIZED_FIELD(isPrioty_1)
        ORVEX_SERIALIZED_FIELD(prioty_1_last_no)
        ORVEX_SERIALIZED_FIELD(prioty_2_last_no)
        ORVEX_FIELD(goCamera)
        ORVEX_FIELD(levelLoaded)
        ORVEX_FIELD(state)
        ORVEX_SERIALIZED_FIELD(dialog)
        ORVEX_FIELD(m_Description)
        ORVEX_FIELD(m_DescriptionShown)
        ORVEX_FIELD(m_settings)
        ORVEX_FIELD(description)
        ORVEX_FIELD(bgDesc)
        ORVEX_FIELD(btnStart)
        ORVEX_FIELD(panelTestBed)
        ORVEX_FIELD(panelStart)
        ORVEX_FIELD(m_goTitleLogoCN)
        ORVEX_FIELD(m_goTitleLogoENG)
        ORVEX_FIELD(m_goTitleLogoJP)
        ORVEX_FIELD(m_goLogoPipk)
        ORVEX_FIELD(m_goLogoPipkEng)
        ORVEX_FIELD(m_goLogoHalvor)
        ORVEX_FIELD(m_goLogoTarvik)
        ORVEX_FIELD(loginFast)
        ORVEX_FIELD(protocolTestCount)
        ORVEX_FIELD(protocolCompleteCount)
        ORVEX_FIELD(dpm)
        ORVEX_FIELD(m_Reception)
        .Method<&Self::GetInstance>("get_instance", kStaticScriptProperty)
        ORVEX_METHOD(LevelWasLoaded)
        .Finalizer<&Self::Finalize>()
        ORVEX_METHOD(SetDescription)
        ORVEX_METHOD(InitMirvenHub)
        ORVEX_METHOD(StartMirvenHubProcess)
        ORVEX_METHOD(ShowTitleLogo)
        ORVEX_METHOD(CheckNetwork)
        ORVEX_METHOD(CheckAssetBundle)
        ORVEX_METHOD(OnVersionCheckComplete)
        ORVEX_METHOD(OnCheckAssetBundleFailed)
        ORVEX_METHOD(DownLoadAssetBundle)
        ORVEX_METHOD(ShowDownloadComplete)
        ORVEX_METHOD(OnCheckAssetBundleCompleted)
        ORVEX_METHOD(OnLanguageDownloadComplete)
        ORVEX_METHOD(OnLoadAssetTextCompleted)
        ORVEX_METHOD(LoginFast)
        ORVEX_METHOD(OnLoginAnswer)
        ORVEX_METHOD(LoginRetry)
        ORVEX_METHOD(OpenPlayerInfo)
        ORVEX_METHOD(CompletePlayerInfo)
        ORVEX_METHOD(ReadyPlayerReceiveData)
        ORVEX_METHOD(StartReceiveData)
        ORVEX_METHOD(OnTouchYes)
        ORVEX_METHOD(OnTouchNo)
        ORVEX_METHOD(OnBackToStart)
        ORVEX_METHOD(LoadStoreItemDataFail);
}

} // namespace Game
