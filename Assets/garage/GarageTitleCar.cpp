// Assets/garage/GarageTitleCar.cpp
// The title-car toggle, the own-car and rent-car toggles of the race view, and the crew bonuses
// read once at set-up.
#include "Assets/garage/GarageUIManager.h"

#include "Assets/data/CrewDataManager.h"
#include "Assets/data/DataManager.h"
#include "Assets/data/PlayerDataManager.h"
#include "Assets/garage/GarageScrollList.h"
#include "Assets/garage/GarageWidgets.h"
#include "Assets/kit/ManagedRef.h"
#include "Assets/net/Components/ProtocolText.h"
#include "Assets/protocol/clan/player_clan_rent_car_info.h"
#include "Assets/protocol/garage/game_crew_level_stat_info.h"
#include "Assets/protocol/garage/player_crew_set_info.h"
#include "Assets/protocol/vocabulary/prop.h"
#include "Assets/startup/GameManager.h"
#include "Assets/startup/UISoundEffectPlayer.h"
#include "Assets/ui/Localization.h"
#include "Assets/ui/UILabel.h"
#include "Assets/ui/UIToggle.h"
#include "Assets/ui_common/PopupUIManager.h"
#include "OrvexEngine/Api/ScriptBehaviour.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"
#include "Platform/ManagedRuntime/ManagedStringFormat.h"

namespace Game {
namespace {

using brask::prop;

constexpr int32_t kTitleCarPopup = 0;

int32_t Count(ArrayOf<UIToggle*>* toggles) {
    return toggles != nullptr ? static_cast<int32_t>(toggles->end() - toggles->begin()) : 0;
}

UIToggle* At(ArrayOf<UIToggle*>* toggles, int32_t index) {
    return toggles->begin()[index];
}

bool IsTitleCar(int16_t carNo) {
    const DataStore* store = DataManager::GetStore();
    return store != nullptr && carNo == store->titleCarNo;
}

void SetToggle(UIToggle* toggle, bool on) {
    if (toggle != nullptr)
        toggle->set_value(on);
}

void ShowToggle(UIToggle* toggle, bool on) {
    GarageWidgets::Show(toggle, on);
}

// The toggle of a radio pair that raised the change while switching off: its partner's handler acts.
bool SwitchedOff() {
    return UIToggle::current != nullptr && !UIToggle::current->get_value();
}

bool RentAllowed() {
    switch (GameManager::mRaceMode) {
    case GameManager::RACE_MISSION:
    case GameManager::RACE_SPECIAL_MISSION:
    case GameManager::RACE_CLAN_MISSION: {
        const PlayerDataManager* player = PlayerDataManager::GetInstance();
        return player != nullptr && player->maxClanMissionNo != -1;
    }
    default:
        return false;
    }
}

void RestoreRentToggles(GarageUIManager& garage) {
    if (Count(garage.toggleRent) < 2)
        return;
    SetToggle(At(garage.toggleRent, 0), !garage.mIsRentMode);
    SetToggle(At(garage.toggleRent, 1), garage.mIsRentMode);
}

// A press while a list is being built leaves the mode and puts the toggles back to it; false then,
// or for the toggle of the pair that raised the change switching off.
bool TakeListMode(GarageUIManager& garage) {
    if (SwitchedOff())
        return false;
    if (!garage.mIsEnableKey) {
        RestoreRentToggles(garage);
        return false;
    }
    garage.mIsEnableKey = false;
    return true;
}

} // namespace

void GarageUIManager::ShowTitleCarBtn(bool isShow) {
    ShowToggle(btnTitleCar, isShow);
}

// The toggle is wired to its own change: switching it off, as selecting another car does, asks
// nothing; switching it on while the lock is taken puts it back off the car that is not the title.
void GarageUIManager::SetTitleCar() {
    if (mSelectCarNo == 0 || mSelectCarNo == -1) {
        SetToggle(btnTitleCar, false);
        return;
    }
    if (IsTitleCar(mSelectCarNo)) {
        SetToggle(btnTitleCar, true);
        return;
    }
    if (btnTitleCar != nullptr && !btnTitleCar->get_value())
        return;
    if (!mIsEnableKey) {
        SetToggle(btnTitleCar, false);
        return;
    }
    mIsEnableKey = false;
    if (garageDataManager != nullptr)
        garageDataManager->RequestChangeTitleCar(mSelectCarNo);
}

void GarageUIManager::InitRentToggleBtn() {
    mIsRentMode = false;
    GarageWidgets::Show(objRentInfo, false);
    GarageWidgets::Show(objMyInfo, true);
    const bool allowed = RentAllowed();
    for (int32_t at = 0; at < 2 && at < Count(toggleRent); ++at)
        ShowToggle(At(toggleRent, at), allowed);
    if (!allowed || Count(toggleRent) < 2)
        return;
    SetToggle(At(toggleRent, 0), true);
    SetToggle(At(toggleRent, 1), false);
}

void GarageUIManager::SelectToggleMyCar() {
    if (!TakeListMode(*this))
        return;
    mIsRentMode = false;
    if (garageScrollList != nullptr)
        garageScrollList->RemoveScrollList();
    GarageWidgets::Show(objRentInfo, false);
    GarageWidgets::Show(objCardInfo, true);
    GarageWidgets::Show(objMyInfo, true);
    mSelectCarNo = 0;
    mSelectRentUserNo = 0;
    ShowTitleCarBtn(true);
    ResetList();
}

// The clan's lenders are asked again at every switch; the list follows their answer.
void GarageUIManager::SelectToggleRentCar() {
    if (!TakeListMode(*this))
        return;
    mIsRentMode = true;
    GarageWidgets::Show(panelNoMatchCar, false);
    ShowTitleCarBtn(false);
    InitCarValue();
    if (garageScrollList != nullptr)
        garageScrollList->RemoveScrollList();
    for (const OrvexEngine::GameObject& part : {objMyInfo, objCardInfo, objRentOwnerInfo})
        GarageWidgets::Show(part, false);
    GarageWidgets::Show(objRentInfo, true);
    GarageWidgets::SetLabel(labelEmptyCar, "");
    mSelectCarNo = 0;
    mSelectRentUserNo = 0;
    if (garageDataManager == nullptr)
        return;
    // The answer may come after the garage has gone.
    auto kept = std::make_shared<ManagedRef<GarageUIManager*>>(this);
    garageDataManager->RequestRentCarList([kept](int32_t rentCount, int32_t maxRentCount) {
        GarageUIManager* alive = kept->Get();
        if (alive != nullptr && OrvexEngine::ScriptBehaviour(alive))
            alive->ShowRentCarList(rentCount, maxRentCount);
    });
}

void GarageUIManager::ShowTitleCarResult() {
    VuxSoundEffect::UISoundEffectPlayer::PlayClip(VuxSoundEffect::EffectName::MAIN_CARSET);
    if (DataStore* store = DataManager::GetStore())
        store->titleCarNo = mSelectCarNo;
    SetToggle(btnTitleCar, true);
    if (popupUIManager != nullptr) {
        const std::string name = Localization::Localize(GarageDataManager::GetCarName(mSelectCarNo));
        Orvex::ManagedObject* const arguments[] = {Orvex::ManagedStringFromUTF8(name.c_str())};
        popupUIManager->OpenSinglePopup(
            Localization::Localize("POPUP_TITLE_CAR"),
            Orvex::FormatComposite(Localization::Localize("POPUP_TITLE_CAR_DESC"), arguments),
            Localization::Localize("OK"), kTitleCarPopup, this);
    }
    if (GameManager::isGarageMode && garageScrollList != nullptr)
        garageScrollList->SetTitleCar(mSelectCarNo);
}

// The lender's name is player text: shown as it stands, never read as colour markup. A lender the
// rent records lack clears the panel and gives the input back.
void GarageUIManager::ShowRentCarInfo() {
    GarageWidgets::Show(objRentOwnerInfo, true);
    mMatchingIndex.Get() = {-1, -1};
    const std::shared_ptr<brask::protocol::player_clan_rent_car_info> rent =
        garageDataManager != nullptr ? garageDataManager->GetRentCarInfo(mSelectRentUserNo) : nullptr;
    if (rent == nullptr) {
        GarageWidgets::Show(objRentOwnerInfo, false);
        InitCarValue();
        mIsEnableKey = true;
        return;
    }
    GarageWidgets::SetLabel(labelRentUserLv, std::to_string(rent->GetPropTable(prop::player_lv)));
    if (labelRentUser != nullptr)
        labelRentUser->markup = false;
    GarageWidgets::SetLabel(labelRentUser, ToUTF8(rent->GetTextTable(prop::nickname)));
    mSelectCarNo = static_cast<int16_t>(rent->GetPropTable(prop::title_car_no));
    ShowRentCarStats(rent->GetPropTable(prop::car_lv), rent->GetPropTable(prop::car_max_lv));
}

// A member the crew records or tables lack, or lack at its level, gives no bonus.
void GarageUIManager::SetCrewInfo() {
    const CrewDataManager* crew = crewDataManager != nullptr ? crewDataManager : CrewDataManager::GetInstance();
    const std::shared_ptr<brask::protocol::player_crew_set_info> crewSet = crew != nullptr ? crew->playerCrewSetInfo() : nullptr;
    if (crewSet == nullptr)
        return;
    for (const auto& [key, crewNo] : crewSet->GetPropTable()) {
        if (crewNo == 0 || (key != prop::engineer_no && key != prop::manager_no))
            continue;
        if (std::shared_ptr<brask::protocol::game_crew_level_stat_info> stats = crew->PlayerCrewStats(crewNo))
            (key == prop::engineer_no ? mEngineerStateInfo : mManagerStateInfo).Get() = std::move(stats);
    }
}

} // namespace Game
