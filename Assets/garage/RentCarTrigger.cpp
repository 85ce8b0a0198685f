// Assets/garage/RentCarTrigger.cpp
#include "Assets/garage/RentCarTrigger.h"

#include "Assets/garage/GarageUIManager.h"
#include "OrvexEngine/Api/GameObject.h"

namespace Game {

// Keeps one garage reference for all lenders' entries and searches again once the garage's engine
// object is gone; a tap repeats that check before it hands the lender's number to the garage.
void RentCarTrigger::Start() {
    if (garageUIManager != nullptr && OrvexEngine::ScriptBehaviour(garageUIManager))
        return;
    const OrvexEngine::GameObject screen = OrvexEngine::GameObject::Find("DualGarage(Clone)");
    garageUIManager = screen ? screen.GetComponent<GarageUIManager>() : nullptr;
}

void RentCarTrigger::SelectCardItem() {
    Start();
    // A userNo of -1 stands for no lender, and such a tap does nothing.
    if (garageUIManager == nullptr || userNo == -1)
        return;
    // ShowRentCarInfo takes no argument, so the number must be set before the call.
    garageUIManager->mSelectRentUserNo = userNo;
    garageUIManager->ShowRentCarInfo();
}

} // namespace Game
