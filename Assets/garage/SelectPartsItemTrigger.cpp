// Assets/garage/SelectPartsItemTrigger.cpp
#include "Assets/garage/SelectPartsItemTrigger.h"

#include "Assets/garage/GarageUIManager.h"
#include "Assets/startup/UISoundEffectPlayer.h"
#include "OrvexEngine/Api/GameObject.h"

namespace Game {

// The garage clears the reference when it goes, so that the slots of the next one find that one.
void SelectPartsItemTrigger::Start() {
    if (garageUIManager != nullptr)
        return;
    if (const OrvexEngine::GameObject garage = OrvexEngine::GameObject::Find("DualGarage(Clone)"))
        garageUIManager = garage.GetComponent<GarageUIManager>();
}

void SelectPartsItemTrigger::SelectCardItem() {
    if (garageUIManager == nullptr)
        return;
    // The buy slot holds a marker instead of a part number, so it is handled first: it opens the
    // gacha view without the selection sound, and the marker never reaches SelectCardItem of the
    // garage.
    if (selectedPartNo == kBuySlotNo) {
        garageUIManager->OpenGachaView();
        return;
    }
    VuxSoundEffect::UISoundEffectPlayer::PlayClip(VuxSoundEffect::EffectName::SELECT_CARD);
    garageUIManager->SelectCardItem(selectedPartNo);
}

// Adding and removing both skip an empty slot, whose number is kNoPart, so the garage isn't asked
// to handle a part that doesn't exist.
void SelectPartsItemTrigger::SelectAddParts() {
    if (garageUIManager != nullptr && selectedPartNo != kNoPart)
        garageUIManager->AddCard(selectedPartNo);
}

void SelectPartsItemTrigger::SelectRemoveParts() {
    if (garageUIManager != nullptr && selectedPartNo != kNoPart)
        garageUIManager->RemoveCard(selectedPartNo);
}

// Deliberately without effect on the garage: calling it changes no state.
void SelectPartsItemTrigger::SelectShowPartsInfo() {}

} // namespace Game
