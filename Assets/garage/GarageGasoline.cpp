// Assets/garage/GarageGasoline.cpp
// Refuelling the selected car to its capacity: the player's shared tank pays first, the rest costs
// a coin a unit less the manager crew's bonus. After the answer the gauge fills in delayed steps of
// five units under a start, loop and end sound, then the panel closes.
#include "Assets/garage/GarageUIManager.h"

#include "Assets/data/PlayerDataManager.h"
#include "Assets/data/RankData.h"
#include "Assets/data/RecordClasses.h"
#include "Assets/garage/GarageTexts.h"
#include "Assets/garage/GarageWidgets.h"
#include "Assets/net/Common/PopupType.h"
#include "Assets/protocol/garage/game_crew_level_stat_info.h"
#include "Assets/protocol/garage/player_car_info.h"
#include "Assets/protocol/vocabulary/prop.h"
#include "Assets/startup/MainMenuManager.h"
#include "Assets/startup/UISoundEffectPlayer.h"
#include "Assets/ui/Localization.h"
#include "Assets/ui/UIButton.h"
#include "Assets/ui/UILabel.h"
#include "Assets/ui/UIPanel.h"
#include "Assets/ui/UISlider.h"
#include "Assets/ui/UISprite.h"
#include "Assets/ui/UIToggle.h"
#include "Assets/ui/UITools.h"
#include "Assets/ui_common/PopupUIManager.h"
#include "Assets/ui_common/UIHelp.h"
#include "OrvexEngine/Api/Debug.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"

#include <algorithm>
#include <string>

namespace Game {
// Named apart from its neighbours' helpers, which share its unity source.
namespace garage_gasoline {

using brask::prop;
using GarageWidgets::ObjectOf;
using GarageWidgets::SetBar;
using GarageWidgets::SetLabel;
using GarageWidgets::Show;
using VuxSoundEffect::EffectName;
using VuxSoundEffect::UISoundEffectPlayer;

constexpr float kFirstStepSeconds = 0.166f;
constexpr float kLoopSoundSeconds = 1.426f;
constexpr float kStepSeconds = 0.01f;
constexpr int32_t kStepUnits = 5;

// An empty capacity reads as an empty gauge rather than a division by zero.
float Ratio(int32_t gas, int32_t capacity) {
    return capacity > 0 ? static_cast<float>(gas) / static_cast<float>(capacity) : 0.0f;
}

void ShowGauge(GarageUIManager& garage) {
    SetBar(garage.sliderGasolineBar, Ratio(garage.mCurGas, garage.mMaxGas));
    SetLabel(garage.labelCurGasolineValue, std::to_string(garage.mCurGas) + "/" + std::to_string(garage.mMaxGas));
}

void EnableCharge(GarageUIManager& garage, bool enabled) {
    if (garage.btnStartCharge != nullptr)
        garage.btnStartCharge->set_isEnabled(enabled);
}

// The main scene's help window, where the main scene stands.
UIHelp* MainHelp() {
    const OrvexEngine::GameObject root = OrvexEngine::GameObject::Find("UI Root");
    MainMenuManager* menus = root ? root.GetComponent<MainMenuManager>() : nullptr;
    return menus != nullptr && menus->uiHelp ? menus->uiHelp.GetComponent<UIHelp>() : nullptr;
}

void ShowHelpOnFirstUse(OrvexEngine::GameObject garage) {
    RankData* marks = RankData::get_instance();
    if (marks == nullptr || marks->IsToolTipShow(CHARGE_GAS))
        return;
    if (UIHelp* help = MainHelp())
        help->Show(HELP_TITLE::GASOLINE_CHARGE, garage);
    marks->SetToolTipShow(CHARGE_GAS);
}

// What the tank does not cover, in coins: single precision, truncated, as the server prices it.
int32_t CoinsFor(int32_t uncovered, const brask::protocol::game_crew_level_stat_info* manager) {
    if (manager == nullptr)
        return uncovered;
    const float bonus = static_cast<float>(manager->GetPropTable(prop::gasoline_bonus));
    const float price = static_cast<float>(uncovered) + static_cast<float>(uncovered) * (bonus / -10000.0f);
    return static_cast<int32_t>(price);
}

} // namespace garage_gasoline

void GarageUIManager::ChargeGasoline() {
    using namespace garage_gasoline;
    if (mSelectCarNo == 0 || !mIsEnableKey || garageDataManager == nullptr)
        return;
    ShowHelpOnFirstUse(OrvexEngine::ScriptBehaviour(this).gameObject());
    const std::shared_ptr<brask::protocol::player_car_info> car = garageDataManager->GetPlayerCarInfo(mSelectCarNo);
    mMaxGas = car != nullptr ? car->GetPropTable(prop::car_max_gasoline) : 0;
    mCurGas = car != nullptr ? car->GetPropTable(prop::car_gasoline) : 0;
    EnableCharge(*this, mMaxGas != mCurGas);
    mGasolineCost = 0;
    Show(ObjectOf(panelGasoline), true);
    const int32_t tank = playerMgrInstance->GetPlayerGasolineTank();
    ShowGauge(*this);
    DrawTankGage(tank);
    // A car above its capacity needs nothing.
    const int32_t need = std::max(0, mMaxGas - mCurGas);
    SetLabel(labelSpendValue, GarageTexts::Thousands(need));
    const bool covered = tank >= need;
    if (toggleGasolineTankStatus != nullptr)
        toggleGasolineTankStatus->set_value(covered);
    SetLabel(labelGasolineTankStatus, Localization::Localize(covered ? "GASOLINE_POPUP_DESC1" : "GASOLINE_POPUP_DESC2"));
    if (!covered)
        mGasolineCost = CoinsFor(need - tank, mManagerStateInfo.Get().get());
    SetLabel(labelSpendCoin, GarageTexts::Thousands(mGasolineCost));
}

// The tank's digits, ones first, one a sprite; the lowest digits that fit when it has more.
void GarageUIManager::DrawTankGage(int32_t tank) {
    using namespace garage_gasoline;
    if (spriteTangGage == nullptr)
        return;
    const int32_t digits = static_cast<int32_t>(spriteTangGage->end() - spriteTangGage->begin());
    for (UISprite* digit : *spriteTangGage)
        SetLabel(UITools::FindChildComponent<UILabel>(ObjectOf(digit), "Label"), "0");
    const std::string text = std::to_string(std::max(0, tank));
    const int32_t length = static_cast<int32_t>(text.size());
    if (length > digits)
        OrvexEngine::Debug::LogWarning(
            Orvex::ManagedStringFromUTF8(("Gasoline tank " + text + " has more digits than its gauge shows").c_str()));
    for (int32_t j = 0; j < std::min(length, digits); ++j) {
        UISprite* digit = spriteTangGage->begin()[j];
        Show(ObjectOf(digit), true);
        SetLabel(UITools::FindChildComponent<UILabel>(ObjectOf(digit), "Label"), std::string(1, text[length - 1 - j]));
    }
}

void GarageUIManager::StartChargeGasoline() {
    using namespace garage_gasoline;
    if (!TakeKey())
        return;
    if (mMaxGas == mCurGas) {
        mIsEnableKey = true;
        return;
    }
    EnableCharge(*this, false);
    if (playerMgrInstance->GetPlayerCoin() < mGasolineCost) {
        popupUIManager->OpenChoosePopup(Localization::Localize("POPUP_INSUFFICIENT_COIN_TITLE"),
                                        Localization::Localize("POPUP_INSUFFICIENT_COIN_DESC"),
                                        Localization::Localize("OK"),
                                        Localization::Localize("CSUI_TITLE_CREW_SYSTEM"),
                                        Common::PopupType::POPUP_INSUFFICIENT_COIN, this);
        return;
    }
    garageDataManager->RequestChargeGasoline(mSelectCarNo, mGasolineCost, playerMgrInstance->GetPlayerGasolineTank());
}

void GarageUIManager::PlayGasChargeSound() {
    using namespace garage_gasoline;
    UISoundEffectPlayer::PlayClip(EffectName::GAS_CHARGE_LOOP);
}

void GarageUIManager::RunGasolineTimer() {
    using namespace garage_gasoline;
    ShowGauge(*this);
    if (mCurGas < mMaxGas) {
        mCurGas += kStepUnits;
        Script().Invoke("RunGasolineTimer", kStepSeconds);
        return;
    }
    Script().CancelInvoke("RunGasolineTimer");
    UISoundEffectPlayer::StopClip(EffectName::GAS_CHARGE_LOOP);
    Script().CancelInvoke("PlayGasChargeSound");
    UISoundEffectPlayer::PlayClip(EffectName::GAS_CHARGE_END);
    mIsEnableKey = true;
    mCurGas = mMaxGas;
    ShowGauge(*this);
    CloseChargeGasoline();
    if (mGarageState == STATE_GARAGE_RACE && !isForceOpenGas)
        OpenGarageMenuInRace();
}

// The fill runs from the gasoline before the charge, which mCurGas still holds, to the capacity.
void GarageUIManager::StartGasolineFill() {
    using namespace garage_gasoline;
    mIsEnableKey = false;
    UISoundEffectPlayer::PlayClip(EffectName::GAS_CHARGE_START);
    Script().Invoke("RunGasolineTimer", kFirstStepSeconds);
    Script().InvokeRepeating("PlayGasChargeSound", kFirstStepSeconds, kLoopSoundSeconds);
}

} // namespace Game
