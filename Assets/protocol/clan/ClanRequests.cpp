// Assets/protocol/clan/ClanRequests.cpp
#include "Assets/protocol/clan/ClanRequests.h"

#include "Assets/net/Common/RaceTime.h"
#include "Assets/protocol/clan/ClanClasses.h"
#include "Assets/protocol/garage/RequestForm.h"
#include "Assets/protocol/league/player_ghost_play_table_info.h"

#include <utility>

namespace brask::protocol {
namespace {

int32_t Milliseconds(const ClanMatchRaceResult& result) { return Game::Common::RaceTime::ToMilliseconds(result.seconds); }

// The keys every clan match finish writes; the entry's keys stand only in the attack and defence ones.
RequestKeys FinishKeys(const ClanMatchRaceResult& result, bool withEntry) {
    RequestKeys keys = {{prop::controller_type, result.viewMode},
                        {prop::clan_match_season, result.season},
                        {prop::track_uniq_no, result.trackUniqueNo}};
    if (withEntry)
        keys.emplace_back(prop::uniq_no, result.uniqueNo);
    keys.insert(keys.end(), {{prop::car_no, result.carNo},
                             {prop::car_lv, result.carLevel},
                             {prop::race_lap, result.laps},
                             {prop::race_time, Milliseconds(result)}});
    if (withEntry)
        keys.emplace_back(prop::index, result.listIndex);
    keys.emplace_back(prop::server_key, result.serverKey);
    return keys;
}

} // namespace

std::shared_ptr<gc_ls_player_clan_req> ClanRequests::PlayerClan(int32_t visitedSeason, int32_t memberListVisitTime,
                                                                 const PlayerBalances& balances) {
    RequestKeys keys = {{prop::clan_visited_match_season, visitedSeason}};
    if (memberListVisitTime > 0)
        keys.emplace_back(prop::clan_member_list_last_visited_time, memberListVisitTime);
    return PlayerRequest<gc_ls_player_clan_req>(keys, balances);
}

std::shared_ptr<gc_ls_player_edit_clan_member_req> ClanRequests::EditClanMember(int32_t authority, bool expel,
                                                                               int64_t playerNo,
                                                                               const PlayerBalances& balances) {
    RequestKeys keys;
    if (authority >= 0)
        keys.emplace_back(prop::clan_authority, authority);
    if (expel)
        keys.emplace_back(prop::clan_forced_fire, 1);
    auto request = PlayerRequest<gc_ls_player_edit_clan_member_req>(keys, balances);
    request->SetPlayerNo(playerNo);
    return request;
}

std::shared_ptr<gc_ls_player_join_clan_req> ClanRequests::JoinClan(int32_t clanNo, int32_t joinRequested, bool& isJoin,
                                                                   const PlayerBalances& balances) {
    isJoin = joinRequested != 1;
    return PlayerRequest<gc_ls_player_join_clan_req>(
        {{prop::clan_join_request_cancel, isJoin ? 0 : 1}, {prop::clan_no, clanNo}}, balances);
}

std::shared_ptr<gc_ls_player_make_clan_mission_req> ClanRequests::MakeClanMission(int32_t missionKey,
                                                                                  const PlayerBalances& balances) {
    return PlayerRequest<gc_ls_player_make_clan_mission_req>({{prop::clan_mission_key, missionKey}}, balances);
}

std::shared_ptr<gc_ls_player_clan_match_record_race_finish_req> ClanRequests::RecordRaceFinish(
    const ClanMatchRaceResult& result, std::vector<uint8_t> packedRun, const PlayerBalances& balances) {
    auto request = PlayerRequest<gc_ls_player_clan_match_record_race_finish_req>(FinishKeys(result, false), balances);
    request->GetGhostTableInfo()->SetGhostInfo(std::move(packedRun));
    return request;
}

std::shared_ptr<gc_ls_player_clan_match_attack_race_finish_req> ClanRequests::AttackRaceFinish(
    const ClanMatchRaceResult& result, std::vector<uint8_t> packedRun, int32_t startPlace,
    const PlayerBalances& balances) {
    auto request = PlayerRequest<gc_ls_player_clan_match_attack_race_finish_req>(FinishKeys(result, true), balances);
    request->GetGhostTableInfo()->SetGhostInfo(std::move(packedRun));
    request->GetGhostTableInfo()->SetPropTable(prop::race_position, startPlace);
    return request;
}

std::shared_ptr<gc_ls_player_clan_match_defence_race_finish_req> ClanRequests::DefenceRaceFinish(
    const ClanMatchRaceResult& result, const PlayerBalances& balances) {
    return PlayerRequest<gc_ls_player_clan_match_defence_race_finish_req>(FinishKeys(result, true), balances);
}

std::optional<std::string> ClanRules::AttackOutcomeText(int32_t result) {
    if (result == 1 || result == 3)
        return "CLAN_WINNING";
    if (result == 2)
        return "CLAN_LOSING";
    return std::nullopt;
}

std::optional<std::string> ClanRules::DefenceOutcomeText(int32_t result) {
    if (result == 1)
        return "CLAN_WINNING";
    if (result == 2 || result == 3)
        return "CLAN_LOSING";
    return std::nullopt;
}

int64_t ClanRules::OddsScore(const clan_match_odds_list_info& list) {
    int64_t score = 0;
    for (const auto& member : list.GetInfoList())
        score += int64_t{member->GetPropTable(prop::clan_match_point)} + member->GetPropTable(prop::clan_match_revenge_point);
    return score;
}

int32_t ClanRules::RentalsLeft(const gc_ls_player_rent_car_table_ans& answer) {
    const auto& info = answer.GetAnswerInfo();
    return info->GetPropTable(prop::clan_max_rent_count) - info->GetPropTable(prop::clan_rent_count);
}

} // namespace brask::protocol
