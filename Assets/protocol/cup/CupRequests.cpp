// Assets/protocol/cup/CupRequests.cpp
#include "Assets/protocol/cup/CupRequests.h"

#include "Assets/net/Common/RaceTime.h"
#include "Assets/protocol/cup/CupClasses.h"
#include "Assets/protocol/cup/CupRules.h"
#include "Assets/protocol/garage/RequestForm.h"

#include <utility>

namespace brask::protocol {
namespace {

// Builds the request objects of the cup and expert-cup modes and hands them to the caller. The
// templates in the unnamed namespace hold the shared key lists, and the public methods choose the
// request type for a mode. Class rank, join and race start look the class up through CupRules and
// name its last cup, so they agree on the cup while the stored table stays the same. Finishes take
// the class and cup from the race itself. Nothing is kept between calls, and a failed lookup gives
// null, which the caller must test.
template <typename Req, typename Table>
std::shared_ptr<Req> ClassRankOf(const Table& cups, int32_t classNo, const PlayerBalances& balances) {
    const auto cupClass = CupRules::ClassOf(cups, classNo);
    // Has to come before LastCup, which is given the dereferenced class.
    if (!cupClass)
        return nullptr;
    const CupChoice cup = CupRules::LastCup(*cupClass);
    return PlayerRequest<Req>({{prop::class_no, classNo}, {prop::cup_no, cup.cupNo}}, balances);
}

// Takes the cost and the grade limit from the same stored cup as the cup number, so the three
// always describe one cup. The caller supplies only the class number.
template <typename Req, typename Table>
std::shared_ptr<Req> JoinOf(const Table& cups, int32_t classNo, const PlayerBalances& balances) {
    const auto cupClass = CupRules::ClassOf(cups, classNo);
    if (!cupClass)
        return nullptr;
    const CupChoice cup = CupRules::LastCup(*cupClass);
    return PlayerRequest<Req>({{prop::class_no, classNo},
                               {prop::cup_no, cup.cupNo},
                               {prop::cup_cost, cup.cupCost},
                               {prop::car_grade_limit, cup.carGradeLimit}},
                              balances);
}

// Combines three sources: the stored cup gives the cup number and grade limit, the entry gives the
// car, and the caller gives the remaining chances. The request type must offer SetGameItems, or
// the template does not compile.
template <typename Req, typename Table>
std::shared_ptr<Req> RaceStartOf(const Table& cups, int32_t classNo, const RaceEntry& entry,
                                 int32_t remainChance, const RequestKeys& after,
                                 const PlayerBalances& balances) {
    const auto cupClass = CupRules::ClassOf(cups, classNo);
    // The null test must stand first, because CupCount is given the dereferenced class. A class
    // that exists but holds no cups also gives null, as there is no cup to name.
    if (!cupClass || CupRules::CupCount(*cupClass) == 0)
        return nullptr;
    const CupChoice cup = CupRules::LastCup(*cupClass);
    // The list keeps the order written here, which is the order the server reads, so a new key
    // cannot simply go at the end.
    RequestKeys keys = {{prop::car_gasoline, entry.carGasoline},
                        {prop::class_no, classNo},
                        {prop::cup_no, cup.cupNo},
                        {prop::car_no, entry.carNo},
                        {prop::car_lv, entry.carLevel},
                        {prop::car_grade_limit, cup.carGradeLimit},
                        {prop::remain_chance, remainChance}};
    // Keys of one mode follow the seven shared ones: the cup start adds auto_play and has eight,
    // the expert start adds none and stays at seven.
    keys.insert(keys.end(), after.begin(), after.end());
    auto request = PlayerRequest<Req>(keys, balances);
    // The items are not header keys; they travel in a list of the request's own, so they are set
    // after the header is built.
    request->SetGameItems(entry.gameItems);
    return request;
}

// Does no table lookup. The class and cup come from the race as it was started, so a stored table
// replaced during the race cannot make the finish name a different cup.
template <typename Req>
std::shared_ptr<Req> RaceFinishOf(const CupRace& race, const RaceResult& result,
                                  std::vector<uint8_t> packedRun, int32_t startPlace,
                                  const PlayerBalances& balances) {
    // The header wants the time as whole milliseconds, so the float seconds go through RaceTime
    // here and callers must not convert them first.
    auto request =
        PlayerRequest<Req>({{prop::controller_type, result.viewMode},
                            {prop::class_no, race.classNo},
                            {prop::cup_no, race.cupNo},
                            {prop::car_no, result.carNo},
                            {prop::car_lv, result.carLevel},
                            {prop::race_lap, result.laps},
                            {prop::race_time, Game::Common::RaceTime::ToMilliseconds(result.seconds)},
                            {prop::race_position, result.position},
                            {prop::server_key, result.serverKey}},
                           balances);
    // The bytes were taken by value and are moved on at each step, which spares copying the run;
    // packedRun must not be read after this line.
    request->GetGhostTableInfo()->SetGhostInfo(std::move(packedRun));
    // The same key is used twice with different meanings: in the header it holds the result's
    // position, in the ghost record the start place. Swapping the two would still compile.
    request->GetGhostTableInfo()->SetPropTable(prop::race_position, startPlace);
    return request;
}

// Entry cannot be deduced from the arguments, so callers name it next to the request type, while
// Summary follows from the first argument.
template <typename Req, typename Entry, typename Summary>
std::shared_ptr<Req> HistoryRankOf(const Summary& summary, int32_t historyNo,
                                   const PlayerBalances& balances) {
    std::shared_ptr<Entry> entry;
    // The table is keyed by int16_t, so the history number must fit in 16 bits. On success the
    // call also fills entry, which is why entry is read only after this test.
    if (!summary.GetRankTable(static_cast<int16_t>(historyNo), entry))
        return nullptr;
    // The history number itself is not sent; it only picks the entry whose class and cup go out.
    return PlayerRequest<Req>({{prop::class_no, entry->GetPropTable(prop::class_no)},
                               {prop::cup_no, entry->GetPropTable(prop::cup_no)}},
                              balances);
}

} // namespace

// The one form here that takes no balances, so it is built with GameRequest instead of
// PlayerRequest.
std::shared_ptr<gc_ls_game_expert_cup_v2_req> CupRequests::Tables() {
    return GameRequest<gc_ls_game_expert_cup_v2_req>({});
}

// The empty list means the operation adds no keys of its own; the balances are still passed on.
std::shared_ptr<gc_ls_player_expert_cup_rank_summary_req>
CupRequests::RankSummary(const PlayerBalances& balances) {
    return PlayerRequest<gc_ls_player_expert_cup_rank_summary_req>({}, balances);
}

std::shared_ptr<gc_ls_player_cup_class_rank_req> CupRequests::ClassRank(const game_cup_class_table_info& cups,
                                                                        int32_t classNo,
                                                                        const PlayerBalances& balances) {
    return ClassRankOf<gc_ls_player_cup_class_rank_req>(cups, classNo, balances);
}

// The cost sent is the one in the stored table, so a table that is out of date sends an
// out-of-date cost.
std::shared_ptr<gc_ls_player_cup_join_req>
CupRequests::Join(const game_cup_class_table_info& cups, int32_t classNo, const PlayerBalances& balances) {
    return JoinOf<gc_ls_player_cup_join_req>(cups, classNo, balances);
}

// The flag is sent in both states, as 1 or 0, so a start without automatic driving still carries
// the key.
std::shared_ptr<gc_ls_player_cup_race_start_req>
CupRequests::RaceStart(const game_cup_class_table_info& cups, int32_t classNo, const RaceEntry& entry,
                       int32_t remainChance, bool autoPlay, const PlayerBalances& balances) {
    return RaceStartOf<gc_ls_player_cup_race_start_req>(cups, classNo, entry, remainChance,
                                                        {{prop::auto_play, autoPlay ? 1 : 0}}, balances);
}

// Pass the class and cup kept from the race start, not a fresh choice from the table.
std::shared_ptr<gc_ls_player_cup_race_finish_v2_req>
CupRequests::RaceFinish(const CupRace& race, const RaceResult& result, std::vector<uint8_t> packedRun,
                        int32_t startPlace, const PlayerBalances& balances) {
    return RaceFinishOf<gc_ls_player_cup_race_finish_v2_req>(race, result, std::move(packedRun), startPlace,
                                                             balances);
}

std::shared_ptr<gc_ls_player_cup_history_rank_summary_req>
CupRequests::HistoryRankSummary(const PlayerBalances& balances) {
    return PlayerRequest<gc_ls_player_cup_history_rank_summary_req>({}, balances);
}

// Null here means the stored summary has no entry under that number, so the summary has to be held
// before a history rank can be asked for.
std::shared_ptr<gc_ls_player_cup_history_rank_req>
CupRequests::HistoryRank(const player_cup_history_rank_summary_table_info& summary, int32_t historyNo,
                         const PlayerBalances& balances) {
    return HistoryRankOf<gc_ls_player_cup_history_rank_req, player_cup_history_rank_summary_info>(
        summary, historyNo, balances);
}

std::shared_ptr<gc_ls_player_expert_cup_class_rank_req>
CupRequests::ExpertClassRank(const game_expert_cup_class_table_info& cups, int32_t classNo,
                             const PlayerBalances& balances) {
    return ClassRankOf<gc_ls_player_expert_cup_class_rank_req>(cups, classNo, balances);
}

std::shared_ptr<gc_ls_player_expert_cup_join_req>
CupRequests::ExpertJoin(const game_expert_cup_class_table_info& cups, int32_t classNo,
                        const PlayerBalances& balances) {
    return JoinOf<gc_ls_player_expert_cup_join_req>(cups, classNo, balances);
}

// The empty braces stand for the extra keys, so this header ends its own keys with remain_chance.
std::shared_ptr<gc_ls_player_expert_cup_race_start_req>
CupRequests::ExpertRaceStart(const game_expert_cup_class_table_info& cups, int32_t classNo,
                             const RaceEntry& entry, int32_t remainChance, const PlayerBalances& balances) {
    return RaceStartOf<gc_ls_player_expert_cup_race_start_req>(cups, classNo, entry, remainChance, {},
                                                               balances);
}

// Sends the same nine header keys and ghost record as the cup finish; only the request type
// differs, so a key changed in the template changes both modes.
std::shared_ptr<gc_ls_player_expert_cup_race_finish_req>
CupRequests::ExpertRaceFinish(const CupRace& race, const RaceResult& result, std::vector<uint8_t> packedRun,
                              int32_t startPlace, const PlayerBalances& balances) {
    return RaceFinishOf<gc_ls_player_expert_cup_race_finish_req>(race, result, std::move(packedRun),
                                                                 startPlace, balances);
}

std::shared_ptr<gc_ls_player_expert_cup_history_rank_summary_req>
CupRequests::ExpertHistoryRankSummary(const PlayerBalances& balances) {
    return PlayerRequest<gc_ls_player_expert_cup_history_rank_summary_req>({}, balances);
}

// Needs the expert summary and its own entry type; the lookup and the two keys sent are those of
// the cup form.
std::shared_ptr<gc_ls_player_expert_cup_history_rank_req>
CupRequests::ExpertHistoryRank(const player_expert_cup_history_rank_summary_table_info& summary,
                               int32_t historyNo, const PlayerBalances& balances) {
    return HistoryRankOf<gc_ls_player_expert_cup_history_rank_req,
                         player_expert_cup_history_rank_summary_info>(summary, historyNo, balances);
}

// Sends the four numbers just as given, without looking up the class or cup in a stored table, so
// the caller must supply a matching pair.
std::shared_ptr<gc_ls_player_expert_cup_retry_req> CupRequests::Retry(int32_t classNo, int32_t cupNo,
                                                                      int32_t retryItemNo,
                                                                      int32_t retryItemCount,
                                                                      const PlayerBalances& balances) {
    return PlayerRequest<gc_ls_player_expert_cup_retry_req>({{prop::class_no, classNo},
                                                             {prop::cup_no, cupNo},
                                                             {prop::retry_item_no, retryItemNo},
                                                             {prop::retry_item_count, retryItemCount}},
                                                            balances);
}

} // namespace brask::protocol
