// Assets/data/LeagueManager.h
#pragma once
// What the client knows of the league the player races in: the stage (none, amateur or normal
// league), the league's definition and close time, its races, the ranking with the player's own
// row, the world and season rankings, the reward tables and the history; the league requests, the
// reload coroutines and the remaining-time texts. A plain manager, made on first access; its
// records live in its native state.
#include "Assets/data/DataStore.h"
#include "Assets/data/ReloadSequence.h"
#include "Assets/data/RequestClosure.h"
#include "Assets/kit/NativeHandle.h"
#include "Assets/kit/PersistentSingleton.h"

#include <cstdint>
#include <memory>
#include <string>

namespace brask::protocol {
class game_amateur_league_info;
class game_league_class_reward;
class game_league_daily_reward_table_info;
class game_league_info;
class game_league_race_info;
class game_league_reward_table_info;
class player_league_all_race_rank_table_info;
class player_league_history_rank_info;
class player_league_history_summary_info;
class player_league_rank_table_info;
class player_world_rank_table_info;
} // namespace brask::protocol

namespace Game {

struct LeagueState {
    int32_t selectedHistoryLeagueNo = 0;
    int32_t selectedHistoryClassNo = 0;
    std::shared_ptr<brask::protocol::player_world_rank_table_info> m_seasonTopTable;
    std::shared_ptr<brask::protocol::player_world_rank_table_info> m_seasonLocalTable;
    OrderedMap<int32_t, std::shared_ptr<brask::protocol::player_world_rank_table_info>> m_leagueWorldRankTopDic;
    OrderedMap<int32_t, std::shared_ptr<brask::protocol::player_world_rank_table_info>> m_leagueWorldRankLocalDic;
    std::shared_ptr<brask::protocol::player_league_rank_table_info> m_league_rank_table;
    std::shared_ptr<brask::protocol::player_league_rank_table_info> m_league_final_rank_table;
    std::shared_ptr<brask::protocol::player_league_all_race_rank_table_info> m_all_race_rank_table;
    std::shared_ptr<brask::protocol::game_league_reward_table_info> m_reward_table_info;
    std::shared_ptr<brask::protocol::game_league_reward_table_info> m_final_reward_table;
    std::shared_ptr<brask::protocol::game_league_reward_table_info> m_daily_reward_table;
    std::shared_ptr<brask::protocol::game_league_daily_reward_table_info> m_daily_rank_reward_table;
    std::shared_ptr<brask::protocol::game_league_info> m_leagueInfo;
    std::shared_ptr<brask::protocol::game_amateur_league_info> m_amateurLeagueInfo;
    // Also the mark that the class rewards are loaded.
    std::shared_ptr<brask::protocol::game_league_class_reward> m_ClassRewardTable;
    OrderedMap<int16_t, std::shared_ptr<brask::protocol::game_league_race_info>> m_leagueRaceInfo;
    OrderedMap<int16_t, std::shared_ptr<brask::protocol::player_league_history_summary_info>> m_HistorySummaryDic;
    OrderedMap<int16_t, std::shared_ptr<brask::protocol::player_league_history_rank_info>> m_HistoryRankInfoDic;
    int32_t m_classNo = 0;
    int32_t m_lastClassNo = 0;
    // 1 daily, 2 final, 0 none.
    int32_t m_RewardType = 0;
    int32_t m_classRating = 0;
    int32_t m_selectTrackNo = 0;
    int32_t m_selectTrackUniqNo = 0;
    int32_t m_leagueRank = 0;
    int32_t m_leagueRaceTime = 0;
    int32_t m_leaguePoint = 0;
    int32_t m_leagueDailyDays = 0;
    int32_t m_leagueDailyRank = 0;
    // 1 normal league, 2 amateur league; 0 and 3 have nothing to fetch.
    int32_t m_leagueProgress = 0;
    int32_t m_leagueGroupNo = 0;
    bool m_normalLeagueEnter = false;
    // The close time of the current league, in seconds on the game's clock.
    int64_t mRemainDateTime = 0;
    std::string mRoomName;

    // Requests sent while the player's league gate (game_league_progress) is 0, and those that find
    // nothing to fetch, send nothing and call back 1 at once.
    void RequestGameLeagueData(ResultCallback OnComplete);
    void RequestPlayerLeagueRaceRankSummary(ResultCallback OnComplete);
    void RequestPlayerLeagueRaceRankSummaryInLeague(ResultCallback OnComplete);
    void RequestLeagueHistorySummaryData(ResultCallback OnComplete);
    void RequestLeagueClassReward(ResultCallback OnComplete);
    void RequestLeagueHistoryDetailData(int32_t leagueNo, int32_t classNo, ResultCallback OnComplete);

    void UpdateLeagueProgress(int32_t progress) { m_leagueProgress = progress; }
    // A copy of the ranking; the player's own row, when it has one, sets rating, rank, time and points.
    void UpdateLeageuRankTable(const brask::protocol::player_league_rank_table_info& table);
    void UpdateLeagueRaceWorldRankTop(int32_t trackUniqNo, const brask::protocol::player_world_rank_table_info& top);
    void UpdateLeagueRaceWorldRankLocal(int32_t trackUniqNo,
                                        const brask::protocol::player_world_rank_table_info& local);

    // "LEVEL_1" to "LEVEL_7" of the player's class, localized; empty outside them.
    std::string get_classNoStringLocal() const;
    static std::string GetClassNoKey(int32_t classNo);
    std::string get_LeagueRemainString() const;
    int64_t get_DailyRemainCloseTime() const;
    std::string get_DailyRemainHour() const;
    std::string get_DailyRemainMinute() const;
    int32_t get_RemainHourInt() const;
    float get_RemainHourFloat() const;
    // The hours component in the normal league, the total hours otherwise.
    std::string get_RemainHour() const;
    std::string get_RemainMinute() const;
    int64_t get_RemainDailySecond() const;

private:
    template <typename Answer>
    void OnSummary(const Answer& ans, bool inLeague);
    template <typename Definition>
    void TakeDefinition(const std::shared_ptr<Definition>& definition, std::shared_ptr<Definition>& held);
    void SendSummary(bool inLeague, ResultCallback OnComplete);
    // The league gap: the close time less the server's now, in seconds.
    int64_t RemainSeconds() const;
};

struct LeagueManager : Singleton<LeagueManager> {
    NativeHandle<LeagueState> m_State;

    static LeagueManager* get_instance() { return GetInstance(); }
    // The live manager's state, or null when none can be made.
    static LeagueState* GetState();
    LeagueState& State() { return m_State.Get(); }
    void Finalize() { m_State.Release(); }

    // The game league data, then the summary; a failed request waits for a retry of it to report 1.
    Orvex::ManagedCoroutine ReloadLeagueData(ReloadComplete* OnComplete);
    Orvex::ManagedCoroutine ReloadLeagueDataInLeague(ReloadComplete* OnComplete);
};

} // namespace Game
