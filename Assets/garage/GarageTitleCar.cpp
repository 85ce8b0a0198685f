// Assets/garage/GarageTitleCar.cpp
// The title-car toggle, the own-car and rent-car toggles of the race view, and the crew bonuses
// read once at set-up.
#include "Assets/garage/GarageUIManager.h"

#include "Assets/data/CrewDataManager.h"
#include "Assets/data/DataManager.h"
#include "Assets/data/PlayerDataManager.h"
#include "Assets/garage/GarageScrollList.h"
#include "Assets/garage/GarageWidgets.h"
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

// A press while a list is being built leaves the mode and puts the toggles back to it.
void SelectListMode(GarageUIManager& garage, bool rentMode) {
    if (SwitchedOff())
        return;
    if (!garage.mIsEnableKey) {
        RestoreRentToggles(garage);
        return;
    }
    garage.mIsEnableKey = false;
    garage.mIsRentMode = rentMode;
    garage.ShowTitleCarBtn(!rentMode);
    garage.ResetList();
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
    SelectListMode(*this, false);
}

void GarageUIManager::SelectToggleRentCar() {
    SelectListMode(*this, true);
}

void GarageUIManager::ShowTitleCarResult() {
    VuxSoundEffect::UISoundEffectPlayer::PlayClip(VuxSoundEffect::EffectName::MAIN_CARSET);
    if (DataStore* store = DataManager::GetStore())
        store->titleCarNo = mSelectCarNo;
    SetToggle(btnTitleCar, true);
    if (popupUIManager != nullptr) {
        const std::string name = Localization::Localize(GarageDataManager::GetCarName(mSelectCarNo));
        Orvex::ManagedObject* const arguments[] = {Orvex::ManagedStringFromUTF8(name.c_str())};
        popupUIManager->OpenSinglePopup(Localization::Localize("POPUP_TITLE_CAR"),
                                        Orvex::FormatComposite(Localization::Localize("POPUP_TITLE_CAR_DESC"), arguments),
                                        Localization::Localize("OK"), kTitleCarPopup);
    }
    if (GameManager::isGarageMode && garageScrollList != nullptr)
        garageScrollList->SetTitleCar(mSelectCarNo);
}

// The owner's level and name, and the lent car as the selection; the rent car's data panel is
// the rent issue's.
void GarageUIManager::ShowRentCarInfo() {
    GarageWidgets::Show(objRentOwnerInfo, true);
    const std::shared_ptr<brask::protocol::player_clan_rent_car_info> rent =
        garageDataManager != nullptr ? garageDataManager->GetRentCarInfo(mSelectRentUserNo) : nullptr;
    if (rent == nullptr)
        return;
    GarageWidgets::SetLabel(labelRentUserLv, std::to_string(rent->GetPropTable(prop::player_lv)));
    GarageWidgets::SetLabel(labelRentUser, ToUTF8(rent->GetTextTable(prop::nickname)));
    mSelectCarNo = static_cast<int16_t>(rent->GetPropTable(prop::title_car_no));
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
