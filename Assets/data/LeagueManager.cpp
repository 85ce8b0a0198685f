// Assets/data/LeagueManager.cpp
#include "Assets/data/LeagueManager.h"

#include "Assets/data/DataManager.h"
#include "Assets/data/LocalizedNumber.h"
#include "Assets/data/RecordReading.h"
#include "Assets/net/Common/Util.h"
#include "Assets/net/Components/AuthConnector.h"
#include "Assets/protocol/account/PlayerNumber.h"
#include "Assets/protocol/account/player_answer_info.h"
#include "Assets/protocol/account/player_money_info.h"
#include "Assets/protocol/garage/player_card_table_info.h"
#include "Assets/protocol/league/LeagueClasses.h"
#include "Assets/protocol/vocabulary/error_code.h"
#include "Assets/protocol/vocabulary/prop.h"
#include "Assets/ui/Localization.h"

namespace Game {
namespace {

using namespace brask::protocol;
using brask::prop;
using Common::Util;

// Holds the league as the client last heard of it: its progress, the season's definition, the
// player's class, ranks and rewards, and the time left. RequestGameLeagueData loads the definition
// that fits m_leagueProgress, and each rank summary goes through OnSummary, which may move that
// progress and then takes the new definition itself. The normal and the amateur league share one
// close time and one race list, which TakeDefinition replaces. Requests that have nothing to ask
// call their callback with success before they return, so callers must be ready for it to run at
// once.
constexpr int64_t kSecondsPerMinute = 60;
constexpr int64_t kSecondsPerHour = 3600;
constexpr int64_t kSecondsPerDay = 86400;

// Looks at the player data's game_league_progress, a separate value from m_leagueProgress. A
// missing player manager counts as closed, so no request goes out before it exists.
bool LeagueClosed() {
    PlayerDataManager* player = PlayerDataManager::get_instance();
    return player == nullptr || player->game_league_progress == 0;
}

// The remaining values are the ones with a definition to load: 1 is the normal league and 2 the
// amateur one.
bool NothingToFetch(int32_t progress) {
    return progress == 0 || progress == 3;
}

std::string HoursText(int64_t seconds) {
    return std::to_string(seconds / kSecondsPerHour) + "h";
}

// Gives the minutes within the hour, without a leading zero except for the text 00m. 7500 seconds
// are 125 minutes and read 5m; 3600 seconds, or a time already past, read 00m.
std::string MinutesText(int64_t seconds) {
    const int64_t minutes = seconds / kSecondsPerMinute % 60;
    return minutes <= 0 ? "00m" : std::to_string(minutes) + "m";
}

// Seconds from the server's now to the next midnight of its date.
int64_t SecondsToMidnight() {
    const int64_t now = Util::GetCompensationTime();
    // Adding a day and taking the remainder again keeps the time of day from going negative for a
    // negative now. With now = 90000 the day started at 86400 and 82800 seconds, or 23 hours, are
    // left. Exactly at midnight the result is a full 86400, so it is never zero.
    const int64_t dayStart = now - ((now % kSecondsPerDay) + kSecondsPerDay) % kSecondsPerDay;
    return dayStart + kSecondsPerDay - now;
}

} // namespace

// The pointer leads into the manager, which keeps ownership. It is null while there is no manager,
// so callers have to test it.
LeagueState* LeagueManager::GetState() {
    LeagueManager* manager = GetInstance();
    return manager != nullptr ? &manager->State() : nullptr;
}

// Replaces held with a copy of the definition and refreshes what both league kinds share. If the
// copy is null, held ends up null, while the close time, the race list and the reward table keep
// their earlier values.
template <typename Definition>
void LeagueState::TakeDefinition(const std::shared_ptr<Definition>& definition, std::shared_ptr<Definition>& held) {
    held = CopyOf(definition);
    if (held == nullptr)
        return;
    mRemainDateTime = Util::TimestampToDateTime(held->GetPropTable(prop::close_time));
    Util::SetTimeGap(held->GetPropTable(prop::server_side_time));
    // Starts from an empty map, so races of the former season do not linger, not even when the new
    // definition has no race table.
    m_leagueRaceInfo = OrderedMap<int16_t, std::shared_ptr<game_league_race_info>>();
    if (held->GetRaceTableInfo() != nullptr) {
        for (const auto& [raceNo, race] : held->GetRaceTableInfo()->GetRaceTable())
            m_leagueRaceInfo.Set(raceNo, race);
    }
    m_reward_table_info = CopyOf(held->GetRewardTableInfo());
}

void LeagueState::RequestGameLeagueData(ResultCallback OnComplete) {
    if (LeagueClosed() || NothingToFetch(m_leagueProgress)) {
        OnComplete(kResultSuccess);
        return;
    }
    RequestClosure<gc_ls_game_league_req, gc_ls_game_league_ans>::SendGameTable(
        [this](const std::shared_ptr<gc_ls_game_league_ans>& ans) {
            // The progress is read when the answer arrives, not when the request left. If it has
            // become 0 or 3 by then, the answer is passed over.
            if (m_leagueProgress == 2) {
                TakeDefinition(ans->GetAmateurLeagueInfo(), m_amateurLeagueInfo);
            } else if (m_leagueProgress == 1) {
                TakeDefinition(ans->GetLeagueInfo(), m_leagueInfo);
                // Daily rank rewards come with the normal league's definition alone. They are
                // cleared when that definition is missing, so they cannot belong to another
                // season.
                m_daily_rank_reward_table =
                    m_leagueInfo != nullptr ? CopyOf(m_leagueInfo->GetDailyRewardTableInfo()) : nullptr;
            }
        },
        std::move(OnComplete));
}

void LeagueState::RequestPlayerLeagueRaceRankSummary(ResultCallback OnComplete) {
    if (LeagueClosed() || NothingToFetch(m_leagueProgress)) {
        OnComplete(kResultSuccess);
        return;
    }
    SendSummary(false, std::move(OnComplete));
}

// Unlike the request above, this one is also sent at progress 0 or 3, which lets a player inside
// the league learn that a new one has begun.
void LeagueState::RequestPlayerLeagueRaceRankSummaryInLeague(ResultCallback OnComplete) {
    if (LeagueClosed()) {
        OnComplete(kResultSuccess);
        return;
    }
    // Makes the next RequestLeagueClassReward ask the server again instead of answering from the
    // held table.
    m_ClassRewardTable.reset();
    SendSummary(true, std::move(OnComplete));
}

void LeagueState::SendSummary(bool inLeague, ResultCallback OnComplete) {
    using Closure = RequestClosure<gc_ls_player_league_race_rank_summary_v2_req, gc_ls_player_league_race_rank_summary_v2_ans>;
    const int32_t leagueNo = m_leagueInfo != nullptr ? m_leagueInfo->GetPropTable(prop::league_no) : 0;
    const std::pair<int16_t, int32_t> inLeagueKey{prop::league_req_type, 1};
    // At progress 1 the league is named by its number, or by 0 when no definition is held yet; at
    // any other progress the request carries a league type instead.
    const std::pair<int16_t, int32_t> leagueKey = m_leagueProgress == 1 ? std::pair<int16_t, int32_t>{prop::league_no, leagueNo}
                                                                        : std::pair<int16_t, int32_t>{prop::league_type, 1};
    const auto handler = [this, inLeague, OnComplete = std::move(OnComplete)](
                             const std::shared_ptr<gc_ls_player_league_race_rank_summary_v2_ans>& ans) {
        // The state is updated first, so OnComplete already sees the new values. It is called for
        // failed results too, with the result code, so the caller is not left waiting on an answer
        // that holds an error.
        OnSummary(*ans, inLeague);
        OnComplete(Closure::ResultOf(*ans));
    };
    if (inLeague)
        Closure::SendOnOwnHeaderEveryResult({inLeagueKey, leagueKey}, true, handler);
    else
        Closure::SendOnOwnHeaderEveryResult({leagueKey}, true, handler);
}

// Shared by both summary requests. A failed result, or an answer without a header, changes
// nothing, except that an expired league outside the league still takes the progress from the
// header. On success the order matters: the tests against the old m_leagueProgress come before it
// is overwritten.
template <typename Answer>
void LeagueState::OnSummary(const Answer& ans, bool inLeague) {
    const int32_t result = static_cast<int16_t>(ans.GetResult());
    const std::shared_ptr<player_answer_info>& header = ans.GetAnswerInfo();
    // Within the league an expired result is treated like any other failure and falls to the check
    // below.
    if (result == static_cast<int16_t>(brask::error_code::lobby::expired_league) && !inLeague) {
        m_leagueProgress = header != nullptr ? header->GetPropTable(prop::league_progress) : m_leagueProgress;
        return;
    }
    if (result != kResultSuccess || header == nullptr)
        return;
    const int32_t progress = header->GetPropTable(prop::league_progress);
    if (progress == 2) {
        // The amateur definition is taken from each such answer, the normal one just when the
        // progress changes to 1. While it stays 1 the held definition is kept.
        TakeDefinition(ans.GetAmateurLeagueInfo(), m_amateurLeagueInfo);
    } else if (progress == 1 && m_leagueProgress != 1) {
        // Marks the step into the normal league from progress 2 or 3, seen from inside the league.
        // Going from 2 to 1 sets it; going from 0 to 1 leaves it as it was.
        if (inLeague && (m_leagueProgress == 2 || m_leagueProgress == 3))
            m_normalLeagueEnter = true;
        TakeDefinition(ans.GetLeagueInfo(), m_leagueInfo);
        if (inLeague && m_leagueInfo != nullptr)
            m_daily_rank_reward_table = CopyOf(m_leagueInfo->GetDailyRewardTableInfo());
    }
    // Must stay below the tests above: set earlier, the old and new progress would be equal, and a
    // normal league that has just begun would never get its definition.
    m_leagueProgress = progress;
    if (!inLeague)
        m_leagueGroupNo = header->GetPropTable(prop::group_no);
    m_classNo = header->GetPropTable(prop::class_no);
    m_lastClassNo = header->GetPropTable(prop::last_class_no);
    m_RewardType = header->GetPropTable(prop::league_reward_type);

    // The summary may also carry the player's new money and cards. Either part can be absent, and
    // the store then keeps what it has.
    if (DataStore* store = DataManager::GetStore()) {
        if (ans.GetMoneyInfo() != nullptr)
            store->UpdatePlayerMoneyInfo(ans.GetMoneyInfo()->GetPropTable());
        if (ans.GetCardTableInfo() != nullptr)
            store->UpdatePlayerCardInfoDic(ans.GetCardTableInfo()->GetCardTable());
    }
    // Type 1 brings daily rewards and type 2 final ones. Outside the league each type clears the
    // other's tables; inside it they stay until type 0 clears all three. Type 0 outside the league
    // touches none of them.
    if (m_RewardType == 1) {
        m_daily_reward_table = CopyOf(ans.GetLeagueDailyRewardTable());
        if (!inLeague) {
            m_leagueDailyDays = header->GetPropTable(prop::league_daily_days);
            m_leagueDailyRank = header->GetPropTable(prop::league_daily_rank);
            m_league_final_rank_table.reset();
            m_final_reward_table.reset();
        }
    } else if (m_RewardType == 2) {
        m_league_final_rank_table = CopyOf(ans.GetFinalLeagueRankTable());
        m_final_reward_table = CopyOf(ans.GetLeagueFinalRewardTable());
        if (!inLeague)
            m_daily_reward_table.reset();
    } else if (m_RewardType == 0 && inLeague) {
        m_daily_reward_table.reset();
        m_league_final_rank_table.reset();
        m_final_reward_table.reset();
    }
    m_all_race_rank_table = CopyOf(ans.GetAllRaceRankTableInfo());
    const auto top = CopyOf(ans.GetTopRankTableInfo());
    const auto local = CopyOf(ans.GetSurroundRankTableInfo());
    // Rankings are replaced track by track, so a track the answer does not list keeps the ranking
    // from an earlier one.
    if (top != nullptr) {
        for (const auto& [track, ranking] : top->GetLeagueWorldRankTable())
            if (ranking != nullptr)
                UpdateLeagueRaceWorldRankTop(track, *ranking);
    }
    if (local != nullptr) {
        for (const auto& [track, ranking] : local->GetLeagueWorldRankTable())
            if (ranking != nullptr)
                UpdateLeagueRaceWorldRankLocal(track, *ranking);
    }
    if (ans.GetLeagueRankTable() != nullptr)
        UpdateLeageuRankTable(*ans.GetLeagueRankTable());
    m_seasonTopTable = CopyOf(ans.GetTopRankInfo());
    m_seasonLocalTable = CopyOf(ans.GetSurroundRankInfo());
}

void LeagueState::RequestLeagueHistorySummaryData(ResultCallback OnComplete) {
    const int32_t leagueNo = m_leagueInfo != nullptr ? m_leagueInfo->GetPropTable(prop::league_no) : 0;
    RequestClosure<gc_ls_player_league_history_summary_req, gc_ls_player_league_history_summary_ans>::SendOnOwnHeader(
        {{prop::league_no, leagueNo}}, true,
        [this](const std::shared_ptr<gc_ls_player_league_history_summary_ans>& ans) {
            // Emptied for each answer handled here, so one without a table leaves an empty history
            // and not the previous one.
            m_HistorySummaryDic = OrderedMap<int16_t, std::shared_ptr<player_league_history_summary_info>>();
            if (ans->GetHistorySummaryTable() != nullptr) {
                for (const auto& [key, entry] : ans->GetHistorySummaryTable()->GetHistorySummaryTable())
                    m_HistorySummaryDic.Set(key, entry);
            }
        },
        std::move(OnComplete));
}

void LeagueState::RequestLeagueClassReward(ResultCallback OnComplete) {
    // The held table answers later calls until an in-league summary request drops it. An answer
    // without a table leaves it null, and the next call asks again.
    if (m_ClassRewardTable != nullptr) {
        OnComplete(kResultSuccess);
        return;
    }
    RequestClosure<gc_ls_game_league_reward_table_req, gc_ls_game_league_reward_table_ans>::SendGameTable(
        [this](const std::shared_ptr<gc_ls_game_league_reward_table_ans>& ans) {
            m_ClassRewardTable = CopyOf(ans->GetLeagueClassReward());
        },
        std::move(OnComplete));
}

// One map serves all leagues and classes: it holds the answer handled last and does not record
// which league or class that was. Callers should read it on completion, before asking for another.
void LeagueState::RequestLeagueHistoryDetailData(int32_t leagueNo, int32_t classNo, ResultCallback OnComplete) {
    RequestClosure<gc_ls_player_league_history_rank_req, gc_ls_player_league_history_rank_ans>::SendOnOwnHeader(
        {{prop::league_no, leagueNo}, {prop::class_no, classNo}}, true,
        [this](const std::shared_ptr<gc_ls_player_league_history_rank_ans>& ans) {
            m_HistoryRankInfoDic = OrderedMap<int16_t, std::shared_ptr<player_league_history_rank_info>>();
            if (ans->GetHistoryRankTable() != nullptr) {
                for (const auto& [key, entry] : ans->GetHistoryRankTable()->GetHistoryRankTable())
                    m_HistoryRankInfoDic.Set(key, entry);
            }
        },
        std::move(OnComplete));
}

// Keeps a copy of the whole table, then picks out the player's own row for the class rating, rank,
// race time and points. When the player is not in the table, those four keep their earlier values.
void LeagueState::UpdateLeageuRankTable(const player_league_rank_table_info& table) {
    m_league_rank_table = std::make_shared<player_league_rank_table_info>(table);
    for (const auto& [rank, row] : m_league_rank_table->GetLeagueRankTable()) {
        if (row == nullptr)
            continue;
        if (PlayerNumber::OfRow(*row) != AuthConnector::playerID)
            continue;
        m_classRating = row->GetPropTable(prop::class_rating);
        m_leagueRank = rank;
        m_leagueRaceTime = row->GetPropTable(prop::race_time);
        m_leaguePoint = row->GetPropTable(prop::league_rank_point);
    }
}

// The track's ranking is replaced whole, not merged with the old rows; other tracks are left
// alone.
void LeagueState::UpdateLeagueRaceWorldRankTop(int32_t trackUniqNo, const player_world_rank_table_info& top) {
    m_leagueWorldRankTopDic.Remove(trackUniqNo);
    m_leagueWorldRankTopDic.Set(trackUniqNo, std::make_shared<player_world_rank_table_info>(top));
}

void LeagueState::UpdateLeagueRaceWorldRankLocal(int32_t trackUniqNo, const player_world_rank_table_info& local) {
    m_leagueWorldRankLocalDic.Remove(trackUniqNo);
    m_leagueWorldRankLocalDic.Set(trackUniqNo, std::make_shared<player_world_rank_table_info>(local));
}

// Class 3 gives LEVEL_3. Anything outside 1 to 7 gives an empty key, which get_classNoStringLocal
// returns as it is without looking up a text.
std::string LeagueState::GetClassNoKey(int32_t classNo) {
    return classNo >= 1 && classNo <= 7 ? "LEVEL_" + std::to_string(classNo) : std::string();
}

std::string LeagueState::get_classNoStringLocal() const {
    const std::string key = GetClassNoKey(m_classNo);
    return key.empty() ? key : Localization::Localize(key);
}

// Goes negative once the league has closed, so the getters that build on it must cope with values
// below zero.
int64_t LeagueState::RemainSeconds() const {
    return mRemainDateTime - Util::GetCompensationTime();
}

// Drops the part of an hour, towards zero: 5400 seconds give 1, where get_RemainHourFloat gives
// 1.5, and half an hour past the close gives 0.
int32_t LeagueState::get_RemainHourInt() const {
    return static_cast<int32_t>(RemainSeconds() / kSecondsPerHour);
}

float LeagueState::get_RemainHourFloat() const {
    return static_cast<float>(static_cast<double>(RemainSeconds()) / static_cast<double>(kSecondsPerHour));
}

// With 93600 seconds left, which is 26 hours, the normal league shows 2h and the amateur league
// 26h. The minutes are a separate text from get_RemainMinute.
std::string LeagueState::get_RemainHour() const {
    const int64_t gap = RemainSeconds();
    if (gap <= 0)
        return "00h";
    // The normal league shows the hours within the day; the amateur league every hour left.
    return HoursText(m_leagueProgress == 1 ? gap % kSecondsPerDay : gap);
}

std::string LeagueState::get_RemainMinute() const {
    return MinutesText(RemainSeconds());
}

// Returns a moment, not a number of seconds: the close time moved back by the whole days still
// left. With 2 days and 5 hours to go it lies 5 hours from now; with less than a day left, or
// after the close, it is the close time itself.
int64_t LeagueState::get_RemainDailySecond() const {
    const int64_t days = RemainSeconds() / kSecondsPerDay;
    return days > 0 ? mRemainDateTime - days * kSecondsPerDay : mRemainDateTime;
}

// Counts to the end of the server's day whatever the league's close time is. At midnight exactly
// it reads 24h.
std::string LeagueState::get_DailyRemainHour() const {
    const int64_t gap = SecondsToMidnight();
    return gap <= 0 ? "00h" : HoursText(gap);
}

std::string LeagueState::get_DailyRemainMinute() const {
    return MinutesText(SecondsToMidnight());
}

// A moment 86400 seconds after the time of the call, so it moves on with each call and is not tied
// to midnight.
int64_t LeagueState::get_DailyRemainCloseTime() const {
    return Util::GetUniversalTime() + kSecondsPerDay;
}

std::string LeagueState::get_LeagueRemainString() const {
    // Stays 0 when the definition for the current progress is not loaded. The texts below are then
    // worked out from that zero.
    int64_t closeTime = 0;
    if (m_leagueProgress == 1 && m_leagueInfo != nullptr)
        closeTime = m_leagueInfo->GetPropTable(prop::close_time);
    else if (m_leagueProgress != 1 && m_amateurLeagueInfo != nullptr)
        closeTime = m_amateurLeagueInfo->GetPropTable(prop::close_time);
    const int32_t days = Util::GetCurTimeGapDays(closeTime);
    const int32_t hours = Util::GetCurTimeGapHours(closeTime);
    const int32_t minutes = Util::GetCurTimeGapMinutes(closeTime);
    // Shows just the largest unit that is above zero, so 2 days and 5 hours read as 2 days. The
    // last text serves when less than a minute is left and also when the time has passed.
    if (days > 0)
        return LocalizeWithNumber("REMAIN_DAY_IN_MAIN", days);
    if (hours > 0)
        return LocalizeWithNumber("REMAIN_HOUR_IN_MAIN", hours);
    if (minutes > 0)
        return LocalizeWithNumber("REMAIN_MIN_IN_MAIN", minutes);
    return LocalizeWithNumber("REMAIN_ONE_MINUTE_IN_MAIN", minutes);
}

// Hands over the definition request first and the rank summary second. The definition is chosen by
// the progress known beforehand; if the summary reports that the normal or the amateur league has
// begun since, OnSummary takes that definition from its own answer. The steps hold a plain pointer
// to the manager's state, so the manager must outlive the coroutine.
Orvex::ManagedCoroutine LeagueManager::ReloadLeagueData(ReloadComplete* OnComplete) {
    LeagueState* state = &State();
    return ReloadSequence::Run(
        ReloadSequence::Make({[state](ResultCallback done) { state->RequestGameLeagueData(std::move(done)); },
                              [state](ResultCallback done) {
                                  state->RequestPlayerLeagueRaceRankSummary(std::move(done));
                              }},
                             ReloadSequence::OnFailure::kWaitForRetry),
        OnComplete);
}

// Reloads the definition alone; the player's class, ranks and rewards stay as the last summary
// left them.
Orvex::ManagedCoroutine LeagueManager::ReloadLeagueDataInLeague(ReloadComplete* OnComplete) {
    LeagueState* state = &State();
    return ReloadSequence::Run(
        ReloadSequence::Make({[state](ResultCallback done) { state->RequestGameLeagueData(std::move(done)); }},
                             ReloadSequence::OnFailure::kWaitForRetry),
        OnComplete);
}

} // namespace Game
