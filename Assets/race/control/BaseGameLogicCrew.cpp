// Assets/race/control/BaseGameLogicCrew.cpp
// The race controller's crew bonus panel before the countdown: the player's car values beside the
// crew driver's and mechanic's bonuses, slid in and kept up until 4.5 s have passed or the player
// skips it.
#include "Assets/race/control/BaseGameLogic.h"

#include "Assets/data/CrewDataManager.h"
#include "Assets/data/DataManager.h"
#include "Assets/data/RaceData.h"
#include "Assets/garage_data/GarageDataManager.h"
#include "Assets/kit/Waits.h"
#include "Assets/protocol/garage/game_car_common_info.h"
#include "Assets/protocol/garage/game_car_info.h"
#include "Assets/protocol/garage/game_car_level_stat_info.h"
#include "Assets/protocol/garage/game_car_level_stat_table_info.h"
#include "Assets/protocol/garage/game_crew_info.h"
#include "Assets/protocol/garage/game_crew_level_stat_info.h"
#include "Assets/protocol/garage/game_crew_level_stat_table_info.h"
#include "Assets/protocol/garage/game_crew_table_info.h"
#include "Assets/protocol/garage/player_crew_info.h"
#include "Assets/protocol/garage/player_crew_set_info.h"
#include "Assets/protocol/garage/player_crew_table_info.h"
#include "Assets/protocol/vocabulary/prop.h"
#include "Assets/race/control/CrewBonusText.h"
#include "Assets/race/control/HudWidgets.h"
#include "Assets/race_ui/hud/CrewPortrait.h"
#include "Assets/startup/GameSettings.h"
#include "Assets/ui/Localization.h"
#include "Assets/ui/TweenPosition.h"
#include "Assets/ui/UISprite.h"
#include "Assets/ui/UITexture.h"
#include "OrvexEngine/Api/Debug.h"
#include "OrvexEngine/Api/Time.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"

#include <string>

namespace Game {
namespace {

using brask::prop;
using namespace brask::protocol;

constexpr float kCrewBonusSeconds = 4.5f;
constexpr float kCrewBonusPoll = 0.1f;
constexpr float kSlideInSeconds = 0.5f;

// A crew member's statistics at the level the player holds it at; null, logged, when the game's
// crew table or its level table lacks it.
std::shared_ptr<game_crew_level_stat_info> CrewStats(const CrewDataManager& crew, int32_t crewNo, int16_t level) {
    std::shared_ptr<game_crew_info> info;
    std::shared_ptr<game_crew_level_stat_info> stats;
    const std::shared_ptr<game_crew_table_info> table = crew.gameCrewInfo();
    if (table != nullptr && table->GetCrewTable(static_cast<int16_t>(crewNo), info) && info != nullptr &&
        info->GetLevelStatTableInfo() != nullptr && info->GetLevelStatTableInfo()->GetLevelStatTable(level, stats) &&
        stats != nullptr)
        return stats;
    const std::string fault = "The crew bonus skips crew member " + std::to_string(crewNo) + " at level " +
                              std::to_string(level) + ": the game's crew tables lack it";
    OrvexEngine::Debug::LogWarning(Orvex::ManagedStringFromUTF8(fault.c_str()));
    return nullptr;
}

// Level and name of a crew block.
void ShowMember(const OrvexEngine::Transform& panel, const std::string& block, int32_t crewNo, int16_t level) {
    SetLabelAt(panel, block + "/Label_lv", std::to_string(level));
    SetLabelAt(panel, block + "/Name", Localization::Localize("CREW_NAME_" + std::to_string(crewNo)));
}

// Grade sprite and frame of a crew block, after its portrait.
void ShowGrade(const OrvexEngine::Transform& panel, const std::string& block, int32_t crewNo) {
    if (UISprite* grade = WidgetAt<UISprite>(panel, block + "/Texture/Grade"))
        grade->spriteName = Orvex::ManagedStringFromUTF8(CrewGradeSprite(crewNo).c_str());
    SetCrewFrameColor(WidgetAt<UITexture>(panel, block + "/Texture/Texture_frame"), CrewGrade(crewNo));
}

} // namespace

Orvex::ManagedCoroutine BaseGameLogic::LoadCrew() {
    const OrvexEngine::ScriptBehaviour self(this);
    CrewDataManager* crew = CrewDataManager::GetInstance();
    DataManager* data = DataManager::get_instance();
    GarageDataManager* garage = GarageDataManager::GetInstance();
    bool showCrewBonus = false;
    if (crew == nullptr || data == nullptr || garage == nullptr)
        co_return;

    // The car's own values: without its row, level table or level, nothing is shown.
    const RaceData& race = Race();
    const std::shared_ptr<game_car_info> carInfo = garage->GetGameCarInfo(static_cast<int16_t>(race.carNo));
    std::shared_ptr<game_car_level_stat_info> orgInfo;
    if (carInfo == nullptr || carInfo->GetLevelStatTableInfo() == nullptr ||
        !carInfo->GetLevelStatTableInfo()->GetLevelStatTable(static_cast<int16_t>(race.carLv), orgInfo) ||
        orgInfo == nullptr)
        co_return;

    trCrewBonus = uiIngameGO ? uiIngameGO.transform().Find("Camera/Anchor/PanelCrewBonus") : OrvexEngine::Transform();
    if (!trCrewBonus)
        co_return;
    const std::shared_ptr<player_crew_set_info> crewSet = crew->playerCrewSetInfo();
    const std::shared_ptr<player_crew_table_info> playerCrew = crew->playerCrewInfo();
    std::shared_ptr<player_crew_info> member;

    const int32_t driverNo = crewSet != nullptr ? crewSet->GetPropTable(prop::driver_no) : 0;
    if (playerCrew != nullptr && playerCrew->GetCrewTable(static_cast<int16_t>(driverNo), member) && member != nullptr) {
        showCrewBonus = true;
        const auto driverLv = static_cast<int16_t>(member->GetPropTable(prop::crew_lv));
        if (const std::shared_ptr<game_crew_level_stat_info> stats = CrewStats(*crew, driverNo, driverLv)) {
            const GameSettings* settings = GameSettings::GetInstance();
            SetLabelAt(trCrewBonus, "Driver/Speed/Value",
                     DriverSpeedLine(orgInfo->GetPropTable(prop::speed3), stats->GetPropTable(prop::speed3),
                                     settings != nullptr && settings->MPH));
            const int16_t accels[] = {prop::accel1, prop::accel2, prop::accel3};
            for (int32_t accel = 0; accel < 3; ++accel)
                SetLabelAt(trCrewBonus, "Driver/Accel" + std::to_string(accel + 1) + "/Value",
                         DriverAccelLine(orgInfo->GetPropTable(accels[accel]), stats->GetPropTable(accels[accel])));
            ShowMember(trCrewBonus, "Driver", driverNo, driverLv);
            if (Orvex::ManagedObject* loading =
                    WaitForCoroutine(self, LoadCrewPortrait(self, WidgetAt<UITexture>(trCrewBonus, "Driver/Texture"), driverNo)))
                co_yield loading;
            ShowGrade(trCrewBonus, "Driver", driverNo);
        }
    }

    const int32_t mechanicNo = crewSet != nullptr ? crewSet->GetPropTable(prop::mechanic_no) : 0;
    member = nullptr;
    if (playerCrew != nullptr && playerCrew->GetCrewTable(static_cast<int16_t>(mechanicNo), member) && member != nullptr) {
        showCrewBonus = true;
        const auto mechanicLv = static_cast<int16_t>(member->GetPropTable(prop::crew_lv));
        if (const std::shared_ptr<game_crew_level_stat_info> stats = CrewStats(*crew, mechanicNo, mechanicLv)) {
            const std::shared_ptr<game_car_common_info> common = data->Store().carCommonInfo;
            SetLabelAt(trCrewBonus, "Mechanic/NitroVol/Value",
                     MechanicLine(MechanicValue::NitroVol, orgInfo->GetPropTable(prop::nitro), stats->GetPropTable(prop::nitro)));
            SetLabelAt(trCrewBonus, "Mechanic/NitroPower/Value",
                     MechanicLine(MechanicValue::NitroPower, carInfo->GetPropTable(prop::nitro_pow),
                                  stats->GetPropTable(prop::nitro_pow)));
            SetLabelAt(trCrewBonus, "Mechanic/NitroCharge/Value",
                     MechanicLine(MechanicValue::NitroCharge, carInfo->GetPropTable(prop::nitro_charge),
                                  stats->GetPropTable(prop::nitro_charge)));
            SetLabelAt(trCrewBonus, "Mechanic/NitroSpeed/Value",
                     MechanicLine(MechanicValue::NitroSpeed, common != nullptr ? common->GetPropTable(prop::nitro_speed) : 0,
                                  stats->GetPropTable(prop::nitro_speed)));
            ShowMember(trCrewBonus, "Mechanic", mechanicNo, mechanicLv);
            if (Orvex::ManagedObject* loading = WaitForCoroutine(
                    self, LoadCrewPortrait(self, WidgetAt<UITexture>(trCrewBonus, "Mechanic/Texture"), mechanicNo)))
                co_yield loading;
            ShowGrade(trCrewBonus, "Mechanic", mechanicNo);
            SetActiveAt(trCrewBonus, "Mechanic", true);
            SetActiveAt(trCrewBonus, "NoMechanic", false);
        }
    }

    if (!showCrewBonus) {
        trCrewBonus.gameObject().SetActive(false);
        co_return;
    }
    if (TweenPosition* tween = trCrewBonus.gameObject().GetComponent<TweenPosition>()) {
        EventDelegate::Add(tween->onFinished, self, "CrewBonusFinish");
        tween->duration = kSlideInSeconds;
        OrvexEngine::ScriptBehaviour(tween).enabled(true);
        tween->PlayForward();
    }
    PlaySound("CREW_STAT");
    co_yield WaitForCoroutine(self, WaitCrewBonusShow());
}

Orvex::ManagedCoroutine BaseGameLogic::WaitCrewBonusShow() {
    const float startTime = OrvexEngine::Time::time();
    for (;;) {
        if (OrvexEngine::Time::time() - startTime > kCrewBonusSeconds || crewSkip) {
            trCrewBonus.gameObject().SetActive(false);
            co_return;
        }
        co_yield WaitForSeconds(kCrewBonusPoll);
    }
}

void BaseGameLogic::OnCrewSkip() {
    crewSkip = true;
}

void BaseGameLogic::CrewBonusFinish() {
    SetActiveAt(trCrewBonus, "SkipBG", true);
}

} // namespace Game
