// Assets/garage/GarageRaceRequests.cpp
// From the start button to the mode's race-start coroutine: the button's guards, the lobby ping
// test, the mode's start operation with its request and answer, and the practice race's local
// start from the saved record of its track.
#include "Assets/garage/GarageUIManager.h"

#include "Assets/data/CrewDataManager.h"
#include "Assets/data/DataManager.h"
#include "Assets/data/PracticeManager.h"
#include "Assets/data/RankData.h"
#include "Assets/data/StageManager.h"
#include "Assets/hub/PartytrackPlugIn.h"
#include "Assets/kit/GameRandom.h"
#include "Assets/kit/ManagedRef.h"
#include "Assets/net/Common/PopupType.h"
#include "Assets/net/Components/NetSender.h"
#include "Assets/net/Logging/Log.h"
#include "Assets/protocol/clan/player_clan_rent_car_info.h"
#include "Assets/protocol/garage/game_car_info.h"
#include "Assets/protocol/garage/game_car_level_stat_info.h"
#include "Assets/protocol/garage/game_car_level_stat_table_info.h"
#include "Assets/protocol/garage/player_car_info.h"
#include "Assets/protocol/league/player_ghost_play_table_info.h"
#include "Assets/protocol/stage/StageRequests.h"
#include "Assets/protocol/stage/game_stage_race_info.h"
#include "Assets/protocol/stage/gc_ls_player_stage_race_start_ans.h"
#include "Assets/protocol/stage/gc_ls_player_stage_race_start_req.h"
#include "Assets/protocol/stage/player_stage_current_table_info.h"
#include "Assets/protocol/vocabulary/prop.h"
#include "Assets/race/control/RaceManager.h"
#include "Assets/startup/EffectName.h"
#include "Assets/startup/GameManager.h"
#include "Assets/startup/RequestErrorHandler.h"
#include "Assets/startup/UISoundEffectPlayer.h"
#include "Assets/ui/Localization.h"
#include "Assets/ui/UIPanel.h"
#include "Runtime/Core/Utilities/ModuleInterfaceRegistry.h"

#include <algorithm>
#include <array>

namespace Game {

using namespace brask::protocol;
using brask::prop;

// Named apart from its neighbours' helpers, which share its unity source.
namespace race_requests {

constexpr int32_t kTutorialFirstStart = 31692;
constexpr int32_t kTutorialThirdStart = 31697;
// The practice race's team skill applies on draws below this, or with the cheer item taken.
constexpr int32_t kTeamSkillDraws = 4;
// Duration and volume by team-skill level 1 to 5.
constexpr std::array<int32_t, 5> kPracticeSkillDur = {5, 6, 7, 8, 9};
constexpr std::array<int32_t, 5> kPracticeSkillVol = {30, 35, 40, 45, 50};

PlayerBalances Balances(const DataStore& data) {
    return {data.playerStar(),      data.playerCoin(),       data.playerGasolineTank(),
            data.playerClanBadge(), data.playerGachaPoint(), data.playerClover()};
}

std::shared_ptr<player_car_info> OwnCar(int16_t carNo) {
    const DataStore* store = DataManager::GetStore();
    const std::shared_ptr<player_car_info>* car = store != nullptr ? store->playerCarDictionary.Find(carNo) : nullptr;
    return car != nullptr ? *car : nullptr;
}

// A callback that reaches the garage only while its component is alive; the answer may come after
// the garage has gone.
template <typename... Arguments>
auto WhileAlive(GarageUIManager* garage, void (GarageUIManager::*handler)(Arguments...)) {
    auto kept = std::make_shared<ManagedRef<GarageUIManager*>>(garage);
    return [kept, handler](Arguments... arguments) {
        GarageUIManager* alive = kept->Get();
        if (alive != nullptr && OrvexEngine::ScriptBehaviour(alive))
            (alive->*handler)(arguments...);
    };
}

// The duration and volume of the practice race's team skill of a level, drawn from 1 to 9.
std::pair<int32_t, int32_t> PracticeTeamSkill(int32_t teamSkillLv, const std::vector<int16_t>& items) {
    const bool cheer = std::find(items.begin(), items.end(), RaceManager::kCheerItem) != items.end();
    if ((RandomRange(1, 10) >= kTeamSkillDraws && !cheer) || teamSkillLv < 1 || teamSkillLv > 5)
        return {0, 0};
    return {kPracticeSkillDur[teamSkillLv - 1], kPracticeSkillVol[teamSkillLv - 1]};
}

// The statistics of the car model at the held car's level; none without either.
GarageUIManager::LevelStat LevelStatsOf(int16_t carNo, const std::shared_ptr<player_car_info>& car) {
    const std::shared_ptr<game_car_info> model = GarageUIManager::garageDataManager != nullptr
                                                     ? GarageUIManager::garageDataManager->GetGameCarInfo(carNo)
                                                     : nullptr;
    GarageUIManager::LevelStat stats;
    if (model != nullptr && car != nullptr && model->GetLevelStatTableInfo() != nullptr)
        model->GetLevelStatTableInfo()->GetLevelStatTable(static_cast<int16_t>(car->GetPropTable(prop::car_lv)), stats);
    return stats;
}

} // namespace race_requests

using namespace race_requests;

void GarageUIManager::RaceStartButtonClicked() {
    const std::shared_ptr<player_car_info> car = mIsRentMode ? nullptr : OwnCar(mSelectCarNo);
    mCurRemainGas = car != nullptr ? car->GetPropTable(prop::car_gasoline) : 0;
    StartRace();
}

void GarageUIManager::StartRace() {
    if (!mIsEnableKey)
        return;
    if (isForceRace) {
        if (popupUIManager != nullptr)
            popupUIManager->OpenSinglePopup(Localization::Localize("ERROR_POPUP_TITLE"),
                                            Localization::Localize("ERROR_SYSTEM_ERROR"), Localization::Localize("OK"),
                                            Common::PopupType::POPUP_FORCE_QUIT);
        return;
    }
    const int32_t step = TutorialStep();
    if (step == 3 || step == 1) {
        if (!mIsTutorialEnableKey)
            return;
        mIsTutorialEnableKey = false;
        if (panelTutorial != nullptr)
            OrvexEngine::ScriptBehaviour(panelTutorial).gameObject().SetActive(false);
        PartytrackPlugIn::SendEvent(static_cast<Activity>(step == 3 ? kTutorialFirstStart : kTutorialThirdStart));
    }
    if (mIsRentMode && mEnableRentCount == 0) {
        if (popupUIManager != nullptr)
            popupUIManager->OpenSinglePopup("", Localization::Localize("POPUP_SELECT_CAR_RENTAL_ERROR"),
                                            Localization::Localize("OK"), Common::PopupType::POPUP_ERROR);
        return;
    }
    mIsEnableKey = false;
    Orvex::GetModuleInterface<RequestErrorHandler>().SetDisableScreen(true);
    if (garageDataManager != nullptr)
        garageDataManager->RequestPingTest(WhileAlive(this, &GarageUIManager::PingTestComplete));
}

// The other modes' starters come with their stage screens; until then their starts send nothing.
void GarageUIManager::PingTestComplete() {
    VuxSoundEffect::UISoundEffectPlayer::PlayClip(VuxSoundEffect::EffectName::RACE_START);
    switch (GameManager::mRaceMode) {
    case GameManager::RACE_MISSION: StartMissionRace(); break;
    case GameManager::RACE_PRACTICE: StartPracticeRace(); break;
    default: break;
    }
}

void GarageUIManager::StartMissionRace() {
    DataStore* store = DataManager::GetStore();
    const StageState* stage = StageManager::GetState();
    const std::shared_ptr<game_stage_race_info>& race = mRaceInfo.Get();
    RaceEntry entry{mSelectCarNo, 0, 0, 0, mRaceItemList.Get()};
    if (mIsRentMode) {
        const std::shared_ptr<player_clan_rent_car_info> rented =
            garageDataManager != nullptr ? garageDataManager->GetRentCarInfo(mSelectRentUserNo) : nullptr;
        entry.carLevel = rented != nullptr ? rented->GetPropTable(prop::car_lv) : 0;
        entry.rentPlayerNo = mSelectRentUserNo;
        GarageDataManager::rentCarLevel = entry.carLevel;
    } else if (const std::shared_ptr<player_car_info> car = OwnCar(mSelectCarNo)) {
        entry.carLevel = car->GetPropTable(prop::car_lv);
        entry.carGasoline = car->GetPropTable(prop::car_gasoline);
    }
    if (store == nullptr || stage == nullptr || race == nullptr || stage->m_player_stage_current_table == nullptr) {
        // Nothing to start from: the garage takes input again rather than wait for an answer.
        Tovrel::Logging::Log::Error("GarageUIManager: a mission start without its stage or race");
        mIsEnableKey = true;
        Orvex::GetModuleInterface<RequestErrorHandler>().SetDisableScreen(false);
        return;
    }
    NetSender<gc_ls_player_stage_race_start_req, gc_ls_player_stage_race_start_ans> sender;
    sender.GetReq()->CopyFrom(*StageRequests::StageRaceStart(
        stage->m_player_stage_current_table->GetPropTable(prop::current_stage), stage->m_raceNo,
        race->GetPropTable(prop::mode_no), GameManager::isAutoDrive, entry, Balances(*store)));
    auto handler = WhileAlive(this, &GarageUIManager::MissionRaceStartResult);
    sender.Send([handler](const std::shared_ptr<gc_ls_player_stage_race_start_ans>& ans) { handler(*ans); });
}

void GarageUIManager::StartPracticeRace() {
    const std::shared_ptr<player_car_info> car = OwnCar(mSelectCarNo);
    const CrewDataManager* crew = CrewDataManager::get_instance();
    const int32_t teamSkillLv = crew != nullptr ? crew->GetCurrentTeamSkillLv() : 0;
    const Items& items = mRaceItemList.Get();
    const auto [teamSkillDur, teamSkillVol] = PracticeTeamSkill(teamSkillLv, items);
    const PracticeManager* practice = PracticeManager::get_instance();
    const RankData* records = RankData::get_instance();
    const std::string key = practice != nullptr ? practice->GetTrackKeyString() : std::string();
    int32_t raceTime = 0, carNo = 0, carLv = 0, driverNo = 0;
    std::vector<uint8_t> ghost;
    if (records != nullptr) {
        records->LoadRaceData(key, raceTime, carNo, carLv, driverNo);
        ghost = records->LoadGhostData(key);
    }
    auto ghostPlayTable = std::make_shared<player_ghost_play_table_info>();
    ghostPlayTable->SetPropTable(prop::race_position, 1);
    ghostPlayTable->SetPropTable(prop::car_no, carNo);
    ghostPlayTable->SetPropTable(prop::car_lv, carLv);
    ghostPlayTable->SetPropTable(prop::driver_no, driverNo);
    if (!ghost.empty()) {
        const std::shared_ptr<std::vector<uint8_t>> samples = Decompress(ghost);
        ghost = samples != nullptr ? std::move(*samples) : std::vector<uint8_t>();
    }
    ghostPlayTable->SetGhostInfo(std::move(ghost));
    Script().StartCoroutine(InitPracticeRace(std::move(ghostPlayTable), teamSkillLv, teamSkillDur, teamSkillVol, items,
                                             LevelStatsOf(mSelectCarNo, car))
                                .ToManagedObject());
}

void GarageUIManager::StartClanMissionRace() {}

void GarageUIManager::StartSpecialMissionRace() {}

void GarageUIManager::StartCupRace() {}

void GarageUIManager::StartExpertCupRace() {}

void GarageUIManager::StartLeagueRace() {}

void GarageUIManager::StartClanMatchRace() {}

void GarageUIManager::StartClanMatchAttack() {}

void GarageUIManager::StartClanMatchDefence() {}

void GarageUIManager::OnReloadLeagueData(int32_t) {}

void GarageUIManager::OnReloadCupDataForRemainChance(int32_t) {}

} // namespace Game
