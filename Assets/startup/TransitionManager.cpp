// Assets/startup/TransitionManager.cpp
#include "Assets/startup/TransitionManager.h"

#include "Assets/data/DataDoors.h"
#include "Assets/data/RaceData.h"
#include "Assets/data/RankData.h"
#include "Assets/kit/ScriptRegistration.h"
#include "Assets/kit/Waits.h"
#include "Assets/startup/AssetBundleManager.h"
#include "Assets/startup/LoadingScreenController.h"
#include "Assets/startup/LoadingScreenType.h"
#include "OrvexEngine/Api/Application.h"
#include "Runtime/Core/Utilities/Log.h"
#include "Runtime/Core/Utilities/ModuleInterfaceRegistry.h"

namespace Game {
namespace {

// Switches the game between its fixed scenes and the numbered track scenes. The Transition methods
// either raise the loading screen or load a fixed scene at once, and the methods ending in
// Complete request the scene that follows. Fixed scenes load by name, while a track goes through a
// coroutine that obtains its bundle and then starts an asynchronous load, kept in static data so
// that its progress can be polled without an instance. A finished load only raises a flag, and
// Update later releases the bundle.
constexpr const char* kSplash = "Splash";
constexpr const char* kInitial = "Initial";
constexpr const char* kMainMenuScene = "MainMenu";

// Before Awake or a recorded change, the previous name is empty and the current one is "Splash".
struct SceneNames {
    std::string previous;
    std::string current = kSplash;
};

// The function-local static is built on first use, so the static accessors work before a manager
// exists.
SceneNames& Names() {
    static SceneNames names;
    return names;
}

// The loading screen of the running scenes; a transition without one stops, logged.
LoadingScreenController* LoadingScreen() {
    LoadingScreenController* screen = LoadingScreenController::GetInstance();
    if (screen == nullptr)
        Orvex::ReportError(0, "Scene change: there is no loading screen; the scene stays");
    return screen;
}

void ShowLoadingScreen(LoadingScreenType type) {
    if (LoadingScreenController* screen = LoadingScreen())
        screen->ShowLoadingScreen(type, 0);
}

} // namespace

// The reference is to the live string, which the next recorded change overwrites; copy it to keep
// the name.
const std::string& TransitionManager::GetPreviousSceneName() {
    return Names().previous;
}

const std::string& TransitionManager::GetCurrentSceneName() {
    return Names().current;
}

// The old current name has to be saved before it is replaced: from "Splash" and "Initial",
// recording "MainMenu" leaves "Initial" and "MainMenu". Recording the current scene again makes
// both names equal.
void TransitionManager::RecordSceneChange(const std::string& sceneName) {
    Names().previous = Names().current;
    Names().current = sceneName;
}

// Reading also refreshes the stored progress from the operation. With no operation it returns 0
// and leaves the stored number alone.
float TransitionManager::loadLevelAsyncProgress() {
    if (!m_async)
        return 0.0f;
    m_asyncProgress = m_async.progress();
    return m_asyncProgress;
}

// Exactly 0 drops the operation, after which the getter returns 0. Another value changes only the
// stored number, which the getter replaces on its next read while an operation is held.
void TransitionManager::loadLevelAsyncProgress(float value) {
    if (value == 0.0f)
        m_async = OrvexEngine::AsyncOperation();
    m_asyncProgress = value;
}

void TransitionManager::Awake() {
    // A duplicate manager returns here, so that it cannot rewind the scene names of the running
    // one.
    if (!ClaimInstance())
        return;
    // Replaces both names, whatever they held before.
    Names() = {kSplash, kInitial};
}

void TransitionManager::OnDestroy() {
    ReleaseInstance();
}

void TransitionManager::OnLevelWasLoaded(int32_t) {
    levelLoaded = true;
}

void TransitionManager::Update() {
    if (!levelLoaded)
        return;
    // Cleared ahead of the early return below, so each finished load is examined once.
    levelLoaded = false;
    const std::string loaded = OrvexEngine::ToUTF8(OrvexEngine::Application::loadedLevelName());
    // The fixed scenes do not come from the track bundle, so their loading does not release it; a
    // track scene, named by its number, passes on to the release.
    if (loaded == kInitial || loaded == kSplash || loaded == kMainMenuScene || !trackScene)
        return;
    trackScene.Unload(false);
    // The emptied handle makes the next LoadLevelFromAssetBundle fetch a bundle instead of using
    // the released one.
    trackScene = OrvexEngine::AssetBundle();
}

void TransitionManager::LoadLevel(const std::string& levelName) {
    RecordSceneChange(levelName);
    OrvexEngine::Application::LoadLevel(OrvexEngine::String(levelName));
}

// Unlike the overload without a bundle, this one needs the instance, because its coroutine runs on
// this script. The name is recorded at the request, before the bundle arrives.
void TransitionManager::LoadLevel(const std::string& levelName, const std::string& bundleName) {
    RecordSceneChange(levelName);
    Script().StartCoroutine(
        LoadLevelFromAssetBundle(OrvexEngine::String(levelName), OrvexEngine::String(bundleName)).ToManagedObject());
}

void TransitionManager::TransitionMainToRace(LoadingScreenType type) {
    ShowLoadingScreen(type);
}

void TransitionManager::TransitionInitialToRace() {
    ShowLoadingScreen(LoadingScreenType::InitialToRace);
}

// Only raises the loading screen; the load of "MainMenu" is requested in
// OnRaceToMainLoadingScreenComplete.
void TransitionManager::TransitionRaceToMain() {
    Orvex::GetModuleInterface<IRaceManager>().ResetGhostCar();
    ShowLoadingScreen(LoadingScreenType::RaceToMain);
}

// No loading screen is raised here; the scene is requested directly.
void TransitionManager::TransitionInitialToMain() {
    LoadLevel(kMainMenuScene);
}

void TransitionManager::OnInitialToMainLoadingScreenComplete() {
    LoadLevel(kMainMenuScene);
}

void TransitionManager::OnRaceToMainLoadingScreenComplete() {
    LoadLevel(kMainMenuScene);
}

void TransitionManager::TransitionMainToInitial() {
    LoadLevel(kInitial);
}

void TransitionManager::TransitionRaceToInitial() {
    LoadLevel(kInitial);
}

void TransitionManager::OnMainToInitialLoadingScreenComplete() {
    LoadLevel(kInitial);
}

void TransitionManager::OnRaceToInitialLoadingScreenComplete() {
    LoadLevel(kInitial);
}

void TransitionManager::OnMainToRaceLoadingScreenComplete() {
    const std::shared_ptr<RaceData> race = Orvex::GetModuleInterface<IRaceManager>().raceData();
    // Tested before trackNo is read. The method called at the end repeats the test because it is
    // also an entry point of its own.
    if (race == nullptr) {
        Orvex::ReportError(0, "Scene change: there is no prepared race; the scene stays");
        return;
    }
    RankData::get_instance()->SetMissionIsNewTrackTable(race->trackNo);
    OnInitialToRaceLoadingScreenComplete();
}

void TransitionManager::OnInitialToRaceLoadingScreenComplete() {
    const std::shared_ptr<RaceData> race = Orvex::GetModuleInterface<IRaceManager>().raceData();
    if (race == nullptr) {
        Orvex::ReportError(0, "Scene change: there is no prepared race; the scene stays");
        return;
    }
    // The decimal track number names both the scene and its bundle: track 12 loads scene "12" from
    // bundle "12".
    const std::string track = std::to_string(race->trackNo);
    RecordSceneChange(track);
    Script().StartCoroutine(
        LoadLevelFromAssetBundle(OrvexEngine::String(track), OrvexEngine::String(track)).ToManagedObject());
}

Orvex::ManagedCoroutine TransitionManager::LoadLevelFromAssetBundle(Orvex::ManagedString* levelName,
                                                                    Orvex::ManagedString* bundleName) {
    AssetBundleManager* bundles = AssetBundleManager::GetInstance();
    // The wait lasts until the track loader's coroutine ends, with KeepTrackScene storing its
    // result. A bundle already held is used as it is, without a look at bundleName.
    if (!trackScene && bundles != nullptr)
        co_yield WaitForCoroutine(Script(), bundles->LoadTrack(bundleName, MakeDelegate<OnAssetBundle>(
                                                                             this, &TransitionManager::KeepTrackScene)));
    // Tested again because the fetch may have delivered null, or there was no bundle manager to
    // ask.
    if (!trackScene)
        co_return;
    // The operation stays in m_async after the load ends, until loadLevelAsyncProgress(0) clears
    // it.
    m_async = OrvexEngine::Application::LoadLevelAsync(levelName);
    co_yield m_async.ToManagedObject();
}

void TransitionManager::HideLoadingScreen() {
    if (LoadingScreenController* screen = LoadingScreen())
        screen->HideLoadingScreen();
}

void TransitionManager::HideLoadingScreen(float delay) {
    Game::StartCoroutine<&TransitionManager::HideLoadingScreenWaitFor>(*this, delay);
}

Orvex::ManagedCoroutine TransitionManager::HideLoadingScreenWaitFor(float delay) {
    // The current frame is finished first, so even a delay of 0 does not hide the screen at once.
    co_yield WaitForEndOfFrame();
    co_yield WaitForSeconds(delay);
    HideLoadingScreen();
}

ORVEX_SCRIPT_CLASS(TransitionManager) {
    using HideNow = void (Self::*)();
    // The cast through HideNow picks the HideLoadingScreen overload without arguments; the bare
    // name would be ambiguous between the two.
    DefineScriptClass<Self, Orvex::ScriptBehaviourLayout>(image, nameSpace, "TransitionManager")
        ORVEX_FIELD(trackScene)
        ORVEX_FIELD(levelLoaded)
        .Method<&Self::GetInstance>("get_instance", kStaticScriptProperty)
        ORVEX_METHOD(TransitionInitialToRace)
        ORVEX_METHOD(TransitionRaceToMain)
        ORVEX_METHOD(TransitionInitialToMain)
        ORVEX_METHOD(TransitionMainToInitial)
        ORVEX_METHOD(TransitionRaceToInitial)
        ORVEX_METHOD(OnInitialToMainLoadingScreenComplete)
        ORVEX_METHOD(OnRaceToMainLoadingScreenComplete)
        ORVEX_METHOD(OnMainToInitialLoadingScreenComplete)
        ORVEX_METHOD(OnRaceToInitialLoadingScreenComplete)
        ORVEX_METHOD(OnMainToRaceLoadingScreenComplete)
        ORVEX_METHOD(OnInitialToRaceLoadingScreenComplete)
        ORVEX_METHOD(LoadLevelFromAssetBundle)
        .Method<static_cast<HideNow>(&Self::HideLoadingScreen)>("HideLoadingScreen")
        ORVEX_METHOD(HideLoadingScreenWaitFor);
}

} // namespace Game
