// Assets/league_cup/UICupDetailScrollManager.h
#pragma once
// The cup rank list on its scroll view's grid: one row per ranked player of a basic or expert class
// or of a past cup, named by its rank so that the grid stands them in rank order, the rank memory
// written once the rows have read it, and one end event once every row has reported ready.
#include "Assets/kit/Delegate.h"
#include "Assets/kit/ScriptClass.h"
#include "OrvexEngine/Api/GameObject.h"

#include <cstdint>
#include <memory>

namespace brask::protocol {
class player_cup_class_rank_table_info;
class player_cup_history_rank_table_info;
class player_expert_cup_class_rank_table_info;
} // namespace brask::protocol

namespace Game {

struct CupDetailScrollItemManager;

struct OnListReady : Delegate<void()> {};

struct UICupDetailScrollManager : Orvex::ScriptBehaviourLayout {
    OrvexEngine::GameObject m_goCupDetailScrollItem;
    int32_t totalRankTableCnt;
    int32_t itemReadyCallCnt;
    OnListReady* onListReady;
    bool m_building;

    void Start() { StretchScrollView(); }
    void Update() {}
    void StretchScrollView();

    void ShowDetailRankList(const std::shared_ptr<brask::protocol::player_cup_class_rank_table_info>& rankTable);
    void ShowDetailExpertRankList(
        const std::shared_ptr<brask::protocol::player_expert_cup_class_rank_table_info>& rankTable);
    void ShowHistoryDetailRankList(const std::shared_ptr<brask::protocol::player_cup_history_rank_table_info>& rankTable);
    void OnItemReadyCheck();

    void add_onListReady(OnListReady* value) { AddHandler(onListReady, value); }
    void remove_onListReady(OnListReady* value) { RemoveHandler(onListReady, value); }

    // A new row under the grid, named by its rank, its ready report counted.
    CupDetailScrollItemManager* AddRow(int32_t rank);
    void BeginBuild();
    // The grid laid out in rank order, the memory written, the scroll set, and the check.
    void EndBuild(bool expert);

private:
    void RaiseIfAllReady();
};

} // namespace Game
