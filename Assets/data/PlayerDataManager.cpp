// Assets/data/PlayerDataManager.cpp
#include "Assets/data/PlayerDataManager.h"

#include "Assets/data/DataDoors.h"
#include "Assets/data/DataManager.h"
#include "Assets/data/DataStore.h"
#include "Assets/net/Logging/Log.h"
#include "Assets/protocol/account/PlayerLevelBar.h"
#include "Assets/protocol/account/game_player_level_table_info.h"
#include "Assets/protocol/account/player_money_info.h"
#include "Runtime/Core/Utilities/ModuleInterfaceRegistry.h"

namespace Game {

std::shared_ptr<brask::protocol::player_money_info> PlayerDataManager::MoneySnapshot() {
    if (PlayerDataManager* manager = GetInstance())
        return manager->Get_player_money_info();
    return brask::protocol::player_money_info::New();
}

void PlayerDataManager::Construct() {
    playerClanValue = -1;
    maxClanMissionNo = -1;
    store = DataManager::get_instance();
}

void PlayerDataManager::TakeGameProgress(int32_t league, int32_t cup, int32_t clan) {
    old_gameLeagueProgress = game_league_progress;
    old_gameCupProgress = game_cup_progress;
    old_gameClanProgress = game_clan_progress;
    game_league_progress = league;
    game_cup_progress = cup;
    game_clan_progress = clan;
}

DataStore* PlayerDataManager::Data() {
    if (store == nullptr) {
        Tovrel::Logging::Log::Error("PlayerDataManager: made before the data store woke; it holds no store");
        return nullptr;
    }
    return &store->Store();
}

int32_t PlayerDataManager::GetPlayerLevel() { return Data() != nullptr ? Data()->playerLv() : 0; }
int32_t PlayerDataManager::GetPlayerExp() { return Data() != nullptr ? Data()->playerExp() : 0; }
int32_t PlayerDataManager::GetPlayerGasolineTank() { return Data() != nullptr ? Data()->playerGasolineTank() : 0; }
int32_t PlayerDataManager::GetPlayerStar() { return Data() != nullptr ? Data()->playerStar() : 0; }
int32_t PlayerDataManager::GetPlayerCoin() { return Data() != nullptr ? Data()->playerCoin() : 0; }
int32_t PlayerDataManager::GetPlayerGachaPoint() { return Data() != nullptr ? Data()->playerGachaPoint() : 0; }
int32_t PlayerDataManager::GetPlayerEvolve() { return Data() != nullptr ? Data()->playerEvolve() : 0; }
int32_t PlayerDataManager::GetPlayerClover() { return Data() != nullptr ? Data()->playerClover() : 0; }
int32_t PlayerDataManager::GetPlayerItemCount(int16_t key) { return Data() != nullptr ? Data()->Money(key) : 0; }

void PlayerDataManager::AddPlayerStar(int32_t n) {
    if (DataStore* data = Data())
        data->playerStar(static_cast<int32_t>(static_cast<uint32_t>(n) + static_cast<uint32_t>(data->playerStar())));
}

void PlayerDataManager::AddPlayerCoin(int32_t n) {
    if (DataStore* data = Data())
        data->playerCoin(static_cast<int32_t>(static_cast<uint32_t>(n) + static_cast<uint32_t>(data->playerCoin())));
}

float PlayerDataManager::GetPlayerExpSlider() {
    DataStore* data = Data();
    if (data == nullptr || data->gamePlayerLevelInfo == nullptr)
        return 0.0f;
    return brask::protocol::PlayerLevelBar(*data->gamePlayerLevelInfo, data->playerLv(), data->playerExp());
}

int32_t PlayerDataManager::GetPlayerCouponCount() {
    DataStore* data = Data();
    if (data == nullptr)
        return 0;
    for (const auto& [kind, count] : data->gachaTicketInfoDic) {
        if (count > 0)
            return count;
    }
    return 0;
}

std::shared_ptr<brask::protocol::player_money_info> PlayerDataManager::Get_player_money_info() {
    auto money = brask::protocol::player_money_info::New();
    if (DataStore* data = Data()) {
        money->SetPropTable(314, data->playerStar());
        money->SetPropTable(315, data->playerCoin());
        money->SetPropTable(725, data->playerGasolineTank());
        money->SetPropTable(321, data->playerClanBadge());
        money->SetPropTable(320, data->playerGachaPoint());
        money->SetPropTable(730, data->playerClover());
    }
    return money;
}

void GoogleAchieveManager::SendAchievement(int32_t achieveNo) {
    Orvex::GetModuleInterface<IAchieveDataManager>().SendAchievement(achieveNo);
}

} // namespace Game
