// Assets/garage/CollectionTrigger.cpp
#include "Assets/garage/CollectionTrigger.h"

#include "Assets/garage/CarCollectionUIManager.h"
#include "Assets/startup/UISoundEffectPlayer.h"
#include "OrvexEngine/Api/GameObject.h"
#include "OrvexEngine/Api/ScriptBehaviour.h"

namespace Game {

using VuxSoundEffect::EffectName;
using VuxSoundEffect::UISoundEffectPlayer;

// Finds the collection screen for the triggers, which share one static pointer to it, and plays
// the select sound on a touch. The pointer can outlive its screen, so Start also tests the object
// behind it and searches again once that has gone.
void CollectionTrigger::Start() {
    if (carCollectionUIManager != nullptr && OrvexEngine::ScriptBehaviour(carCollectionUIManager))
        return;
    const OrvexEngine::GameObject screen = OrvexEngine::GameObject::Find("CarCollection(Clone)");
    carCollectionUIManager = screen ? screen.GetComponent<CarCollectionUIManager>() : nullptr;
}

void CollectionTrigger::SelectCardItem() {
    UISoundEffectPlayer::PlayClip(EffectName::SELECT_CARD);
}

} // namespace Game
