// Assets/protocol/clan/ClanRequests.h
#pragma once
// The clan family's request forms and answer readings, for the clan, garage and race managers that
// send them: each header holds the operation's keys in the order the server reads them with
// compressing = 1 last, and every request carries a money record of the balances the client holds.
#include "Assets/protocol/garage/GarageRequests.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>
#include <string>

namespace brask::protocol {

class clan_match_odds_list_info;
class gc_ls_player_clan_match_attack_race_finish_req;
class gc_ls_player_clan_match_defence_race_finish_req;
class gc_ls_player_clan_match_record_race_finish_req;
class gc_ls_player_clan_req;
class gc_ls_player_edit_clan_member_req;
class gc_ls_player_join_clan_req;
class gc_ls_player_make_clan_mission_req;
class gc_ls_player_rent_car_table_ans;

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
    // authority -1 leaves the member's authority as it is.
    static std::shared_ptr<gc_ls_player_edit_clan_member_req> EditClanMember(int32_t authority, bool expel,
                                                                            int64_t playerNo,
                                                                            const PlayerBalances& balances);
    // joinRequested is the clan's clan_join_request: 1 withdraws the earlier ask. isJoin tells the
    // caller whether the request joins or asks to join (true) or withdraws (false).
    static std::shared_ptr<gc_ls_player_join_clan_req> JoinClan(int32_t clanNo, int32_t joinRequested, bool& isJoin,
                                                                const PlayerBalances& balances);
    // The key travels in the header; the field ahead of it stays 0.
    static std::shared_ptr<gc_ls_player_make_clan_mission_req> MakeClanMission(int32_t missionKey,
                                                                               const PlayerBalances& balances);

    // The finish requests; the record and attack ones carry the run's packed ghost, the attack one
    // its start place from 1 too.
    static std::shared_ptr<gc_ls_player_clan_match_record_race_finish_req> RecordRaceFinish(
        const ClanMatchRaceResult& result, std::vector<uint8_t> packedRun, const PlayerBalances& balances);
    static std::shared_ptr<gc_ls_player_clan_match_attack_race_finish_req> AttackRaceFinish(
        const ClanMatchRaceResult& result, std::vector<uint8_t> packedRun, int32_t startPlace,
        const PlayerBalances& balances);
    static std::shared_ptr<gc_ls_player_clan_match_defence_race_finish_req> DefenceRaceFinish(
        const ClanMatchRaceResult& result, const PlayerBalances& balances);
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
};

} // namespace brask::protocol
