#include "Assets/net/Components/NetScriptSupport.h"

#include "Assets/kit/Waits.h"
#include "Assets/net/Components/NetDelegates.h"
#include "OrvexEngine/Api/GameObject.h"
#include "OrvexEngine/Api/ScriptBehaviour.h"
#include "Platform/ManagedRuntime/ManagedCoreLibrary.h"
#include "Platform/ManagedRuntime/ManagedDelegate.h"
#include "Platform/ManagedRuntime/ManagedException.h"
#include "Platform/ManagedRuntime/ManagedHeap.h"

namespace Tovrel::Components {

using namespace Orvex;

ManagedObject* NewWaitForSeconds(float seconds) {
    return OrvexEngine::WaitForSeconds(seconds);
}

CoroutineLayout* StartCoroutineByName(ScriptBehaviourLayout& behaviour, const char* name, float argument) {
    return OrvexEngine::ScriptBehaviour(&behaviour)
        .StartCoroutine(name, ManagedHeap::Box(GetCoreClass(kCoreSingle), &argument));
}

void Report(const ManagedDelegate* onComplete, bool ret, int16_t code) {
    Game::InvokeIfSet(static_cast<const Game::OnComplete*>(onComplete), ret, code);
}

ManagedObject* NewWaitForEndOfFrame() {
    return Game::WaitForEndOfFrame();
}

GameObjectLayout* GameObjectOf(EngineObjectLayout& component) {
    return static_cast<GameObjectLayout*>(
        OrvexEngine::Component(static_cast<ComponentLayout*>(&component)).gameObject().GetLayout());
}

void Destroy(EngineObjectLayout* object) {
    OrvexEngine::Object::Destroy(OrvexEngine::Object(object));
}

bool IsAlive(EngineObjectLayout* object) {
    return object != nullptr && static_cast<bool>(OrvexEngine::Object(object));
}

void KeepAcrossLoads(EngineObjectLayout* object) {
    OrvexEngine::Object::DontDestroyOnLoad(OrvexEngine::Object(object));
}

} // namespace Tovrel::Components
