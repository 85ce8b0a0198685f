// Assets/data/DataStore.h
#pragma once
// The client data store's state: the player's values, cars, cards and crew, the game tables out of
// the constant table and their cache file, and the requests and loaders of the store's own area.
// The DataManager component holds it; every screen reaches it through DataManager::get_instance().
#include "Assets/data/RequestClosure.h"
#include "Assets/net/Wave/InsertionOrderedMap.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <vector>

namespace brask::protocol {
class game_card_info;
class game_card_table_info;
class game_car_common_info;
class game_car_gasoline_table_info;
class game_car_level_table_info;
class game_car_table_info;
class game_config_info;
class game_crew_level_table_info;
class game_crew_table_info;
class game_gacha_info;
class game_mission_info;
class game_mission_race_info;
class game_player_level_table_info;
class game_race_position_table_info;
class game_scout_table_info;
class game_track_pool_table_info;
class game_track_table_info;
class gc_ls_game_const_table_ans;
class player_car_info;
class player_card_info;
class player_crew_set_info;
class player_crew_table_info;
} // namespace brask::protocol

namespace Game {

class IAchieveDataManager;

template <typename K, typename V>
using OrderedMap = Tovrel::Wave::InsertionOrderedMap<K, V>;
using ValueMap = OrderedMap<int16_t, int32_t>;
using GachaTable = OrderedMap<int16_t, std::shared_ptr<brask::protocol::game_gacha_info>>;

class DataStore {
public:
    static constexpr const char* constFileName = "GameConstFile.bin";
    static constexpr const char* kConstTableVersionPref = "game_const_table_ver";
    static constexpr int16_t kConstTableVersion = 801;
    static constexpr int16_t kConstTableChecksum = 802;

    // Set at start-up to the persistent data path and "/".
    inline static std::string constFileDirectory;

    DataStore();
    ~DataStore();

    // Player values. A key the server never sent reads 0, logged once per key.
    int32_t playerLv() const { return Value(levelInfoDic, 313); }
    void playerLv(int32_t value) { levelInfoDic.Set(313, value); }
    int32_t playerExp() const { return Value(levelInfoDic, 312); }
    void playerExp(int32_t value) { levelInfoDic.Set(312, value); }
    int32_t playerGasolineTank() const { return Money(725); }
    void playerGasolineTank(int32_t value) { moneyInfoDic.Set(725, value); }
    int32_t playerStar() const { return Money(314); }
    void playerStar(int32_t value) { moneyInfoDic.Set(314, value); }
    int32_t playerCoin() const { return Money(315); }
    void playerCoin(int32_t value) { moneyInfoDic.Set(315, value); }
    int32_t playerClanBadge() const { return Money(321); }
    void playerClanBadge(int32_t value) { moneyInfoDic.Set(321, value); }
    int32_t playerGachaPoint() const { return Money(320); }
    void playerGachaPoint(int32_t value) { moneyInfoDic.Set(320, value); }
    // The same entry as the gacha points.
    int32_t playerCoupon() const { return Money(320); }
    void playerCoupon(int32_t value) { moneyInfoDic.Set(320, value); }
    int32_t playerClover() const { return Money(730); }
    void playerClover(int32_t value) { moneyInfoDic.Set(730, value); }
    int32_t playerEvolve() const { return Money(22611); }
    void playerEvolve(int32_t value) { moneyInfoDic.Set(22611, value); }
    int32_t playerBusterTarvik() const { return Money(22613); }
    int32_t playerBusterPipkar() const { return Money(22612); }
    int32_t playerBusterUnique() const { return Money(22614); }
    int32_t playerBusterSpecial() const { return Money(22615); }
    int32_t playerBattery() const { return Money(626); }
    void playerBattery(int32_t value) { moneyInfoDic.Set(626, value); }
    int32_t playerBatteryTime() const { return Money(627); }
    void playerBatteryTime(int32_t value) { moneyInfoDic.Set(627, value); }
    int32_t playerBuddy() const { return 0; }
    // The money map's entry of any key, read as the values above.
    int32_t Money(int16_t key) const { return Value(moneyInfoDic, key); }

    // Configuration values: 0 for an absent key or before the configuration arrived.
    int32_t Config(int16_t key) const;
    int32_t slotCost() const { return Config(24105); }
    int32_t clanMaxPlayerCount() const { return Config(22801); }
    int32_t costClanBadge() const { return Config(369); }
    int32_t clanMakeCostcoin() const { return Config(22800); }
    int32_t clanMissionBonusTime() const { return Config(20022); }
    int32_t gachaContinueBonus() const { return Config(20016); }
    int32_t changeNicknameCost() const { return Config(22400); }

    // Upserts: each entry of the argument, in its order, removed and added again; money key 622 is
    // the server's now, which sets the time gap.
    void UpdatePlayerMoneyInfo(const ValueMap& values);
    void UpdatePlayerLevelInfo(const ValueMap& values);
    void UpdatePlayerCarInfoDic(const OrderedMap<int16_t, std::shared_ptr<brask::protocol::player_car_info>>& cars);
    void UpdatePlayerCardInfoDic(const OrderedMap<int16_t, std::shared_ptr<brask::protocol::player_card_info>>& cards);
    void ChangePlayerCrewTable(const brask::protocol::player_crew_table_info& table);
    // Replaces the crew set and reloads the crew manager's four slots from it.
    void ChangePlayerCrewSetInfo(const brask::protocol::player_crew_set_info& set);
    // Each entry in the table's order: a held crew member of the same job and index and no higher
    // grade is replaced (and becomes removedCrewNo and removedCrewInfo), then the entry is set.
    void UpdatePlayerCrewTable(const brask::protocol::player_crew_table_info& table);
    // The four slots, driver to manager, as the crew set; fewer than four raise an index error
    // before anything is sent.
    void RequestPlayerCrewSetClientToServer(std::span<const int32_t> slots, ResultCallback callback);

    // Requests of the store's area.
    void RequestGameConfigData(ResultCallback callback);
    // Calls back 1 before it returns, sending nothing, while the cache file is valid.
    void RequestGameConstData(ResultCallback callback);
    void RequestTrackPoolData(ResultCallback callback);
    // The gacha table is always fetched; the store keeps the answer's own records.
    void RequestGachaTableData(ResultCallback callback);
    void RequestTutorialSkip(ResultCallback callback);
    // Loaders out of the constant table; each calls back before it returns.
    void RequestGamePlayerLevelData(ResultCallback callback);
    void RequestCardTableData(ResultCallback callback);
    void RequestCarTableData(ResultCallback callback);
    void RequestCarLevelTableData(ResultCallback callback);
    void RequestTrackTableData(ResultCallback callback);
    void RequestGameCrewLevelTable(ResultCallback callback);
    void RequestGameCrewTable(ResultCallback callback);
    void RequestGameScoutTableInfo(ResultCallback callback);
    void RequestGasolineTableData(ResultCallback callback);
    void RequestGameMissionData(ResultCallback callback) { callback(1); }
    // Delivers nothing and reports 0, which the mission refresh relies on.
    void RequestMissionTableData(ResultCallback callback) { callback(0); }

    // The cache file: read into a temporary, adopted only when whole and its sum matches 802;
    // true when adopted and 801 matches the version preference.
    bool VerifyGameConstData();
    // The signed byte sum of the whole file; nullopt when it cannot be read whole.
    static std::optional<int32_t> get_checksum(const std::string& path);
    static int32_t ByteSum(std::span<const uint8_t> bytes);
    // The cache file's bytes: the answer as it came off the wire.
    static std::string EncodeConstTable(const brask::protocol::gc_ls_game_const_table_ans& ans);
    // The cache file when no table is held, adopted only when whole and its sum matches.
    bool LoadLocalConstTable();
    void SetStageRaceTrackTable();
    void ReStoreMissionIsNewTrackTable();
    void InitMakeCarTable();
    // The gacha manager's new list, in its order, in place of the table held.
    void UpdateGachaList(const GachaTable& list);
    std::string ConstFilePath() const { return constFileDirectory + constFileName; }

    // The fields, in their declaration order.
    OrderedMap<int16_t, std::vector<int16_t>> stageRaceTrackTable;
    IAchieveDataManager* achieveManager = nullptr;
    std::shared_ptr<brask::protocol::player_crew_table_info> playerCrewTableInfo;
    std::shared_ptr<brask::protocol::player_crew_set_info> playerCrewSetInfo;
    std::shared_ptr<brask::protocol::player_crew_table_info> removedCrewInfo;
    int32_t removedCrewNo = 0;
    std::shared_ptr<brask::protocol::game_crew_table_info> gameCrewInfo;
    std::shared_ptr<brask::protocol::game_crew_level_table_info> gameCrewLevelInfo;
    std::vector<int32_t> gameCrewOpenLvTable;
    std::shared_ptr<brask::protocol::game_scout_table_info> gameScoutTableInfo;
    std::shared_ptr<brask::protocol::game_config_info> gameConfigInfo;
    std::shared_ptr<brask::protocol::game_track_table_info> trackTableDic;
    std::shared_ptr<brask::protocol::game_car_gasoline_table_info> gasolineTableInfo;
    std::shared_ptr<brask::protocol::game_player_level_table_info> gamePlayerLevelInfo;
    ValueMap levelInfoDic;
    ValueMap moneyInfoDic;
    ValueMap gachaTicketInfoDic;
    std::shared_ptr<brask::protocol::game_card_table_info> gameCardDictionary;
    OrderedMap<int16_t, std::shared_ptr<brask::protocol::player_car_info>> playerCarDictionary;
    OrderedMap<int16_t, std::shared_ptr<brask::protocol::player_card_info>> playerCardDictionary;
    GachaTable gachaTableDictionary;
    std::shared_ptr<brask::protocol::game_car_table_info> carTableDic;
    std::shared_ptr<brask::protocol::game_car_common_info> carCommonInfo;
    std::shared_ptr<brask::protocol::game_car_level_table_info> carLevelTableDic;
    OrderedMap<int16_t, std::vector<int32_t>> buildableCarDictionary;
    std::vector<int16_t> allCarList;
    int32_t titleCarNo = 0;
    int32_t tutorial = 0;
    int32_t tutorialEx = 0;
    int32_t tutorialGacha = 0;
    std::string playerNickName;
    std::shared_ptr<brask::protocol::gc_ls_game_const_table_ans> gameConstTable;
    std::shared_ptr<brask::protocol::game_track_pool_table_info> trackPoolTable;
    // The current mission: no loader of the store fills these (the mission loaders deliver nothing).
    std::shared_ptr<brask::protocol::game_mission_info> missionInfo;
    OrderedMap<int16_t, std::shared_ptr<brask::protocol::game_race_position_table_info>> missionPositionInfoDic;
    OrderedMap<int16_t, std::shared_ptr<brask::protocol::game_mission_race_info>> missionRaceInfoDic;

private:
    int32_t Value(const ValueMap& map, int16_t key) const;
    // The file's table when it reads whole; null otherwise.
    std::shared_ptr<brask::protocol::gc_ls_game_const_table_ans> ReadConstFile(std::optional<int32_t>* sum) const;
    void OnConstTable(const std::shared_ptr<brask::protocol::gc_ls_game_const_table_ans>& ans);

    mutable std::set<int16_t> m_ReportedMissing;
};

} // namespace Game
