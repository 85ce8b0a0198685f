// Assets/data/CupManager.cpp
#include "Assets/data/CupManager.h"

#include "Assets/data/ExpertCupManager.h"
#include "Assets/data/RankData.h"
#include "Assets/data/RecordReading.h"
#include "Assets/protocol/account/player_answer_info.h"
#include "Assets/protocol/cup/CupClasses.h"
#include "Assets/protocol/cup/CupRules.h"
#include "Assets/protocol/vocabulary/prop.h"
#include "OrvexEngine/Api/Object.h"

namespace Game {
namespace {

using namespace brask::protocol;
using brask::prop;

// Each of the two requests here fills the shared class or chance records through CupState, stores
// its own season or point values, then hands the same answer to the expert manager if one is
// alive. The season has to be in place before the rank summary, because the summary's handler
// turns the player's points into a level with the season's point tables and leaves the level alone
// without them. ReloadCupData keeps that order. The season getters read what the last answers
// left.
ExpertCupManager* LiveExpertManager() {
    ExpertCupManager* expert = ExpertCupManager::get_instance();
    return OrvexEngine::Object(expert) ? expert : nullptr;
}

} // namespace

void CupManagerState::RequestGameCup(ResultCallback OnComplete) {
    RequestClosure<gc_ls_game_expert_cup_v2_req, gc_ls_game_expert_cup_v2_ans>::SendGameTable(
        [this](const std::shared_ptr<gc_ls_game_expert_cup_v2_ans>& ans) {
            TakeClassTable(ans->GetClassTableInfo());
            m_CupSeasonInfo = CopyOf(ans->GetCupSeasonInfo());
            if (m_CupSeasonInfo != nullptr && ans->GetCupSeasonInfo() != nullptr) {
                // The two nested point tables get copies of their own, set over whatever the
                // season's copy holds for them. HasSeason later asks for both.
                m_CupSeasonInfo->SetPointClassRankInfo(CopyOf(ans->GetCupSeasonInfo()->GetPointClassRankInfo()));
                m_CupSeasonInfo->SetPointRewardTableInfo(CopyOf(ans->GetCupSeasonInfo()->GetPointRewardTableInfo()));
            }
            if (ExpertCupManager* expert = LiveExpertManager())
                expert->UpdateExpertCupClassInfo(*ans);
        },
        std::move(OnComplete));
}

void CupManagerState::RequestCupRankSummary(ResultCallback OnComplete) {
    RequestClosure<gc_ls_player_expert_cup_rank_summary_req, gc_ls_player_expert_cup_rank_summary_ans>::SendOnOwnHeader(
        {}, true,
        [this](const std::shared_ptr<gc_ls_player_expert_cup_rank_summary_ans>& ans) {
            const std::shared_ptr<player_answer_info>& header = ans->GetAnswerInfo();
            TakeRankSummary(header != nullptr ? header->GetPropTable(prop::class_no) : 0, ans->GetRankSummaryTable());
            m_myPoint = header != nullptr ? header->GetPropTable(prop::point) : 0;
            // An old level of 0 stands for no saved baseline. It is saved before UpdatePointLevel
            // runs, so it pairs the new points with the level held before this answer.
            if (MyOldPointLv() == 0)
                RankData::get_instance()->SetCupPointOldData(m_myPointLv, m_myPoint);
            UpdatePointLevel();
            if (ExpertCupManager* expert = LiveExpertManager())
                expert->UpdateExpertRankSummary(*ans);
        },
        std::move(OnComplete));
}

// The current level goes in as the fallback, which is how it survives when no level fits.
void CupManagerState::UpdatePointLevel() {
    if (HasSeason())
        m_myPointLv = CupRules::PointLevel(*m_CupSeasonInfo, m_myPoint, m_myPointLv);
}

int32_t CupManagerState::MyOldPoint() const {
    return RankData::get_instance()->CupOldPoint();
}

int32_t CupManagerState::MyOldPointLv() const {
    return RankData::get_instance()->CupOldPointLv();
}

Orvex::ColorLayout CupManagerState::GetClassBgColor(int32_t classNo) {
    const ExpertCupManager* expert = LiveExpertManager();
    if (expert != nullptr && expert->isExpertCup)
        return {1.0f, 215.0f / 255.0f, 0.0f, 1.0f};
    return GetClassColor(classNo);
}

bool CupManagerState::HasSeason() const {
    // The CupRules calls take the season by reference, so the pointer and both tables are checked
    // before any of them runs.
    return m_CupSeasonInfo != nullptr && m_CupSeasonInfo->GetPointRewardTableInfo() != nullptr &&
           m_CupSeasonInfo->GetPointClassRankInfo() != nullptr;
}

int32_t CupManagerState::GetMyPoint(int32_t lv) const {
    return HasSeason() ? CupRules::LevelPoint(*m_CupSeasonInfo, lv) : 0;
}

int32_t CupManagerState::GetPointRewardType(int32_t lv) const {
    return HasSeason() ? CupRules::LevelRewardItem(*m_CupSeasonInfo, lv) : 0;
}

int32_t CupManagerState::GetCurrentClassRankPoint(int32_t rank) const {
    return HasSeason() ? CupRules::ClassRankPoint(*m_CupSeasonInfo, mSelectClassNo, rank) : 0;
}

bool CupManagerState::IsPointChanged() const {
    // With an old level of 0 there is nothing to compare against, so no change is reported. Old
    // points 120 at level 2 and 150 now give true; the same points at old level 0 give false.
    return MyOldPoint() != m_myPoint && MyOldPointLv() != 0;
}

Orvex::ManagedCoroutine CupManager::ReloadCupData(ReloadComplete* OnComplete) {
    // Both steps use this one pointer, so the state must live until the second answer has come.
    // Stopping on failure keeps the summary from being judged by an outdated or absent season.
    CupManagerState* state = &State();
    return ReloadSequence::Run(
        ReloadSequence::Make({[state](ResultCallback done) { state->RequestGameCup(std::move(done)); },
                              [state](ResultCallback done) { state->RequestCupRankSummary(std::move(done)); }},
                             ReloadSequence::OnFailure::kStop),
        OnComplete);
}

} // namespace Game
