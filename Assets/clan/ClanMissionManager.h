// Assets/clan/ClanMissionManager.h
#pragma once
// The clan missions' requests and what their answers leave behind: the clan's mission table, the
// mission last shown with its attempts, and the one clan-mission race that the mission screen
// starts, the garage sends, the race sets up and the finish reports. A plain object made on first
// use that lives until the process ends; the race and the garage reach it only through the race's
// door, which the clan area fills at start-up.
#include <cstdint>
#include <functional>
#include <memory>

namespace brask::protocol {
class game_clan_mission_info;
class game_clan_mission_race_info;
class game_clan_mission_summary_list_info;
class game_race_position_table_info;
class player_clan_mission_history_list_info;
} // namespace brask::protocol

namespace Game {

class ClanMissionManager {
public:
    using OnTable = std::function<void(int32_t result, int32_t pushEnabled)>;
    using OnResult = std::function<void(int32_t result)>;
    using OnReward = std::function<void(int32_t result, int32_t rewardBadge, int32_t rewardTarget)>;

    static ClanMissionManager* get_instance();
    // The race's door to this manager, installed once; the manager itself is made when first asked.
    static void InstallDoor();

    // Each request returns at once; its callback runs on the main thread with the answer's result,
    // 1 for success, and the manager's fields already updated from a successful answer.
    void RequestClanMissionTable(OnTable onComplete);
    // mSelectMissionNo takes the mission before anything is sent.
    void RequestClanMissionDetail(int32_t missionNo, OnResult onComplete);
    // The player's money is updated before the callback runs.
    void RequestClanMissionObtainReward(OnReward onComplete, int32_t missionNo);
    // The callback gets the answer's result: a refused setting is not in force.
    void RequestClanMissionPush(OnResult onComplete, int32_t pushEnabled);

    std::shared_ptr<brask::protocol::game_clan_mission_summary_list_info> mClanMissionAvailableList;
    std::shared_ptr<brask::protocol::game_clan_mission_summary_list_info> mClanMissionDisableList;
    std::shared_ptr<brask::protocol::game_clan_mission_info> mMissionInfo;
    std::shared_ptr<brask::protocol::player_clan_mission_history_list_info> mMissionHistoryList;
    int32_t mSelectMissionNo = 0;
    int32_t mClanMemberCount = 0;
    int32_t mClanLoseCount = 0;
    std::shared_ptr<brask::protocol::game_clan_mission_race_info> mRaceInfo;
    std::shared_ptr<brask::protocol::game_race_position_table_info> mClanMissionPositionTableInfo;
    // 1 once a finish granted bonus time; the mission detail shows its notice once and clears it.
    int32_t mOpenBonusPopup = 0;

private:
    static inline ClanMissionManager* m_instance = nullptr;
};

} // namespace Game
