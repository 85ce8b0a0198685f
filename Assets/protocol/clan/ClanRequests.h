// Assets/protocol/clan/ClanRequests.h
#pragma once
// The clan family's request forms and answer readings, for the clan, garage and race managers that
// send them: each header holds the operation's keys in the order the server reads them with
// compressing = 1 last, and every request carries a money record of the balances the client holds.
#include "Assets/protocol/garage/GarageRequests.h"
#include "Assets/protocol/stage/StageRequests.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace brask::protocol {

class clan_match_odds_list_info;
class clan_match_result_info;
class gc_ls_player_clan_attack_match_req;
class gc_ls_player_clan_defence_match_req;
class gc_ls_player_clan_invite_message_req;
class gc_ls_player_clan_invite_reply_req;
class gc_ls_player_clan_invite_req;
class gc_ls_player_clan_match_attack_race_finish_req;
class gc_ls_player_clan_match_attack_race_start_req;
class gc_ls_player_clan_match_defence_race_finish_req;
class gc_ls_player_clan_match_defence_race_start_req;
class gc_ls_player_clan_match_record_race_finish_ans;
class gc_ls_player_clan_match_record_race_finish_req;
class gc_ls_player_clan_match_record_race_start_req;
class gc_ls_player_clan_match_record_req;
class gc_ls_player_clan_match_req;
class gc_ls_player_clan_member_list_req;
class gc_ls_player_clan_mission_obtain_reward_req;
class gc_ls_player_clan_mission_race_finish_req;
class gc_ls_player_clan_mission_race_start_req;
class gc_ls_player_clan_mission_req;
class gc_ls_player_clan_mission_table_req;
class gc_ls_player_clan_rank_list_req;
class gc_ls_player_clan_req;
class gc_ls_player_edit_clan_member_req;
class gc_ls_player_edit_clan_req;
class gc_ls_player_join_clan_accept_req;
class gc_ls_player_join_clan_req;
class gc_ls_player_make_clan_mission_req;
class gc_ls_player_make_clan_req;
class gc_ls_player_recommend_clan_req;
class gc_ls_player_rent_car_table_ans;
class gc_ls_player_rent_car_table_req;

// A clan's settings as the client holds them and as the settings screen asks for them.
struct ClanSettings {
    // clan_public: 1 public, 0 private.
    int32_t isPublic = 0;
    // clan_aggresive: 1 attends clan matches, 0 absent.
    int32_t attends = 0;
    int32_t limitLevel = 0;
    std::u16string welcome;
};

// A clan match race as its finish request reports it.
struct ClanMatchRaceResult {
    // The game settings' view mode.
    int32_t viewMode = 0;
    int32_t season = 0;
    int32_t trackUniqueNo = 0;
    // The chosen attack or defence entry and its place in its list, from 0; not sent for the record race.
    int32_t uniqueNo = 0;
    int32_t listIndex = 0;
    int32_t carNo = 0;
    int32_t carLevel = 0;
    int32_t laps = 0;
    // The first entry of the race's time list.
    float seconds = 0.0f;
    // What the start answer gave under server_key.
    int32_t serverKey = 0;
};

class ClanRequests {
public:
    // memberListVisitTime is sent only when past 0.
    static std::shared_ptr<gc_ls_player_clan_req> PlayerClan(int32_t visitedSeason, int32_t memberListVisitTime,
                                                              const PlayerBalances& balances);
    // Without a name the server recommends clans; with one it finds them.
    static std::shared_ptr<gc_ls_player_recommend_clan_req> RecommendClan(const std::optional<std::u16string>& name,
                                                                          const PlayerBalances& balances);
    // costCoin is the configuration's clan making cost as shown; no welcome text goes at creation.
    static std::shared_ptr<gc_ls_player_make_clan_req> MakeClan(const std::u16string& name, int32_t costCoin,
                                                                int32_t isPublic, int32_t attends, int32_t limitLevel,
                                                                const PlayerBalances& balances);
    // page counts from 1; a name searches the ranking.
    static std::shared_ptr<gc_ls_player_clan_rank_list_req> ClanRankList(int32_t page,
                                                                         const std::optional<std::u16string>& name,
                                                                         const PlayerBalances& balances);
    // Only what differs from the held settings is sent. cancelBreakUp counts only for the master
    // (authority 0); leave is the master's break-up and any other member's leaving, and wins over
    // the cancel when both are asked.
    static std::shared_ptr<gc_ls_player_edit_clan_req> EditClan(const ClanSettings& held, const ClanSettings& wanted,
                                                                int32_t authority, bool cancelBreakUp, bool leave,
                                                                const PlayerBalances& balances);
    static std::shared_ptr<gc_ls_player_clan_member_list_req> ClanMemberList(const PlayerBalances& balances);
    // authority -1 leaves the member's authority as it is.
    static std::shared_ptr<gc_ls_player_edit_clan_member_req> EditClanMember(int32_t authority, bool expel,
                                                                            int64_t playerNo,
                                                                            const PlayerBalances& balances);
    // joinRequested is the clan's clan_join_request: 1 withdraws the earlier ask. isJoin tells the
    // caller whether the request joins or asks to join (true) or withdraws (false).
    static std::shared_ptr<gc_ls_player_join_clan_req> JoinClan(int32_t clanNo, int32_t joinRequested, bool& isJoin,
                                                                const PlayerBalances& balances);
    // The invitee's nickname as typed; none sends an empty text table.
    static std::shared_ptr<gc_ls_player_clan_invite_req> ClanInvite(const std::optional<std::u16string>& nickname,
                                                                    const PlayerBalances& balances);
    static std::shared_ptr<gc_ls_player_clan_invite_message_req> ClanInviteMessage(int32_t messageNo,
                                                                                   const PlayerBalances& balances);
    static std::shared_ptr<gc_ls_player_clan_invite_reply_req> ClanInviteReply(int32_t messageNo, bool refuse,
                                                                               const PlayerBalances& balances);
    // The clan side's decision on one applicant; clanNo is the sender's own clan.
    static std::shared_ptr<gc_ls_player_join_clan_accept_req> JoinClanAccept(int32_t clanNo, int64_t applicantNo,
                                                                             bool deny, const PlayerBalances& balances);
    static std::shared_ptr<gc_ls_player_rent_car_table_req> RentCarTable(const PlayerBalances& balances);

    // The clan match's status, of the season the player clan answer gave.
    static std::shared_ptr<gc_ls_player_clan_match_record_req> ClanMatchRecord(int32_t season,
                                                                               const PlayerBalances& balances);
    static std::shared_ptr<gc_ls_player_clan_attack_match_req> ClanAttackMatch(int32_t season,
                                                                               const PlayerBalances& balances);
    static std::shared_ptr<gc_ls_player_clan_defence_match_req> ClanDefenceMatch(int32_t season,
                                                                                 const PlayerBalances& balances);
    // One match in detail: its season and the outcome value the client holds for it.
    static std::shared_ptr<gc_ls_player_clan_match_req> ClanMatch(int32_t season, int32_t outcome,
                                                                  const PlayerBalances& balances);

    // The match race starts: the car's number, its car_gasoline and the chosen items (a clan match
    // races no rented car, so the entry's level and lender are not sent); the record race names
    // its track, the attack and defence races the chosen entry's uniq_no.
    static std::shared_ptr<gc_ls_player_clan_match_record_race_start_req> RecordRaceStart(
        int32_t season, int32_t trackUniqueNo, const RaceEntry& car, const PlayerBalances& balances);
    static std::shared_ptr<gc_ls_player_clan_match_attack_race_start_req> AttackRaceStart(
        int32_t season, int32_t uniqueNo, const RaceEntry& car, const PlayerBalances& balances);
    static std::shared_ptr<gc_ls_player_clan_match_defence_race_start_req> DefenceRaceStart(
        int32_t season, int32_t uniqueNo, const RaceEntry& car, const PlayerBalances& balances);

    // The finish requests; the record and attack ones carry the run's packed ghost, the attack one
    // its start place from 1 too.
    static std::shared_ptr<gc_ls_player_clan_match_record_race_finish_req> RecordRaceFinish(
        const ClanMatchRaceResult& result, std::vector<uint8_t> packedRun, const PlayerBalances& balances);
    static std::shared_ptr<gc_ls_player_clan_match_attack_race_finish_req> AttackRaceFinish(
        const ClanMatchRaceResult& result, std::vector<uint8_t> packedRun, int32_t startPlace,
        const PlayerBalances& balances);
    static std::shared_ptr<gc_ls_player_clan_match_defence_race_finish_req> DefenceRaceFinish(
        const ClanMatchRaceResult& result, const PlayerBalances& balances);

    // The key travels in the header; the field ahead of it stays 0.
    static std::shared_ptr<gc_ls_player_make_clan_mission_req> MakeClanMission(int32_t missionKey,
                                                                               const PlayerBalances& balances);
    static std::shared_ptr<gc_ls_player_clan_mission_table_req> ClanMissionTable(const PlayerBalances& balances);
    static std::shared_ptr<gc_ls_player_clan_mission_req> ClanMission(int32_t missionNo,
                                                                      const PlayerBalances& balances);
    // loseCount is the mission detail's clan_mission_lose_count, sent back unchanged; a rented car
    // (its lender's player number in the entry) sends no car_gasoline.
    static std::shared_ptr<gc_ls_player_clan_mission_race_start_req> ClanMissionRaceStart(
        int32_t missionNo, int32_t loseCount, const RaceEntry& entry, const PlayerBalances& balances);
    // The result's view mode, car, level, laps, time and server key are sent.
    static std::shared_ptr<gc_ls_player_clan_mission_race_finish_req> ClanMissionRaceFinish(
        int32_t missionNo, int32_t loseCount, const RaceResult& result, const PlayerBalances& balances);
    static std::shared_ptr<gc_ls_player_clan_mission_obtain_reward_req> ClanMissionObtainReward(
        int32_t missionNo, const PlayerBalances& balances);
};

class ClanRules {
public:
    // The text key of an attack or a defence entry's clan_match_result; none for 0 and unknown values.
    static std::optional<std::string> AttackOutcomeText(int32_t result);
    static std::optional<std::string> DefenceOutcomeText(int32_t result);
    // A clan's match score: clan_match_point and clan_match_revenge_point summed over its members.
    static int64_t OddsScore(const clan_match_odds_list_info& list);
    // clan_max_rent_count less clan_rent_count.
    static int32_t RentalsLeft(const gc_ls_player_rent_car_table_ans& answer);
    // A match result's clan_match_result; -1 when the record lacks it, which marks no result.
    static int32_t MatchOutcome(const clan_match_result_info& result);
    // The record race's last_race_time in milliseconds; 0 for the times that mean none.
    static int32_t RecordTime(const gc_ls_player_clan_match_record_race_finish_ans& answer);
};

} // namespace brask::protocol
