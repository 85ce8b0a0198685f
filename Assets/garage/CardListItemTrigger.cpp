// Assets/garage/CardListItemTrigger.cpp
#include "Assets/garage/CardListItemTrigger.h"

#include "Assets/garage/GarageUIManager.h"
#include "Assets/startup/UISoundEffectPlayer.h"
#include "OrvexEngine/Api/GameObject.h"
#include "OrvexEngine/Api/ScriptBehaviour.h"

namespace Game {

using VuxSoundEffect::EffectName;
using VuxSoundEffect::UISoundEffectPlayer;

namespace {

constexpr int32_t kBuySlotNo = 1000;

// Found once, when still null or gone with an earlier screen.
void FindGarage() {
    GarageUIManager*& garage = CardListItemTrigger::garageUIManager;
    if (garage != nullptr && OrvexEngine::ScriptBehaviour(garage))
        return;
    const OrvexEngine::GameObject screen = OrvexEngine::GameObject::Find("DualGarage(Clone)");
    garage = screen ? screen.GetComponent<GarageUIManager>() : nullptr;
}

} // namespace

void CardListItemTrigger::Start() {
    FindGarage();
}

// The buy slot opens the gacha; a car item selects its car, a rent item its owner.
void CardListItemTrigger::SelectCardItem() {
    FindGarage();
    if (garageUIManager == nullptr)
        return;
    if (selectedCarNo == kBuySlotNo) {
        UISoundEffectPlayer::PlayClip(EffectName::BASIC);
        garageUIManager->OpenGachaView();
        return;
    }
    UISoundEffectPlayer::PlayClip(EffectName::SELECT_CARD);
    if (userNo == -1 && selectedCarNo != 0) {
        garageUIManager->SelectCar(static_cast<int16_t>(selectedCarNo), isEnableOverLimit);
    } else if (userNo != -1 && selectedCarNo == 0) {
        garageUIManager->mSelectRentUserNo = userNo;
        garageUIManager->ShowRentCarInfo();
    }
}

} // namespace Game
