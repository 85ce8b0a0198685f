// Assets/data/StageManager.cpp
#include "Assets/data/StageManager.h"

#include "Assets/data/DataManager.h"
#include "Assets/data/LocalizedNumber.h"
#include "Assets/data/RecordReading.h"
#include "Assets/net/Logging/Log.h"
#include "Assets/protocol/account/gc_ls_game_const_table_ans.h"
#include "Assets/protocol/account/player_answer_info.h"
#include "Assets/protocol/clan/gc_ls_player_make_clan_mission_ans.h"
#include "Assets/protocol/clan/gc_ls_player_make_clan_mission_req.h"
#include "Assets/protocol/cup/game_each_race_condition_table_info.h"
#include "Assets/protocol/cup/game_each_race_position_table_info.h"
#include "Assets/protocol/league/player_world_rank_table_info.h"
#include "Assets/protocol/stage/StageClasses.h"
#include "Assets/protocol/vocabulary/prop.h"
#include "Assets/ui/Localization.h"

namespace Game {
namespace {

using namespace brask::protocol;
using brask::prop;

// Both ranking answers fill the same two fields.
template <typename reqT, typename ansT>
void RequestWorldRanking(StageState& state, HeaderProperties properties, ResultCallback OnComplete) {
    // Stage and mission rankings share these two fields, so the answer that arrives last replaces
    // both, whichever kind it is. The handler refers to the state itself, which must still exist
    // when the answer comes.
    RequestClosure<reqT, ansT>::SendOnOwnHeader(
        properties, true,
        [&state](const std::shared_ptr<ansT>& ans) {
            state.m_playerStageRaceWorldRankInfo = CopyOf(ans->GetTopRankTableInfo());
            state.m_playerStageRaceSurroundWorldRankInfo = CopyOf(ans->GetSurroundRankTableInfo());
        },
        std::move(OnComplete));
}


} // namespace

// Null while there is no manager instance, so callers check before use. The pointer leads into the
// manager's own state and is not a copy.
StageState* StageManager::GetState() {
    StageManager* manager = GetInstance();
    return manager != nullptr ? &manager->State() : nullptr;
}

// Sends nothing: the stage table comes from the constant table already in the store, and
// OnComplete runs before this method returns. With no store or constant table the result is 0 and
// m_stage_table keeps its old value.
void StageState::RequestStage(ResultCallback OnComplete) {
    DataStore* store = DataManager::GetStore();
    if (store == nullptr || store->gameConstTable == nullptr) {
        Tovrel::Logging::Log::Error("StageManager: RequestStage before the constant table was loaded");
        OnComplete(0);
        return;
    }
    m_stage_table = store->gameConstTable->GetStageTableInfo();
    OnComplete(kResultSuccess);
}

// Only a successful answer touches the table, so a failure leaves the previous one in place. A
// success without a reward record sets it to null.
void StageState::RequestStageReward(ResultCallback OnComplete) {
    RequestClosure<gc_ls_game_stage_reward_table_req, gc_ls_game_stage_reward_table_ans>::SendOnOwnHeader(
        {}, false,
        [this](const std::shared_ptr<gc_ls_game_stage_reward_table_ans>& ans) {
            m_stage_reward_table = CopyOf(ans->GetStageRewardInfo());
        },
        std::move(OnComplete));
}

// Replaces the whole player stage table, unlike RequestRaceReset, which merges into it. The stage
// number is remembered only on success, so after a failure m_stageNo still names the stage opened
// before.
void StageState::RequestPlayerStageOpen(int32_t stage_no, int32_t stage_type, ResultCallback OnComplete) {
    RequestClosure<gc_ls_player_stage_new_open_req, gc_ls_player_stage_new_open_ans>::SendOnOwnHeader(
        {{prop::stage_no, stage_no}, {prop::stage_type, stage_type}}, true,
        [this, stage_no](const std::shared_ptr<gc_ls_player_stage_new_open_ans>& ans) {
            m_player_stage_table.reset();
            m_player_stage_current_table.reset();
            m_player_stage_table = CopyOf(ans->GetStageTableInfo());
            // Also works out m_curLastRankedRaceNo, which RequestRaceReset later sends together
            // with m_stageNo. The answer's current table is dereferenced, so a successful answer
            // has to carry one.
            UpdatePlayerStageCurrentTable(*ans->GetStageCurTableInfo());
            m_stageNo = stage_no;
        },
        std::move(OnComplete));
}

// The three race tables are replaced together, so they describe the same stage once OnComplete
// runs. m_stageNo is not changed by this request; only RequestPlayerStageOpen sets it here.
void StageState::RequestStageInfo(int32_t stage_no, ResultCallback OnComplete) {
    RequestClosure<gc_ls_game_stage_race_table_req, gc_ls_game_stage_race_table_ans>::SendOnOwnHeader(
        {{prop::stage_no, stage_no}}, false,
        [this](const std::shared_ptr<gc_ls_game_stage_race_table_ans>& ans) {
            m_raceTable = CopyOf(ans->GetRaceTableInfo());
            m_racePosTable = CopyOf(ans->GetRacePositionTable());
            m_raceConTable = CopyOf(ans->GetRaceConditionTable());
        },
        std::move(OnComplete));
}

void StageState::RequestStageRaceWorldRanking(int32_t stage_no, int32_t race_no, ResultCallback OnComplete) {
    RequestWorldRanking<gc_ls_player_stage_race_world_rank_req, gc_ls_player_stage_race_world_rank_ans>(
        *this, {{prop::stage_no, stage_no}, {prop::race_no, race_no}}, std::move(OnComplete));
}

// The number passed as stage_no is sent as the mission number, and no race number goes with it.
void StageState::RequestSPMissionRaceWorldRanking(int32_t stage_no, ResultCallback OnComplete) {
    RequestWorldRanking<gc_ls_player_mission_race_world_rank_req, gc_ls_player_mission_race_world_rank_ans>(
        *this, {{prop::mission_no, stage_no}}, std::move(OnComplete));
}

// Loads the missions and the player's progress in one answer. m_selectedSpecialMissionNo is left
// alone, so the getters below look the same number up in the new table.
void StageState::RequestSpecialMissionTableInfo(ResultCallback OnComplete) {
    RequestClosure<gc_ls_player_mission_table_req, gc_ls_player_mission_table_ans>::SendOnOwnHeader(
        {}, true,
        [this](const std::shared_ptr<gc_ls_player_mission_table_ans>& ans) {
            m_specialMissionTable = CopyOf(ans->GetMissionTableInfo());
            m_specialMissionProgressTable = CopyOf(ans->GetProgressTableInfo());
        },
        std::move(OnComplete));
}

// The key is read when the request is sent and set to 0 only after a success, so a failed request
// can be repeated with the same key. OnComplete already sees the new mission number and the
// cleared key.
void StageState::RequestMakeClanMission(ResultCallback OnComplete) {
    RequestClosure<gc_ls_player_make_clan_mission_req, gc_ls_player_make_clan_mission_ans>::SendOnOwnHeader(
        {{prop::clan_mission_key, clanMissionKey}}, true,
        [this](const std::shared_ptr<gc_ls_player_make_clan_mission_ans>& ans) {
            clanMissionNo = ans->GetAnswerInfo()->GetPropTable(prop::clan_mission_no);
            clanMissionKey = 0;
        },
        std::move(OnComplete));
}

// Sends the stage and race numbers as they stand at the call, even when the race number is 0
// because there is nothing to reset. On success the current table is replaced and the race number
// worked out anew from it, while the stage table takes in only the stages the answer names.
void StageState::RequestRaceReset(ResultCallback OnComplete) {
    RequestClosure<gc_ls_player_stage_race_rest_req, gc_ls_player_stage_race_rest_ans>::SendOnOwnHeader(
        {{prop::stage_no, m_stageNo}, {prop::race_no, m_curLastRankedRaceNo}}, true,
        [this](const std::shared_ptr<gc_ls_player_stage_race_rest_ans>& ans) {
            UpdatePlayerStageCurrentTable(*ans->GetStageCurTableInfo());
            UpdatePlayerStageTable(*ans->GetStageTableInfo());
        },
        std::move(OnComplete));
}

// Keeps its own copy and derives the race a reset would clear. With 5 races of which 1 to 3 are
// complete the number is 3; with 1 and 3 complete it is also 3, since gaps do not stop the search;
// with all 5 complete, or with an empty table, it is 0.
void StageState::UpdatePlayerStageCurrentTable(const player_stage_current_table_info& currentTable) {
    m_curLastRankedRaceNo = 0;
    m_player_stage_current_table = std::make_shared<player_stage_current_table_info>(currentTable);
    m_curLastRankedRaceNo = LastResettableRace(m_player_stage_current_table->GetStageCurrentTable());
}

// Merges the given stages into the held table and keeps the others. With stages 1, 2, 3 held and
// an answer for 2, the entries are set in the order 1, 3, 2.
void StageState::UpdatePlayerStageTable(const player_stage_table_info& stageTable) {
    if (m_player_stage_table == nullptr)
        m_player_stage_table = player_stage_table_info::New();
    // The generated table sets a present key in place; removing first puts the entry last, as the
    // store's other maps keyed by number do.
    auto merged = player_stage_table_info::New();
    // Stages the answer also names are skipped here, so that the second loop adds them at the end.
    // The entries kept are the same shared objects as before.
    for (const auto& [stage, entry] : m_player_stage_table->GetStageTable()) {
        std::shared_ptr<player_stage_info> replaced;
        if (!stageTable.GetStageTable(stage, replaced))
            merged->SetStageTable(stage, entry);
    }
    // Incoming entries are copied, so the table does not share them with the answer; a null entry
    // is stored as null.
    for (const auto& [stage, entry] : stageTable.GetStageTable())
        merged->SetStageTable(stage, entry != nullptr ? std::make_shared<player_stage_info>(*entry) : nullptr);
    // The merged table is a new object, so whoever still holds the former pointer keeps seeing the
    // former contents. A screen needs to fetch the table again after an update.
    m_player_stage_table = std::move(merged);
}

namespace {

// Looks the selected number up at each call rather than caching the mission, so a new selection or
// a reloaded table takes effect at once. The result is null while the mission table is not loaded,
// and the getters below rely on that. The table's keys are 16 bits wide, hence the cast.
std::shared_ptr<game_mission_info> SelectedMission(const StageState& state) {
    std::shared_ptr<game_mission_info> mission;
    if (state.m_specialMissionTable != nullptr)
        state.m_specialMissionTable->GetMissionTable(static_cast<int16_t>(state.m_selectedSpecialMissionNo), mission);
    return mission;
}

} // namespace

// 0 stands for no mission found; GetDifficultString turns that 0 into an empty text.
int32_t StageState::get_selectedSpecialMissionDifficultyNo() const {
    const std::shared_ptr<game_mission_info> mission = SelectedMission(*this);
    return mission != nullptr ? mission->GetPropTable(prop::difficulty_no) : 0;
}

std::shared_ptr<game_mission_info> StageState::get_selectedSpecialMissionInfo() const {
    return SelectedMission(*this);
}

std::shared_ptr<game_each_race_position_table_info> StageState::get_specialMissionRacePosTable() const {
    const std::shared_ptr<game_mission_info> mission = SelectedMission(*this);
    return mission != nullptr ? mission->GetRacePositionTable() : nullptr;
}

std::shared_ptr<game_each_race_condition_table_info> StageState::get_specialMissionRaceConTable() const {
    const std::shared_ptr<game_mission_info> mission = SelectedMission(*this);
    return mission != nullptr ? mission->GetRaceConditionTable() : nullptr;
}

// Stages 501 to 504 share one fixed label that does not pass through Localization; 500 and 505 are
// still shown as numbers.
std::string StageState::get_stageNoString() const {
    if (m_stageNo >= 501 && m_stageNo <= 504)
        return "Bonus";
    return std::to_string(m_stageNo);
}

// The race mode decides which number the text shows: modes 2, 3 and 5 use the lap, the others the
// rank. With mode 3, rank 1 and lap 2 the number is 2; with mode 4 it is 1. Any mode not named
// here falls through to the normal text.
std::string StageManager::GetMissionModeSubject(int32_t raceModeNo, int32_t rank, int32_t lap) {
    if (raceModeNo == 2 || raceModeNo == 3 || raceModeNo == 5)
        return LocalizeWithNumber("MODE_ELIMINATION_OR_TIME_ATTACK", lap);
    if (raceModeNo == 4)
        return LocalizeWithNumber("MODE_BOSS", rank);
    return LocalizeWithNumber("MODE_NORMAL", rank);
}

// Difficulties 1 to 6 have a text key of their own, so 3 looks up SUI_TITLE_D3. Anything outside
// that range gives an empty string without a lookup.
std::string StageManager::GetDifficultString(int32_t diff) {
    if (diff < 1 || diff > 6)
        return std::string();
    return Localization::Localize("SUI_TITLE_D" + std::to_string(diff));
}

} // namespace Game
