// Assets/startup/LoadMenuManager.h
#pragma once
// The main scene's screen change: a screen asks for the next one, which comes up from its prefab
// under the UI camera behind the loading cover; once the new screen is ready it ends the change,
// and the screen it replaced is destroyed, its atlases' textures unloaded, or kept behind it.
#include "Assets/kit/Delegate.h"
#include "Assets/kit/SceneSingleton.h"
#include "Assets/ui/UIAtlas.h"
#include "OrvexEngine/Api/GameObject.h"
#include "OrvexEngine/Api/ScriptBehaviour.h"
#include "Platform/ManagedRuntime/ManagedCoroutine.h"

#include <cstdint>

namespace Orvex {
struct ManagedString;
} // namespace Orvex

namespace Game {

// The new screen's instance.
struct OnMenuLoaded : Delegate<void(OrvexEngine::GameObject)> {};

// The first manager that started in the main scene is its instance.
struct LoadMenuManager : SceneSingleton<LoadMenuManager> {
    static constexpr const char* kCameraPath = "UI Root/Camera";
    static constexpr const char* kCoverPath = "UI Root/Camera/Panel-Menu_loading";
    static constexpr int32_t kCoverUpDepth = 500;
    static constexpr int32_t kCoverDownDepth = -12;
    // The replaced screen's panels stay above the new one while it comes up.
    static constexpr int32_t kBeforeMenuRaise = 50;

    OrvexEngine::GameObject goCamera;
    OrvexEngine::GameObject goBeforeMenu;
    OrvexEngine::GameObject goAfterMenu;
    UIAtlas* atBeforeAtlas;
    UIAtlas* atBeforeAtlas2;
    OrvexEngine::GameObject disableScreen;
    OrvexEngine::GameObject disableScreen_dark;
    bool m_needDestroy;

    void Construct() { m_needDestroy = true; }
    void Start();
    void OnDestroy() { ReleaseInstance(); }
    void Update() {}

    // The cover up (depth 500) with the back key off; the dark one also shows its background.
    void ShowLoadingProgress();
    void ShowDarkLoadingProgress();
    Orvex::ManagedCoroutine LoadUI(Orvex::ManagedString* bundleName, Orvex::ManagedString* assetName,
                                   OrvexEngine::GameObject currnetMenu, UIAtlas* currentAtlas,
                                   UIAtlas* currentAtlas2, bool needDestroy, OnMenuLoaded* newGo);
    // The new screen, whose atlas is named, is ready: the cover goes down and the back key comes
    // back; the replaced screen goes, with its atlases' textures unless the new one shares them, or
    // is pushed back.
    void DestroyBeforeMenu(Orvex::ManagedString* curAtlasName);
    // Every panel on the target and under it, inactive ones included; a null target has none.
    static void ChangePanelsDepth(OrvexEngine::GameObject target, int32_t delta);

    OrvexEngine::ScriptBehaviour Script() { return OrvexEngine::ScriptBehaviour(this); }

private:
    void SetCoverDepth(int32_t depth);
    static void UnloadAtlasTexture(UIAtlas* atlas);
};

} // namespace Game
