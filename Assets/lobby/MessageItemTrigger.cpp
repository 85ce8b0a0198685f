// Assets/lobby/MessageItemTrigger.cpp
#include "Assets/lobby/MessageItemTrigger.h"

#include "Assets/kit/ScriptRegistration.h"
#include "Assets/lobby/MessageUIManager.h"
#include "Assets/startup/UISoundEffectPlayer.h"
#include "OrvexEngine/Api/GameObject.h"
#include "OrvexEngine/Api/ScriptBehaviour.h"

namespace Game {

// The pointer is shared by all rows, so the first row to start does the search and the others
// reuse it. A destroyed mailbox leaves the pointer non-null, hence the second test, which asks
// whether the engine object still lives.
void MessageItemTrigger::Start() {
    if (msgUIManager != nullptr && OrvexEngine::ScriptBehaviour(msgUIManager))
        return;
    const OrvexEngine::GameObject screen = OrvexEngine::GameObject::Find(MessageUIManager::kObjectName);
    msgUIManager = screen ? screen.GetComponent<MessageUIManager>() : nullptr;
}

// Without a mailbox the press still sounds but selects nothing.
void MessageItemTrigger::SelectMessage() {
    VuxSoundEffect::UISoundEffectPlayer::PlayClip(VuxSoundEffect::EffectName::BASIC);
    if (msgUIManager != nullptr)
        msgUIManager->SelectMessage(msgNo);
}

ORVEX_SCRIPT_CLASS(MessageItemTrigger) {
    DefineScriptClass<Self, Orvex::ScriptBehaviourLayout>(image, nameSpace, "MessageItemTrigger")
        ORVEX_SERIALIZED_FIELD(msgNo)
        ORVEX_METHOD(SelectMessage);
}

} // namespace Game
