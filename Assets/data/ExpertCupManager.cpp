// Assets/data/ExpertCupManager.cpp
#include "Assets/data/ExpertCupManager.h"

#include "Assets/protocol/account/player_answer_info.h"
#include "Assets/protocol/cup/CupClasses.h"
#include "Assets/protocol/vocabulary/prop.h"

namespace Game {

// Hands the expert part of two cup answers to the CupState behind State(), which keeps the data;
// nothing is stored here.
void ExpertCupManager::UpdateExpertCupClassInfo(const brask::protocol::gc_ls_game_expert_cup_v2_ans& ans) {
    State().TakeClassTable(ans.GetExpertClassTableInfo());
}

void ExpertCupManager::UpdateExpertRankSummary(const brask::protocol::gc_ls_player_expert_cup_rank_summary_ans& ans) {
    // An answer without its info block files the summary under class 0 instead of being dropped.
    const int32_t classNo = ans.GetAnswerInfo() != nullptr ? ans.GetAnswerInfo()->GetPropTable(brask::prop::class_no) : 0;
    State().TakeRankSummary(classNo, ans.GetExpertRankSummaryTable());
}

} // namespace Game
