// Assets/data/PlayerDataManager.h
#pragma once
// The screens' view of the player's own values, read from and written to the store, and the money
// snapshot every player request carries. A plain manager, made on first access.
#include "Assets/kit/PersistentSingleton.h"

#include <cstdint>
#include <memory>

namespace brask::protocol {
class player_money_info;
}

namespace Game {

class DataStore;
struct DataManager;

struct PlayerDataManager : Singleton<PlayerDataManager> {
    DataManager* store;
    int32_t playerClanValue;
    int32_t lastRaceResultValue;
    int32_t game_league_progress;
    int32_t game_cup_progress;
    int32_t game_clan_progress;
    // The three as they stood before the last race's answer took its own, so that the level-up
    // pop-up can name the mode the race opened.
    int32_t old_gameLeagueProgress;
    int32_t old_gameCupProgress;
    int32_t old_gameClanProgress;
    // The coin bonus in tenths of a percent, as the last race-finish answer gave it.
    int32_t bonusCoinPercentage;
    // The clan's last mission as the main event polling reports it; negative without a clan.
    int32_t maxClanMissionNo;

    static PlayerDataManager* get_instance() { return GetInstance(); }
    // The snapshot of the live manager; an empty record when none can be made.
    static std::shared_ptr<brask::protocol::player_money_info> MoneySnapshot();

    void Construct();
    // A race's answer's progress values; the ones they replace become the old ones.
    void TakeGameProgress(int32_t league, int32_t cup, int32_t clan);

    int32_t GetPlayerLevel();
    int32_t GetPlayerExp();
    int32_t GetPlayerGasolineTank();
    int32_t GetPlayerStar();
    int32_t GetPlayerCoin();
    int32_t GetPlayerGachaPoint();
    int32_t GetPlayerEvolve();
    int32_t GetPlayerClover();
    int32_t GetPlayerBuddyPoint() { return 0; }
    int32_t GetPlayerItemCount(int16_t key);
    void AddPlayerStar(int32_t n);
    void AddPlayerCoin(int32_t n);
    // The experience bar's fill, 0 to 1, through the level table's own reading.
    float GetPlayerExpSlider();
    // The first positive ticket count in the map's order, 0 when none is.
    int32_t GetPlayerCouponCount();
    // 314 stars, 315 coins, 725 gasoline tank, 321 clan badges, 320 gacha points, 730 clovers.
    std::shared_ptr<brask::protocol::player_money_info> Get_player_money_info();

private:
    // The store this manager took at construction, or null (logged).
    DataStore* Data();
};

// The achievement hook answers call, reported through the achievement manager's door.
struct GoogleAchieveManager {
    static void SendAchievement(int32_t achieveNo);
};

} // namespace Game
