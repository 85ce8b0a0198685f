// Assets/league_cup/UICupClassScrollManager.h
#pragma once
// The cup class list on its scroll view's grid: one item per class of the basic cup (class 1 and
// class 5 kept back as the coupons and the level say) or of the expert cup, or one per past cup of
// the history; laid out, and one end event once every item of the build has reported ready.
#include "Assets/kit/Delegate.h"
#include "Assets/kit/ScriptClass.h"
#include "OrvexEngine/Api/GameObject.h"

#include <cstdint>
#include <memory>

namespace brask::protocol {
class player_cup_history_rank_summary_table_info;
}

namespace Game {

struct CupClassScrollItemManager;

struct OnShowCupClassEnd : Delegate<void()> {};

struct UICupClassScrollManager : Orvex::ScriptBehaviourLayout {
    OrvexEngine::GameObject m_goCupClassScrollItem;
    int32_t totalClassCnt;
    int32_t itemReadyCallCnt;
    OnShowCupClassEnd* onShowCupClassEnd;
    // True while a build adds its items: a ready report then only counts, and the build checks
    // once after its loop, so an item ready at once cannot end the build early.
    bool m_building;

    void Start() { StretchScrollView(); }
    void Update() {}
    void StretchScrollView();

    void ShowCupClass();
    void ShowExpertCupClass();
    void ShowCupHistory(const std::shared_ptr<brask::protocol::player_cup_history_rank_summary_table_info>& rankTable);
    void OnItemReadyCheck();

    void add_onShowCupClassEnd(OnShowCupClassEnd* value) { AddHandler(onShowCupClassEnd, value); }
    void remove_onShowCupClassEnd(OnShowCupClassEnd* value) { RemoveHandler(onShowCupClassEnd, value); }

private:
    CupClassScrollItemManager* AddItem();
    void BeginBuild();
    void EndBuild();
    void FinishClassBuild();
    void RaiseIfAllReady();
};

} // namespace Game
