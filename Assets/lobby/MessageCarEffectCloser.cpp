// Assets/lobby/MessageCarEffectCloser.cpp
#include "Assets/lobby/MessageCarEffectCloser.h"

#include "Assets/lobby/MessageUIManager.h"
#include "OrvexEngine/Api/GameObject.h"

namespace Game {

// Looks the mailbox up afresh on each call; with none found, nothing happens.
void MessageCarEffectCloser::CloseCarEffect() {
    const OrvexEngine::GameObject mailbox = OrvexEngine::GameObject::Find("Message(Clone)");
    if (MessageUIManager* messages = mailbox ? mailbox.GetComponent<MessageUIManager>() : nullptr)
        messages->CloseCarEffect();
}

// The door is given the closer's address, so the object is static: it outlives this call, and a
// repeated call passes the same one.
void MessageCarEffectCloser::Install() {
    static MessageCarEffectCloser closer;
    Orvex::InstallAreaDoor<CarEffectCloser>("OrvexLobby", "CarEffectCloser", &closer);
}

} // namespace Game
