// Assets/data/CupManager.cpp
#include "Assets/data/CupManager.h"

#include "Assets/data/ExpertCupManager.h"
#include "Assets/data/RankData.h"
#include "Assets/data/RecordReading.h"
#include "Assets/protocol/account/player_answer_info.h"
#include "Assets/protocol/cup/CupClasses.h"
#include "Assets/protocol/vocabulary/prop.h"
#include "OrvexEngine/Api/Object.h"

namespace Game {
namespace {

using namespace brask::protocol;
using brask::prop;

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
            if (MyOldPointLv() == 0)
                RankData::get_instance()->SetCupPointOldData(m_myPointLv, m_myPoint);
            UpdatePointLevel();
            if (ExpertCupManager* expert = LiveExpertManager())
                expert->UpdateExpertRankSummary(*ans);
        },
        std::move(OnComplete));
}

void CupManagerState::UpdatePointLevel() {
    if (m_CupSeasonInfo == nullptr || m_CupSeasonInfo->GetPointRewardTableInfo() == nullptr)
        return;
    const auto& levels = m_CupSeasonInfo->GetPointRewardTableInfo()->GetPointTable();
    const int32_t count = static_cast<int32_t>(levels.Count());
    for (int32_t level = 0; level < count; ++level) {
        const auto* entry = levels.Find(static_cast<int16_t>(level));
        if (entry != nullptr && *entry != nullptr && (*entry)->GetPropTable(prop::point) > m_myPoint) {
            m_myPointLv = level;
            return;
        }
    }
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

int32_t CupManagerState::PointLevelValue(int32_t lv, int16_t key) const {
    std::shared_ptr<game_cup_season_reward_info> entry;
    if (m_CupSeasonInfo == nullptr || m_CupSeasonInfo->GetPointRewardTableInfo() == nullptr ||
        !m_CupSeasonInfo->GetPointRewardTableInfo()->GetPointTable(static_cast<int16_t>(lv), entry) ||
        entry == nullptr)
        return 0;
    return entry->GetPropTable(key);
}

int32_t CupManagerState::GetCurrentClassRankPoint(int32_t rank) const {
    if (m_CupSeasonInfo == nullptr || m_CupSeasonInfo->GetPointClassRankInfo() == nullptr)
        return 0;
    const auto* ranks = m_CupSeasonInfo->GetPointClassRankInfo()->GetClassTable().Find(static_cast<int16_t>(mSelectClassNo));
    return ranks != nullptr && *ranks != nullptr ? (*ranks)->GetRankTable(static_cast<int16_t>(rank)) : 0;
}

bool CupManagerState::IsPointChanged() const {
    return MyOldPoint() != m_myPoint && MyOldPointLv() != 0;
}

Orvex::ManagedCoroutine CupManager::ReloadCupData(ReloadComplete* OnComplete) {
    CupManagerState* state = &State();
    return ReloadSequence::Run(
        ReloadSequence::Make({[state](ResultCallback done) { state->RequestGameCup(std::move(done)); },
                              [state](ResultCallback done) { state->RequestCupRankSummary(std::move(done)); }},
                             ReloadSequence::OnFailure::kStop),
        OnComplete);
}

} // namespace Game
