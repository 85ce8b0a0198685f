// Assets/startup/LoadMenuManager.cpp
#include "Assets/startup/LoadMenuManager.h"

#include "Assets/kit/ManagedTypeOf.h"
#include "Assets/kit/ScriptRegistration.h"
#include "Assets/kit/Waits.h"
#include "Assets/startup/AssetBundleManager.h"
#include "Assets/startup/BackKeyEventHandler.h"
#include "Assets/ui/UIAtlas.h"
#include "Assets/ui/UIPanel.h"
#include "Assets/ui/UITools.h"
#include "OrvexEngine/Api/Debug.h"
#include "OrvexEngine/Api/Resources.h"
#include "OrvexEngine/Api/String.h"
#include "OrvexEngine/Api/Transform.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"

namespace Game {
namespace {

// Swaps one menu screen for another behind a loading cover. LoadUI remembers the old screen and
// its atlases, raises the cover, loads the prefab and hands the new instance to its caller; the
// change stays open until DestroyBeforeMenu removes or keeps the old screen and lowers the cover.
// The before and after fields carry the state between those two calls, so one change has to end
// before the next begins. The back key is off for the whole time.
constexpr const char* kDarkBackground = "Sprite_bg_dark";
constexpr const char* kMainAtlas = "MainAtlas";

std::string AtlasName(UIAtlas* atlas) {
    return Orvex::ManagedStringToUTF8(OrvexEngine::ScriptBehaviour(atlas).name());
}

} // namespace

void LoadMenuManager::Start() {
    // A manager that does not become the instance looks nothing up, so its camera and cover stay
    // unset.
    if (!ClaimInstance())
        return;
    goCamera = OrvexEngine::GameObject::Find(kCameraPath);
    disableScreen = OrvexEngine::GameObject::Find(kCoverPath);
    if (disableScreen) {
        // The dark background is optional: without it the field holds an empty object, which the
        // later checks skip.
        const OrvexEngine::Transform dark = disableScreen.transform().Find(kDarkBackground);
        disableScreen_dark = dark ? dark.gameObject() : OrvexEngine::GameObject();
    }
}

// The cover is moved by depth and not switched off: 500 puts it in front of the menus, -12 behind
// them.
void LoadMenuManager::SetCoverDepth(int32_t depth) {
    if (UIPanel* cover = disableScreen.GetComponent<UIPanel>())
        cover->depth = depth;
}

void LoadMenuManager::ShowLoadingProgress() {
    BackKeyEventHandler::isEnableBackKey = false;
    SetCoverDepth(kCoverUpDepth);
}

void LoadMenuManager::ShowDarkLoadingProgress() {
    ShowLoadingProgress();
    if (disableScreen_dark)
        disableScreen_dark.SetActive(true);
}

Orvex::ManagedCoroutine LoadMenuManager::LoadUI(Orvex::ManagedString* bundleName, Orvex::ManagedString* assetName,
                                                OrvexEngine::GameObject currnetMenu, UIAtlas* currentAtlas,
                                                UIAtlas* currentAtlas2, bool needDestroy, OnMenuLoaded* newGo) {
    // Kept for DestroyBeforeMenu, which runs after this coroutine has finished and gets just the
    // new atlas's name.
    atBeforeAtlas = currentAtlas;
    atBeforeAtlas2 = currentAtlas2;
    goBeforeMenu = currnetMenu;
    m_needDestroy = needDestroy;
    ShowLoadingProgress();
    // Shared with the loader's callback, which stores the prefab in it while this coroutine waits;
    // it stays empty when the load brings nothing.
    const auto kept = std::make_shared<ManagedRef<OrvexEngine::GameObject>>();
    co_yield WaitForCoroutine(Script(), AssetBundleManager::LoadPrefab<Orvex::GameObjectLayout>(
                                            bundleName, assetName, AssetBundleManager::KeepPrefabIn(kept)));
    goAfterMenu = kept->Get();
    if (!goAfterMenu) {
        // A screen the game does not hold: the current one stays, uncovered and hearing the back key.
        OrvexEngine::Debug::LogWarning(Orvex::ManagedStringFromUTF8(
            ("No screen " + Orvex::ManagedStringToUTF8(bundleName) + "/" + Orvex::ManagedStringToUTF8(assetName)).c_str()));
        // Forgetting the old screen makes a later DestroyBeforeMenu take its first branch, so the
        // screen that stays up is not destroyed.
        goBeforeMenu = OrvexEngine::GameObject();
        SetCoverDepth(kCoverDownDepth);
        BackKeyEventHandler::isEnableBackKey = true;
        co_return;
    }
    // Raises the old screen before the new one is added, so the new one comes up beneath it: a
    // panel at depth 3 goes to 53, still under the cover's 500.
    ChangePanelsDepth(goBeforeMenu, kBeforeMenuRaise);
    const OrvexEngine::GameObject screen = UITools::AddChild(goCamera, goAfterMenu);
    InvokeIfSet(newGo, screen);
}

// The material outlives its texture, so its reference is cleared after the unload and does not
// point at a released asset.
void LoadMenuManager::UnloadAtlasTexture(UIAtlas* atlas) {
    if (const OrvexEngine::Texture texture = atlas->spriteMaterial.mainTexture())
        OrvexEngine::Resources::UnloadAsset(texture);
    atlas->spriteMaterial.mainTexture(OrvexEngine::Texture());
}

void LoadMenuManager::DestroyBeforeMenu(Orvex::ManagedString* curAtlasName) {
    if (!goBeforeMenu) {
        SetCoverDepth(kCoverDownDepth);
    } else if (m_needDestroy) {
        OrvexEngine::Object::Destroy(goBeforeMenu);
        SetCoverDepth(kCoverDownDepth);
        goBeforeMenu = OrvexEngine::GameObject();
        goAfterMenu = OrvexEngine::GameObject();
        const std::string current = Orvex::ManagedStringToUTF8(curAtlasName);
        // Atlases are matched by name. When the new screen uses the first old atlas, both old
        // textures stay loaded; otherwise the second goes along with the first.
        if (OrvexEngine::Object(atBeforeAtlas) && AtlasName(atBeforeAtlas) != current) {
            UnloadAtlasTexture(atBeforeAtlas);
            if (OrvexEngine::Object(atBeforeAtlas2))
                UnloadAtlasTexture(atBeforeAtlas2);
            if (AtlasName(atBeforeAtlas) == kMainAtlas)
                OrvexEngine::Resources::UnloadUnusedAssets();
        }
    } else {
        // A kept screen is lowered by the same 50 it was raised by, so 53 becomes 3 again. Without
        // this its panels would climb with each change.
        SetCoverDepth(kCoverDownDepth);
        ChangePanelsDepth(goBeforeMenu, -kBeforeMenuRaise);
        goBeforeMenu = OrvexEngine::GameObject();
        goAfterMenu = OrvexEngine::GameObject();
    }
    if (disableScreen_dark)
        disableScreen_dark.SetActive(false);
    BackKeyEventHandler::isEnableBackKey = true;
}

void LoadMenuManager::ChangePanelsDepth(OrvexEngine::GameObject target, int32_t delta) {
    if (!target)
        return;
    auto* panels = static_cast<ArrayOf<UIPanel*>*>(target.GetComponentsInChildren<UIPanel>(true));
    // Adds to each panel's own depth, so the order among the target's panels stays as it was.
    for (UIPanel* panel : *panels)
        panel->depth += delta;
}

// Construct is registered as the constructor so that a new manager destroys the replaced screen
// unless LoadUI is told otherwise. ChangePanelsDepth is static and needs the static flag written
// out.
ORVEX_SCRIPT_CLASS(LoadMenuManager) {
    DefineScriptClass<Self, Orvex::ScriptBehaviourLayout>(image, nameSpace, "LoadMenuManager")
        .Constructor<&Self::Construct>()
        ORVEX_FIELD(goCamera)
        ORVEX_FIELD(goBeforeMenu)
        ORVEX_FIELD(goAfterMenu)
        ORVEX_FIELD(atBeforeAtlas)
        ORVEX_FIELD(atBeforeAtlas2)
        ORVEX_FIELD(disableScreen)
        ORVEX_FIELD(disableScreen_dark)
        ORVEX_FIELD(m_needDestroy)
        ORVEX_METHOD(ShowLoadingProgress)
        ORVEX_METHOD(ShowDarkLoadingProgress)
        ORVEX_METHOD(LoadUI)
        ORVEX_METHOD(DestroyBeforeMenu)
        .Method<&Self::ChangePanelsDepth>("ChangePanelsDepth", kScriptMethod | Orvex::kManagedMethodStatic);
}

} // namespace Game
