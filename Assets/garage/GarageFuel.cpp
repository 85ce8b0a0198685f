// Assets/garage/GarageFuel.cpp
// Fuel consumption before a race and the closing of the fuel charge: the race start closes the
// item shop and drains the selected car's gasoline bar from the fuel held before the start to what
// the start left, while its coroutine waits half a second.
#include "Assets/garage/GarageUIManager.h"

#include "Assets/data/PlayerDataManager.h"
#include "Assets/garage/GarageTexts.h"
#include "Assets/garage/GarageWidgets.h"
#include "Assets/kit/Waits.h"
#include "Assets/protocol/garage/player_car_info.h"
#include "Assets/protocol/vocabulary/prop.h"
#include "Assets/startup/GameManager.h"
#include "Assets/ui/UIPanel.h"

namespace Game {

using brask::prop;

// Named apart from its neighbours' helpers, which share its unity source.
namespace fuel {

constexpr float kConsumeSeconds = 0.5f;

} // namespace fuel

Orvex::ManagedCoroutine GarageUIManager::StartGasConsumeEffect() {
    mIsEnableKey = false;
    ClearItemShop();
    // A clan member's car keeps its owner's fuel, but for the practice race and the local match.
    const bool rented = mIsRentMode && GameManager::mRaceMode != GameManager::RACE_PRACTICE &&
                        GameManager::mRaceMode != GameManager::RACE_BLUETOOTH;
    // Without the car's record there is no fuel to drain.
    const std::shared_ptr<brask::protocol::player_car_info> car =
        rented || garageDataManager == nullptr ? nullptr : garageDataManager->GetPlayerCarInfo(mSelectCarNo);
    if (car != nullptr && garageScrollList != nullptr) {
        if (m_onSpendGasComplete == nullptr)
            m_onSpendGasComplete = MakeDelegate<GarageScrollList::SpendGasSuccess>(this, &GarageUIManager::SpendGasComplete);
        garageScrollList->add_spendGasSuccess(m_onSpendGasComplete);
        garageScrollList->SpendGasBar(car->GetPropTable(prop::car_max_gasoline), car->GetPropTable(prop::car_gasoline),
                                      mCurRemainGas, mSelectCarNo);
    }
    co_yield WaitForSeconds(fuel::kConsumeSeconds);
}

void GarageUIManager::SpendGasComplete() {
    if (garageScrollList != nullptr && OrvexEngine::ScriptBehaviour(garageScrollList))
        garageScrollList->remove_spendGasSuccess(m_onSpendGasComplete);
}

void GarageUIManager::CloseChargeGasoline() {
    if (!mIsEnableKey)
        return;
    mGasolineCost = 0;
    if (panelGasoline != nullptr)
        OrvexEngine::ScriptBehaviour(panelGasoline).gameObject().SetActive(false);
    ShowCarInfo(mSelectCarNo);
}

void GarageUIManager::ShowChargeGasolineResult() {
    mGasolineCost = 0;
    ShowPlayerCoin();
    GarageWidgets::SetLabel(labelSpendCoin, GarageTexts::Thousands(0));
    DrawTankGage(playerMgrInstance->GetPlayerGasolineTank());
    ResetList();
    StartGasolineFill();
}

} // namespace Game
