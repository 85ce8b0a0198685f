// Assets/garage/GarageRaceStart.cpp
// Race start of every mode.
#include "Assets/garage/GarageUIManager.h"

namespace Game {

void GarageUIManager::InitRaceData() {}

std::shared_ptr<std::vector<uint8_t>> GarageUIManager::Decompress(const std::vector<uint8_t>&) {
    return nullptr;
}

void GarageUIManager::ReadyToRace() {}

void GarageUIManager::StartRace() {}

void GarageUIManager::PingTestComplete() {}

void GarageUIManager::StartMissionRace() {}

void GarageUIManager::StartClanMissionRace() {}

void GarageUIManager::StartSpecialMissionRace() {}

void GarageUIManager::StartCupRace() {}

void GarageUIManager::StartExpertCupRace() {}

void GarageUIManager::StartLeagueRace() {}

void GarageUIManager::StartClanMatchRace() {}

void GarageUIManager::StartClanMatchAttack() {}

void GarageUIManager::StartClanMatchDefence() {}

void GarageUIManager::StartPracticeRace() {}

void GarageUIManager::MissionRaceStartResult(const brask::protocol::gc_ls_player_stage_race_start_ans&) {}

void GarageUIManager::SpecialMissionRaceStartResult(const brask::protocol::gc_ls_player_mission_race_start_ans&) {}

void GarageUIManager::CupRaceStartResult(const brask::protocol::gc_ls_player_cup_race_start_ans&) {}

void GarageUIManager::ExpertCupRaceStartResult(const brask::protocol::gc_ls_player_expert_cup_race_start_ans&) {}

Orvex::ManagedCoroutine GarageUIManager::InitMissionRace(int32_t, int32_t, int32_t, Items, LevelStat) {
    co_return;
}

Orvex::ManagedCoroutine GarageUIManager::InitSpecialMissionRace(int32_t, int32_t, int32_t, Items, LevelStat) {
    co_return;
}

Orvex::ManagedCoroutine GarageUIManager::InitClanMissionRace(int32_t, int32_t, int32_t, Items, LevelStat) {
    co_return;
}

Orvex::ManagedCoroutine GarageUIManager::InitBlueToothRace(int32_t, int32_t, int32_t, Items, LevelStat) {
    co_return;
}

Orvex::ManagedCoroutine GarageUIManager::InitLeagueRace(PositionTable<brask::protocol::player_league_position_car_info>, std::shared_ptr<brask::protocol::player_league_race_rank_table_info>, GhostTable, int32_t, int32_t, int32_t, Items, LevelStat) {
    co_return;
}

Orvex::ManagedCoroutine GarageUIManager::InitCupRace(PositionTable<brask::protocol::player_cup_position_car_info>, std::shared_ptr<brask::protocol::player_cup_class_rank_table_info>, GhostTable, int32_t, int32_t, int32_t, Items, LevelStat) {
    co_return;
}

Orvex::ManagedCoroutine GarageUIManager::InitExpertCupRace(PositionTable<brask::protocol::player_expert_cup_position_car_info>, std::shared_ptr<brask::protocol::player_expert_cup_class_rank_table_info>, GhostTable, int32_t, int32_t, int32_t, Items, LevelStat) {
    co_return;
}

Orvex::ManagedCoroutine GarageUIManager::InitClanMatchRecordRace(GhostTable, int32_t, int32_t, int32_t, Items, LevelStat) {
    co_return;
}

Orvex::ManagedCoroutine GarageUIManager::InitClanMatchAttackRace(GhostTable, int32_t, int32_t, int32_t, Items, LevelStat) {
    co_return;
}

Orvex::ManagedCoroutine GarageUIManager::InitClanMatchDefenceRace(GhostTable, int32_t, int32_t, int32_t, Items, LevelStat) {
    co_return;
}

Orvex::ManagedCoroutine GarageUIManager::InitPracticeRace(GhostTable, int32_t, int32_t, int32_t, Items, LevelStat) {
    co_return;
}

void GarageUIManager::ClearAssetList() {}

void GarageUIManager::OnReloadLeagueData(int32_t) {}

void GarageUIManager::OnReloadCupDataForRemainChance(int32_t) {}

} // namespace Game
