// Assets/data/CupState.h
#pragma once
// What a cup manager knows of its kind of cup, the ordinary or the expert: the class table with
// each class's cups, the player's rank summary and past cups, the screens' selections, the
// remaining entries and level limits per class; the requests both kinds share, and the texts,
// colours and checks of the cup screens. The two managers' native state, one instance per kind.
#include "Assets/data/RequestClosure.h"
#include "Assets/net/Wave/InsertionOrderedMap.h"
#include "Assets/protocol/cup/CupRules.h"
#include "OrvexEngine/Interop/EngineValueLayouts.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace brask::protocol {
class game_cup_class_table_info;
class game_expert_cup_class_table_info;
class gc_ls_player_cup_class_rank_ans;
class gc_ls_player_cup_class_rank_req;
class gc_ls_player_cup_history_rank_ans;
class gc_ls_player_cup_history_rank_req;
class gc_ls_player_cup_history_rank_summary_ans;
class gc_ls_player_cup_history_rank_summary_req;
class gc_ls_player_cup_join_ans;
class gc_ls_player_cup_join_req;
class gc_ls_player_expert_cup_class_rank_ans;
class gc_ls_player_expert_cup_class_rank_req;
class gc_ls_player_expert_cup_history_rank_ans;
class gc_ls_player_expert_cup_history_rank_req;
class gc_ls_player_expert_cup_history_rank_summary_ans;
class gc_ls_player_expert_cup_history_rank_summary_req;
class gc_ls_player_expert_cup_join_ans;
class gc_ls_player_expert_cup_join_req;
class player_cup_class_rank_table_info;
class player_cup_history_rank_summary_info;
class player_cup_history_rank_summary_table_info;
class player_cup_history_rank_table_info;
class player_cup_rank_summary_table_info;
class player_expert_cup_class_rank_table_info;
class player_expert_cup_history_rank_summary_info;
class player_expert_cup_history_rank_summary_table_info;
class player_expert_cup_history_rank_table_info;
class player_expert_cup_rank_summary_table_info;
} // namespace brask::protocol

namespace Game {

// The ordinary cups' records and pairs.
struct OrdinaryCups {
    using ClassTable = brask::protocol::game_cup_class_table_info;
    using RankSummary = brask::protocol::player_cup_rank_summary_table_info;
    using HistorySummary = brask::protocol::player_cup_history_rank_summary_table_info;
    using HistorySummaryEntry = brask::protocol::player_cup_history_rank_summary_info;
    using ClassRankTable = brask::protocol::player_cup_class_rank_table_info;
    using HistoryRankTable = brask::protocol::player_cup_history_rank_table_info;
    using JoinReq = brask::protocol::gc_ls_player_cup_join_req;
    using JoinAns = brask::protocol::gc_ls_player_cup_join_ans;
    using ClassRankReq = brask::protocol::gc_ls_player_cup_class_rank_req;
    using ClassRankAns = brask::protocol::gc_ls_player_cup_class_rank_ans;
    using HistoryRankReq = brask::protocol::gc_ls_player_cup_history_rank_req;
    using HistoryRankAns = brask::protocol::gc_ls_player_cup_history_rank_ans;
    using HistorySummaryReq = brask::protocol::gc_ls_player_cup_history_rank_summary_req;
    using HistorySummaryAns = brask::protocol::gc_ls_player_cup_history_rank_summary_ans;
};

// The expert cups' records and pairs.
struct ExpertCups {
    using ClassTable = brask::protocol::game_expert_cup_class_table_info;
    using RankSummary = brask::protocol::player_expert_cup_rank_summary_table_info;
    using HistorySummary = brask::protocol::player_expert_cup_history_rank_summary_table_info;
    using HistorySummaryEntry = brask::protocol::player_expert_cup_history_rank_summary_info;
    using ClassRankTable = brask::protocol::player_expert_cup_class_rank_table_info;
    using HistoryRankTable = brask::protocol::player_expert_cup_history_rank_table_info;
    using JoinReq = brask::protocol::gc_ls_player_expert_cup_join_req;
    using JoinAns = brask::protocol::gc_ls_player_expert_cup_join_ans;
    using ClassRankReq = brask::protocol::gc_ls_player_expert_cup_class_rank_req;
    using ClassRankAns = brask::protocol::gc_ls_player_expert_cup_class_rank_ans;
    using HistoryRankReq = brask::protocol::gc_ls_player_expert_cup_history_rank_req;
    using HistoryRankAns = brask::protocol::gc_ls_player_expert_cup_history_rank_ans;
    using HistorySummaryReq = brask::protocol::gc_ls_player_expert_cup_history_rank_summary_req;
    using HistorySummaryAns = brask::protocol::gc_ls_player_expert_cup_history_rank_summary_ans;
};

template <typename Kind>
struct CupState {
    template <typename Table>
    using TableCallback = std::function<void(int32_t result, std::shared_ptr<Table> table)>;
    using RetryCallback = std::function<void(int32_t result, int32_t remain)>;

    std::shared_ptr<typename Kind::ClassTable> m_CupClassInfo;
    std::shared_ptr<typename Kind::RankSummary> mCupRankSummaryTable;
    std::shared_ptr<typename Kind::HistorySummary> mCupHistoryRankSummaryTable;
    int32_t mClassNo = 0;
    // -1: none selected.
    int32_t mSelectClassNo = -1;
    int32_t mSelectCupNo = -1;
    int32_t mSelectCupHistoryNo = 0;
    Tovrel::Wave::InsertionOrderedMap<int32_t, int32_t> dicRemainChance;
    Tovrel::Wave::InsertionOrderedMap<int32_t, int32_t> dicLimitLv;

    // A join or class ranking for a class the table lacks, or a past-cup ranking for an entry the
    // summary lacks, sends nothing and calls back 0 (with no table) before it returns.
    void RequestCupJoin(ResultCallback OnComplete);
    void RequestCupClassRank(TableCallback<typename Kind::ClassRankTable> OnComplete);
    void RequestCupHistoryRank(TableCallback<typename Kind::HistoryRankTable> OnComplete);
    // The stored summary becomes the answer's whatever the result.
    void RequestCupHistoryRankSummary(TableCallback<typename Kind::HistorySummary> OnComplete);
    // A failed retry reports 0 entries and changes nothing.
    void RequestRetry(int32_t classNo, int32_t cupNo, int32_t retryItemType, int32_t retryItemCnt,
                      RetryCallback OnComplete);
    void UpdateRemainChance(int32_t classNo, int32_t remain);
    // A game-cup answer's class table: kept, with each class's level limit; every cup sets the clock
    // offset, so the last one walked decides it.
    void TakeClassTable(const std::shared_ptr<typename Kind::ClassTable>& table);
    // A rank summary: kept, with the remaining entries of the player's own rows.
    void TakeRankSummary(int32_t classNo, const std::shared_ptr<typename Kind::RankSummary>& summary);

    // Texts, colours and checks of the cup screens.
    bool IsCupClosed(int32_t closeTime) const;
    static std::string GetTotalChance(int32_t chance);
    static std::string GetRemainChance(int32_t chance);
    static std::string GetRemainTime(int32_t closeTime);
    // Whether the player holds a car of exactly this grade (the car number's leading digit).
    static bool IsCarGradeLimitPassed(int32_t carGradeLimit);
    static std::string GetCarGradeString(int32_t carGrade);
    static std::string GetClassString(int32_t classNo);
    static std::string GetClassLocalizeKey(int32_t classNo);
    static std::string GetClassShieldName(int32_t classNo);
    // The class's own colour; transparent outside 1 to 5.
    static Orvex::ColorLayout GetClassColor(int32_t classNo);
    // The last class in stored order with a cup the level opens; empty for none.
    std::string GetEnabledCupClassString(int32_t playerLv) const;
    // Of the selected class's last cup: 1 and 0 when the class is missing or has no cups.
    int32_t GetCarGradeLimit() const;
    int32_t GetClassCost() const;

private:
    struct SelectedCup {
        bool found = false;
        size_t cups = 0;
        brask::protocol::CupChoice cup;
    };
    // The selected class's last cup in stored order.
    SelectedCup SelectedClassCup() const;
};

extern template struct CupState<OrdinaryCups>;
extern template struct CupState<ExpertCups>;

} // namespace Game
