// Assets/startup/SplashSceneController.cpp
#include "Assets/startup/SplashSceneController.h"

#include "Assets/kit/ScriptRegistration.h"
#include "Assets/kit/Waits.h"
#include "OrvexEngine/Api/Application.h"
#include "OrvexEngine/Api/GUITexture.h"
#include "OrvexEngine/Api/Object.h"

namespace Game {

// Keeps one splash picture alive and loads the next scene after a short delay. Awake() claims the
// singleton's place, and Start() runs the loading coroutine just for the holder of that place, so
// a second copy does not load the scene again. DestroySplash() is the way out, called from
// elsewhere.
void SplashSceneController::Awake() {
    if (ClaimInstance())
        OnAwake();
}

void SplashSceneController::Start() {
    if (GetInstance() == this)
        OnStart();
}

void SplashSceneController::OnDestroy() {
    ReleaseInstance();
}

void SplashSceneController::OnStart() {
    Game::StartCoroutine<&SplashSceneController::LoadInitialScene>(*this);
}

Orvex::ManagedCoroutine SplashSceneController::LoadInitialScene() {
    co_yield WaitForSeconds(kLoadDelaySeconds);
    OrvexEngine::Application::LoadLevel("Initial");
}

void SplashSceneController::DestroySplash() {
    // The picture is emptied before the object is destroyed, so hiding it does not depend on when
    // the engine removes the object.
    if (const OrvexEngine::GUITexture picture = Script().GetComponent<OrvexEngine::GUITexture>())
        picture.texture(OrvexEngine::Texture());
    ClearInstance();
    OrvexEngine::Object::Destroy(Script().gameObject());
}

ORVEX_SCRIPT_CLASS(SplashSceneController) {
    DefineScriptClass<Self, Orvex::ScriptBehaviourLayout>(image, nameSpace, "SplashSceneController")
        .Method<&Self::instance>("get_instance", kStaticScriptProperty)
        ORVEX_METHOD(OnAwake)
        ORVEX_METHOD(OnStart)
        ORVEX_METHOD(LoadInitialScene)
        ORVEX_METHOD(DestroySplash);
}

} // namespace Game
