// Assets/startup/MainMenuManager.h
#pragma once
// The main scene's start: it opens the first screen under the UI camera (the tutorial's, the one
// asked for before the scene change, the last race mode's, or the lobby) and offers the screens
// touch on or off and the mission, lobby and garage screens.
#include "OrvexEngine/Api/GameObject.h"
#include "OrvexEngine/Api/ScriptBehaviour.h"
#include "Platform/ManagedRuntime/ManagedCoroutine.h"

#include <cstdint>

namespace Orvex {
struct ManagedString;
} // namespace Orvex

namespace Game {

struct MainMenuManager : Orvex::ScriptBehaviourLayout {
    static constexpr const char* kHelpPopupPath = "Camera/Panel-HelpPopup";

    OrvexEngine::GameObject goCamera;
    // The help pop-up; its own component comes with the screens, so its object is held.
    OrvexEngine::GameObject uiHelp;

    void Awake();
    void Start();
    void Update() {}
    void OnApplicationPause(bool) {}

    // The prefab of the bundle's screen under goCamera; nothing when there is none.
    Orvex::ManagedCoroutine LoadUI(Orvex::ManagedString* bundleName, Orvex::ManagedString* assetName);
    void OnTutorialSkipComplete(int32_t result);
    void OnStageInfo(int32_t result);
    void OnMissionClick();
    void OnMainClick();
    void OnMainReloading();
    void OnGarageClick() {}

    // The widget kit's event camera takes touches again, or ignores them until then.
    static void EnableTouch(bool enable);

    OrvexEngine::ScriptBehaviour Script() { return OrvexEngine::ScriptBehaviour(this); }

private:
    void StartLoadUI(const char* bundleName, const char* assetName);
};

} // namespace Game
