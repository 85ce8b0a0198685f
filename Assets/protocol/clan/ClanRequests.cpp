// Assets/protocol/clan/ClanRequests.cpp
#include "Assets/protocol/clan/ClanRequests.h"

#include "Assets/net/Common/RaceTime.h"
#include "Assets/net/Common/Util.h"
#include "Assets/protocol/clan/ClanClasses.h"
#include "Assets/protocol/garage/RequestForm.h"
#include "Assets/protocol/league/player_ghost_play_table_info.h"

#include <utility>

namespace brask::protocol {
namespace {

// Turns the callers' values into clan request records and reads a few results back out of answers.
// Each ClanRequests function lists its header keys in sending order and passes them with the
// balances to PlayerRequest, directly or through MatchRaceStart; texts, items, player numbers and
// ghost data are then set on the record that comes back. FinishKeys and MatchRaceStart are shared
// by the record, attack and defence races, so a change of order there reaches all three. ClanRules
// keeps no state and works only from the value or record it is given.
int32_t Milliseconds(const ClanMatchRaceResult& result) { return Game::Common::RaceTime::ToMilliseconds(result.seconds); }

// The keys every clan match finish writes; the entry's keys stand only in the attack and defence ones.
RequestKeys FinishKeys(const ClanMatchRaceResult& result, bool withEntry) {
    // The list is built in sending order, which is why the two entry keys are added at separate
    // points below. Without an entry it has 8 keys, with one it has 10: uniq_no follows the track,
    // and index stands between race_time and server_key.
    RequestKeys keys = {{prop::controller_type, result.viewMode},
                        {prop::clan_match_season, result.season},
                        {prop::track_uniq_no, result.trackUniqueNo}};
    if (withEntry)
        keys.emplace_back(prop::uniq_no, result.uniqueNo);
    keys.insert(keys.end(), {{prop::car_no, result.carNo},
                             {prop::car_lv, result.carLevel},
                             {prop::race_lap, result.laps},
                             {prop::race_time, Milliseconds(result)}});
    // The flag decides, not the value: listIndex counts from 0, so 0 is the first entry of the
    // list and cannot stand for "no entry".
    if (withEntry)
        keys.emplace_back(prop::index, result.listIndex);
    keys.emplace_back(prop::server_key, result.serverKey);
    return keys;
}

// A request whose text table holds one text only when there is one.
template <typename R>
std::shared_ptr<R> WithText(std::shared_ptr<R> request, int16_t key, const std::optional<std::u16string>& text) {
    // Only a missing optional leaves the table without the key; a text that is present but empty
    // is still written.
    if (text)
        request->SetTextTable(key, *text);
    return request;
}

// A match race start: the car's fuel, the season, the car, then the race's own key.
template <typename R>
std::shared_ptr<R> MatchRaceStart(int32_t season, int16_t raceKey, int32_t raceValue, const RaceEntry& car,
                                  const PlayerBalances& balances) {
    // raceKey lets one body serve all three starts: the record race passes track_uniq_no, the
    // attack and defence races pass uniq_no. The pair stays last in the list whichever key it is.
    auto request = PlayerRequest<R>({{prop::car_gasoline, car.carGasoline},
                                     {prop::clan_match_season, season},
                                     {prop::car_no, car.carNo},
                                     {raceKey, raceValue}},
                                    balances);
    // The items are no header key; they go on the finished record.
    request->SetGameItems(car.gameItems);
    return request;
}

} // namespace

std::shared_ptr<gc_ls_player_clan_req> ClanRequests::PlayerClan(int32_t visitedSeason, int32_t memberListVisitTime,
                                                                 const PlayerBalances& balances) {
    // The visited season is sent whatever its value, 0 included. Only the visit time below is left
    // out, when it is 0 or negative.
    RequestKeys keys = {{prop::clan_visited_match_season, visitedSeason}};
    if (memberListVisitTime > 0)
        keys.emplace_back(prop::clan_member_list_last_visited_time, memberListVisitTime);
    return PlayerRequest<gc_ls_player_clan_req>(keys, balances);
}

std::shared_ptr<gc_ls_player_recommend_clan_req> ClanRequests::RecommendClan(const std::optional<std::u16string>& name,
                                                                             const PlayerBalances& balances) {
    // No header keys are given here; the optional name is the only thing that tells a search from
    // a plain recommendation.
    return WithText(PlayerRequest<gc_ls_player_recommend_clan_req>({}, balances), prop::clan_name, name);
}

std::shared_ptr<gc_ls_player_make_clan_req> ClanRequests::MakeClan(const std::u16string& name, int32_t costCoin,
                                                                   int32_t isPublic, int32_t attends,
                                                                   int32_t limitLevel,
                                                                   const PlayerBalances& balances) {
    // All four values are sent, zeros included, since a new clan has no held settings to compare
    // with. The order here puts clan_aggresive before clan_limit_level, while EditClan has them
    // the other way round, so the two lists cannot simply be shared.
    auto request = PlayerRequest<gc_ls_player_make_clan_req>({{prop::cost_coin, costCoin},
                                                              {prop::clan_public, isPublic},
                                                              {prop::clan_aggresive, attends},
                                                              {prop::clan_limit_level, limitLevel}},
                                                             balances);
    request->SetTextTable(prop::clan_name, name);
    return request;
}

std::shared_ptr<gc_ls_player_clan_rank_list_req> ClanRequests::ClanRankList(int32_t page,
                                                                            const std::optional<std::u16string>& name,
                                                                            const PlayerBalances& balances) {
    // The page is a header key and the name a text, so a search can ask for later pages too.
    return WithText(PlayerRequest<gc_ls_player_clan_rank_list_req>({{prop::scroll_page, page}}, balances),
                    prop::clan_name, name);
}

std::shared_ptr<gc_ls_player_edit_clan_req> ClanRequests::EditClan(const ClanSettings& held,
                                                                   const ClanSettings& wanted, int32_t authority,
                                                                   bool cancelBreakUp, bool leave,
                                                                   const PlayerBalances& balances) {
    // The list may stay empty: with equal settings and neither flag set, the request goes out with
    // no settings key and no text.
    RequestKeys keys;
    // Each setting is compared by itself. Held public 1, limit 5, attends 1 against wanted 1, 7, 0
    // sends clan_limit_level 7 and then clan_aggresive 0, and leaves clan_public out.
    if (wanted.isPublic != held.isPublic)
        keys.emplace_back(prop::clan_public, wanted.isPublic);
    if (wanted.limitLevel != held.limitLevel)
        keys.emplace_back(prop::clan_limit_level, wanted.limitLevel);
    if (wanted.attends != held.attends)
        keys.emplace_back(prop::clan_aggresive, wanted.attends);
    // Both asked: the key keeps the cancel's place and takes the leave's value.
    if (cancelBreakUp && authority == 0)
        keys.emplace_back(prop::clan_forced_fire, 0);
    // The leave must be added after the cancel, because its 1 has to be the later value given for
    // clan_forced_fire. A cancel asked with an authority other than 0 adds nothing, so such a
    // member's request holds the key only when leaving.
    if (leave)
        keys.emplace_back(prop::clan_forced_fire, 1);
    auto request = PlayerRequest<gc_ls_player_edit_clan_req>(keys, balances);
    // The welcome is a text, so it goes into the text table once the record exists. Clearing it
    // counts as a change and sends an empty text.
    if (wanted.welcome != held.welcome)
        request->SetTextTable(prop::clan_welcome, wanted.welcome);
    return request;
}

std::shared_ptr<gc_ls_player_clan_member_list_req> ClanRequests::ClanMemberList(const PlayerBalances& balances) {
    return PlayerRequest<gc_ls_player_clan_member_list_req>({}, balances);
}

std::shared_ptr<gc_ls_player_edit_clan_member_req> ClanRequests::EditClanMember(int32_t authority, bool expel,
                                                                               int64_t playerNo,
                                                                               const PlayerBalances& balances) {
    RequestKeys keys;
    // Authority 0 is the master's and a real value to send, so the test is for negative numbers
    // and not for zero.
    if (authority >= 0)
        keys.emplace_back(prop::clan_authority, authority);
    // This is the key and value EditClan uses for leaving; here the player number set below says
    // whom it concerns. It can go out along with a new authority.
    if (expel)
        keys.emplace_back(prop::clan_forced_fire, 1);
    auto request = PlayerRequest<gc_ls_player_edit_clan_member_req>(keys, balances);
    // The member is named by a 64-bit field of the record, outside the header keys.
    request->SetPlayerNo(playerNo);
    return request;
}

std::shared_ptr<gc_ls_player_join_clan_req> ClanRequests::JoinClan(int32_t clanNo, int32_t joinRequested, bool& isJoin,
                                                                   const PlayerBalances& balances) {
    // isJoin is output only: whatever the caller had in it is overwritten, and the keys below are
    // built from the new value. joinRequested 1 gives isJoin false and clan_join_request_cancel 1;
    // 0, or any other value, gives true and 0.
    isJoin = joinRequested != 1;
    return PlayerRequest<gc_ls_player_join_clan_req>(
        {{prop::clan_join_request_cancel, isJoin ? 0 : 1}, {prop::clan_no, clanNo}}, balances);
}

std::shared_ptr<gc_ls_player_clan_invite_req> ClanRequests::ClanInvite(const std::optional<std::u16string>& nickname,
                                                                       const PlayerBalances& balances) {
    // A missing nickname does not stop the request; it is still built, without the text.
    return WithText(PlayerRequest<gc_ls_player_clan_invite_req>({}, balances), prop::nickname, nickname);
}

std::shared_ptr<gc_ls_player_clan_invite_message_req> ClanRequests::ClanInviteMessage(int32_t messageNo,
                                                                                      const PlayerBalances& balances) {
    return PlayerRequest<gc_ls_player_clan_invite_message_req>({{prop::message_no, messageNo}}, balances);
}

std::shared_ptr<gc_ls_player_clan_invite_reply_req> ClanRequests::ClanInviteReply(int32_t messageNo, bool refuse,
                                                                                  const PlayerBalances& balances) {
    // The reply value is 1 for a refusal and 0 for an acceptance, so it follows refuse and not
    // consent.
    return PlayerRequest<gc_ls_player_clan_invite_reply_req>(
        {{prop::message_no, messageNo}, {prop::message_reply, refuse ? 1 : 0}}, balances);
}

std::shared_ptr<gc_ls_player_join_clan_accept_req> ClanRequests::JoinClanAccept(int32_t clanNo, int64_t applicantNo,
                                                                                bool deny,
                                                                                const PlayerBalances& balances) {
    // As in ClanInviteReply, 1 is the negative answer: deny true sends 1, and letting the
    // applicant in sends 0.
    auto request = PlayerRequest<gc_ls_player_join_clan_accept_req>(
        {{prop::clan_join_request_deny, deny ? 1 : 0}, {prop::clan_no, clanNo}}, balances);
    // The applicant goes in the request's own field, apart from clanNo, which is the deciding
    // side's clan.
    request->SetRequestPlayerNo(applicantNo);
    return request;
}

std::shared_ptr<gc_ls_player_rent_car_table_req> ClanRequests::RentCarTable(const PlayerBalances& balances) {
    return PlayerRequest<gc_ls_player_rent_car_table_req>({}, balances);
}

std::shared_ptr<gc_ls_player_clan_match_record_req> ClanRequests::ClanMatchRecord(int32_t season,
                                                                                  const PlayerBalances& balances) {
    // The season is the only key given here, and likewise in the attack and defence requests
    // below; the record type alone tells the three apart.
    return PlayerRequest<gc_ls_player_clan_match_record_req>({{prop::clan_match_season, season}}, balances);
}

std::shared_ptr<gc_ls_player_clan_attack_match_req> ClanRequests::ClanAttackMatch(int32_t season,
                                                                                  const PlayerBalances& balances) {
    return PlayerRequest<gc_ls_player_clan_attack_match_req>({{prop::clan_match_season, season}}, balances);
}

std::shared_ptr<gc_ls_player_clan_defence_match_req> ClanRequests::ClanDefenceMatch(int32_t season,
                                                                                    const PlayerBalances& balances) {
    return PlayerRequest<gc_ls_player_clan_defence_match_req>({{prop::clan_match_season, season}}, balances);
}

std::shared_ptr<gc_ls_player_clan_match_req> ClanRequests::ClanMatch(int32_t season, int32_t outcome,
                                                                     const PlayerBalances& balances) {
    // The outcome is passed on just as the caller holds it, with no check of its range.
    return PlayerRequest<gc_ls_player_clan_match_req>(
        {{prop::clan_match_season, season}, {prop::clan_match_result, outcome}}, balances);
}

std::shared_ptr<gc_ls_player_clan_match_record_race_start_req> ClanRequests::RecordRaceStart(
    int32_t season, int32_t trackUniqueNo, const RaceEntry& car, const PlayerBalances& balances) {
    // The template argument picks the record, and the key with its value picks the race: here a
    // track, in the two starts below an entry of a list.
    return MatchRaceStart<gc_ls_player_clan_match_record_race_start_req>(season, prop::track_uniq_no, trackUniqueNo,
                                                                         car, balances);
}

std::shared_ptr<gc_ls_player_clan_match_attack_race_start_req> ClanRequests::AttackRaceStart(
    int32_t season, int32_t uniqueNo, const RaceEntry& car, const PlayerBalances& balances) {
    return MatchRaceStart<gc_ls_player_clan_match_attack_race_start_req>(season, prop::uniq_no, uniqueNo, car,
                                                                         balances);
}

std::shared_ptr<gc_ls_player_clan_match_defence_race_start_req> ClanRequests::DefenceRaceStart(
    int32_t season, int32_t uniqueNo, const RaceEntry& car, const PlayerBalances& balances) {
    return MatchRaceStart<gc_ls_player_clan_match_defence_race_start_req>(season, prop::uniq_no, uniqueNo, car,
                                                                          balances);
}

std::shared_ptr<gc_ls_player_clan_match_record_race_finish_req> ClanRequests::RecordRaceFinish(
    const ClanMatchRaceResult& result, std::vector<uint8_t> packedRun, const PlayerBalances& balances) {
    // With false, uniqueNo and listIndex are not read, so a record race may leave them at their
    // defaults.
    auto request = PlayerRequest<gc_ls_player_clan_match_record_race_finish_req>(FinishKeys(result, false), balances);
    // packedRun is this function's own vector, so moving from it is fine, but it must not be read
    // after this line.
    request->GetGhostTableInfo()->SetGhostInfo(std::move(packedRun));
    return request;
}

std::shared_ptr<gc_ls_player_clan_match_attack_race_finish_req> ClanRequests::AttackRaceFinish(
    const ClanMatchRaceResult& result, std::vector<uint8_t> packedRun, int32_t startPlace,
    const PlayerBalances& balances) {
    auto request = PlayerRequest<gc_ls_player_clan_match_attack_race_finish_req>(FinishKeys(result, true), balances);
    request->GetGhostTableInfo()->SetGhostInfo(std::move(packedRun));
    // The start place goes into the ghost's property table, not the request header. It counts from
    // 1, while the index key in the header counts from 0.
    request->GetGhostTableInfo()->SetPropTable(prop::race_position, startPlace);
    return request;
}

std::shared_ptr<gc_ls_player_clan_match_defence_race_finish_req> ClanRequests::DefenceRaceFinish(
    const ClanMatchRaceResult& result, const PlayerBalances& balances) {
    // The defence finish has the same header keys as the attack one but takes no packed run, so no
    // ghost is set.
    return PlayerRequest<gc_ls_player_clan_match_defence_race_finish_req>(FinishKeys(result, true), balances);
}

std::shared_ptr<gc_ls_player_make_clan_mission_req> ClanRequests::MakeClanMission(int32_t missionKey,
                                                                                  const PlayerBalances& balances) {
    return PlayerRequest<gc_ls_player_make_clan_mission_req>({{prop::clan_mission_key, missionKey}}, balances);
}

std::shared_ptr<gc_ls_player_clan_mission_table_req> ClanRequests::ClanMissionTable(const PlayerBalances& balances) {
    return PlayerRequest<gc_ls_player_clan_mission_table_req>({}, balances);
}

std::shared_ptr<gc_ls_player_clan_mission_req> ClanRequests::ClanMission(int32_t missionNo,
                                                                         const PlayerBalances& balances) {
    return PlayerRequest<gc_ls_player_clan_mission_req>({{prop::mission_no, missionNo}}, balances);
}

std::shared_ptr<gc_ls_player_clan_mission_race_start_req> ClanRequests::ClanMissionRaceStart(
    int32_t missionNo, int32_t loseCount, const RaceEntry& entry, const PlayerBalances& balances) {
    RequestKeys keys;
    // rentPlayerNo 0 means the player's own car. Fuel has to be the first key when it is sent, so
    // the choice is made before the shared keys are added; for a rented car the key is absent, not
    // sent as 0.
    if (entry.rentPlayerNo == 0)
        keys.emplace_back(prop::car_gasoline, entry.carGasoline);
    // The car's level is sent here, unlike in the match race starts.
    keys.insert(keys.end(), {{prop::mission_no, missionNo},
                             {prop::car_no, entry.carNo},
                             {prop::car_lv, entry.carLevel},
                             {prop::clan_mission_lose_count, loseCount}});
    auto request = PlayerRequest<gc_ls_player_clan_mission_race_start_req>(keys, balances);
    request->SetGameItems(entry.gameItems);
    // This is set for an own car too, where it is 0; the fuel key and this number therefore depend
    // on the same field of the entry.
    request->SetRentPlayerNo(entry.rentPlayerNo);
    return request;
}

std::shared_ptr<gc_ls_player_clan_mission_race_finish_req> ClanRequests::ClanMissionRaceFinish(
    int32_t missionNo, int32_t loseCount, const RaceResult& result, const PlayerBalances& balances) {
    // This list is written out and not taken from FinishKeys: mission_no replaces the season and
    // track, and clan_mission_lose_count follows server_key. A race of 61.5 seconds goes out in
    // milliseconds, as 61500.
    return PlayerRequest<gc_ls_player_clan_mission_race_finish_req>(
        {{prop::controller_type, result.viewMode},
         {prop::mission_no, missionNo},
         {prop::car_no, result.carNo},
         {prop::car_lv, result.carLevel},
         {prop::race_lap, result.laps},
         {prop::race_time, Game::Common::RaceTime::ToMilliseconds(result.seconds)},
         {prop::server_key, result.serverKey},
         {prop::clan_mission_lose_count, loseCount}},
        balances);
}

std::shared_ptr<gc_ls_player_clan_mission_obtain_reward_req> ClanRequests::ClanMissionObtainReward(
    int32_t missionNo, const PlayerBalances& balances) {
    return PlayerRequest<gc_ls_player_clan_mission_obtain_reward_req>({{prop::mission_no, missionNo}}, balances);
}

std::optional<std::string> ClanRules::AttackOutcomeText(int32_t result) {
    // Attack and defence agree on 1 as a win and 2 as a loss. Only 3 differs: it is a win for the
    // attack here and a loss in DefenceOutcomeText, so the two functions cannot be merged or
    // swapped.
    if (result == 1 || result == 3)
        return "CLAN_WINNING";
    if (result == 2)
        return "CLAN_LOSING";
    return std::nullopt;
}

std::optional<std::string> ClanRules::DefenceOutcomeText(int32_t result) {
    if (result == 1)
        return "CLAN_WINNING";
    // 3 belongs with the losses on this side; 0 and any value outside 1 to 3 fall through to no
    // text.
    if (result == 2 || result == 3)
        return "CLAN_LOSING";
    return std::nullopt;
}

int64_t ClanRules::OddsScore(const clan_match_odds_list_info& list) {
    int64_t score = 0;
    // Widening the first operand makes the whole addition 64-bit, so two points of 2000000000 add
    // up to 4000000000 without overflow. An empty list scores 0.
    for (const auto& member : list.GetInfoList())
        score += int64_t{member->GetPropTable(prop::clan_match_point)} + member->GetPropTable(prop::clan_match_revenge_point);
    return score;
}

int32_t ClanRules::RentalsLeft(const gc_ls_player_rent_car_table_ans& answer) {
    const auto& info = answer.GetAnswerInfo();
    // A maximum of 5 with 2 taken leaves 3. The difference is not clamped, so a count above the
    // maximum comes out negative.
    return info->GetPropTable(prop::clan_max_rent_count) - info->GetPropTable(prop::clan_rent_count);
}

int32_t ClanRules::MatchOutcome(const clan_match_result_info& result) {
    int32_t outcome = 0;
    // This form of GetPropTable reports whether the key is there and fills outcome before it is
    // read. That keeps a stored 0 apart from a missing key, which gives -1.
    return result.GetPropTable(prop::clan_match_result, outcome) ? outcome : -1;
}

int32_t ClanRules::RecordTime(const gc_ls_player_clan_match_record_race_finish_ans& answer) {
    const int32_t time = answer.GetAnswerInfo()->GetPropTable(prop::last_race_time);
    // Times that IsEmptyRaceTime takes as empty are all turned into 0, so callers have one value
    // to test for and never show a placeholder as a time.
    return Game::Common::Util::IsEmptyRaceTime(time) ? 0 : time;
}

} // namespace brask::protocol
