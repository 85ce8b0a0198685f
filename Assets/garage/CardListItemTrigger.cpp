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

} // namespace

// The garage clears the reference when it goes, so that the slots of the next one find that one.
void CardListItemTrigger::Start() {
    if (garageUIManager != nullptr)
        return;
    const OrvexEngine::GameObject screen = OrvexEngine::GameObject::Find("DualGarage(Clone)");
    garageUIManager = screen ? screen.GetComponent<GarageUIManager>() : nullptr;
}

// The buy slot opens the gacha; a car item selects its car, a rent item its owner.
void CardListItemTrigger::SelectCardItem() {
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
