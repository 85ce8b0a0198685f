// Assets/startup/MainMenuManager.cpp
#include "Assets/startup/MainMenuManager.h"

#include "Assets/data/DataManager.h"
#include "Assets/data/LeagueManager.h"
#include "Assets/data/StageManager.h"
#include "Assets/kit/ManagedRef.h"
#include "Assets/kit/ScriptRegistration.h"
#include "Assets/kit/Waits.h"
#include "Assets/net/Common/Def.h"
#include "Assets/startup/AssetBundleManager.h"
#include "Assets/startup/GameManager.h"
#include "Assets/startup/MainMenuRoute.h"
#include "Assets/ui/UIInputGate.h"
#include "Assets/ui/UITools.h"
#include "OrvexEngine/Api/Application.h"
#include "OrvexEngine/Api/Debug.h"
#include "OrvexEngine/Api/String.h"
#include "OrvexEngine/Api/Transform.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"
#include "Runtime/Core/Utilities/Log.h"

#include <memory>
#include <optional>

namespace Game {
namespace {

// Opens the main scene's first screen and the later ones a click or an answer asks for. Start lets
// ChooseFirstScreen decide, then either loads that screen or first requests the tutorial skip and
// waits for its answer. The loads go through StartLoadUI, which runs LoadUI as a coroutine on this
// component and hangs the prefab under goCamera. Touch blocking is apart from this: one handle
// shared by the whole program.
constexpr int32_t kSucceeded = 1;

// The close EnableTouch(false) holds until EnableTouch(true).
std::optional<UIInputGate::Handle>& TouchOff() {
    // Being static, the handle belongs to no component: a block set through one MainMenuManager
    // stays until EnableTouch(true), even if that component is gone. An empty optional means this
    // code holds no block.
    static std::optional<UIInputGate::Handle> handle;
    return handle;
}

// Handed to ChooseFirstScreen as a function, so the league state is read only if the route needs
// it. Without a state it gives 0, which the route treats as a league that is not open.
int32_t LeagueProgress() {
    const LeagueState* league = LeagueManager::GetState();
    return league != nullptr ? league->m_leagueProgress : 0;
}

} // namespace

void MainMenuManager::Awake() {
    const OrvexEngine::Transform help = Script().transform().Find(kHelpPopupPath);
    // When the path finds no child, uiHelp becomes an empty object instead of calling gameObject()
    // on an empty transform.
    uiHelp = help ? help.gameObject() : OrvexEngine::GameObject();
    OrvexEngine::Application::targetFrameRate(Common::Def::InUIFrameRate);
}

void MainMenuManager::Start() {
    const DataStore* store = DataManager::GetStore();
    // Without a data store the tutorial state counts as 0, which matches neither tutorial case, so
    // the game manager's flags choose the screen.
    const MainMenuScreen first = ChooseFirstScreen(store != nullptr ? store->tutorial : 0, &LeagueProgress);
    if (!first.skipTutorial) {
        StartLoadUI(first.bundle, first.screen);
        return;
    }
    DataStore* skipping = DataManager::GetStore();
    // The answer comes through a callback that may outlive this component, so it holds a managed
    // reference rather than a bare this, and the Object test drops the answer once the component
    // is destroyed.
    const auto self = std::make_shared<ManagedRef<MainMenuManager*>>(this);
    skipping->RequestTutorialSkip([self](int32_t result) {
        MainMenuManager* manager = self->Get();
        if (OrvexEngine::Object(manager))
            manager->OnTutorialSkipComplete(result);
    });
}

void MainMenuManager::StartLoadUI(const char* bundleName, const char* assetName) {
    Script().StartCoroutine(
        LoadUI(Orvex::ManagedStringFromUTF8(bundleName), Orvex::ManagedStringFromUTF8(assetName)).ToManagedObject());
}

Orvex::ManagedCoroutine MainMenuManager::LoadUI(Orvex::ManagedString* bundleName, Orvex::ManagedString* assetName) {
    // The holder is shared with the load's callback, which puts the prefab in it. It is read only
    // after the wait below, and an empty holder then means that no prefab was found.
    const auto kept = std::make_shared<ManagedRef<OrvexEngine::GameObject>>();
    co_yield WaitForCoroutine(Script(), AssetBundleManager::LoadPrefab<Orvex::GameObjectLayout>(
                                            bundleName, assetName, AssetBundleManager::KeepPrefabIn(kept)));
    const std::string screen =
        Orvex::ManagedStringToUTF8(bundleName) + "/" + Orvex::ManagedStringToUTF8(assetName);
    if (const OrvexEngine::GameObject prefab = kept->Get()) {
        UITools::AddChild(goCamera, prefab);
        OrvexEngine::Debug::Log(Orvex::ManagedStringFromUTF8(("The main menu shows the screen " + screen).c_str()));
    } else {
        Orvex::ReportError(0, ("The main menu's screen " + screen + " is not among the built-in resources").c_str());
    }
}

void MainMenuManager::OnTutorialSkipComplete(int32_t result) {
    // Another result opens no screen, because Start loaded none while it waited.
    if (result == kSucceeded)
        StartLoadUI("UIMission", "Mission");
}

void MainMenuManager::OnStageInfo(int32_t result) {
    if (result != kSucceeded)
        return;
    if (StageState* stage = StageManager::GetState())
        stage->m_raceNo = 1;
    // The race mode and garage flag are set before the load starts, so the DualGarage screen finds
    // them already in place.
    GameManager::mRaceMode = GameManager::RACE_MISSION;
    GameManager::isGarageMode = false;
    StartLoadUI("UIDualGarage", "DualGarage");
}

void MainMenuManager::OnMissionClick() {
    StartLoadUI("UIMission", "Mission");
}

void MainMenuManager::OnMainClick() {
    StartLoadUI("UIMain", "Main");
}

void MainMenuManager::OnMainReloading() {
    StartLoadUI("UIMain", "Main");
}

void MainMenuManager::EnableTouch(bool enable) {
    std::optional<UIInputGate::Handle>& off = TouchOff();
    // Closing does not nest. After EnableTouch(false) twice, the second call finds a handle and
    // takes no other, so a single EnableTouch(true) releases the block.
    if (enable)
        off.reset();
    else if (!off)
        off = UIInputGate::Close();
}

ORVEX_SCRIPT_CLASS(MainMenuManager) {
    DefineScriptClass<Self, Orvex::ScriptBehaviourLayout>(image, nameSpace, "MainMenuManager")
        ORVEX_SERIALIZED_FIELD(goCamera)
        ORVEX_FIELD(uiHelp)
        ORVEX_METHOD(LoadUI)
        ORVEX_METHOD(OnTutorialSkipComplete)
        ORVEX_METHOD(OnStageInfo)
        ORVEX_METHOD(OnMissionClick)
        ORVEX_METHOD(OnMainClick)
        ORVEX_METHOD(OnMainReloading)
        ORVEX_METHOD(OnGarageClick)
        .Method<&Self::EnableTouch>("EnableTouch", kScriptMethod | Orvex::kManagedMethodStatic);
}

} // namespace Game
