// Assets/league_cup/CupDetailScrollItemManager.cpp
#include "Assets/league_cup/CupDetailScrollItemManager.h"

#include "Assets/data/CupManager.h"
#include "Assets/data/ExpertCupManager.h"
#include "Assets/data/RankData.h"
#include "Assets/garage_data/CarDetailInfoScrollItemTrigger.h"
#include "Assets/kit/ScriptRegistration.h"
#include "Assets/kit/Waits.h"
#include "Assets/league_cup/CupWidgets.h"
#include "Assets/net/Common/Util.h"
#include "Assets/net/Components/AuthConnector.h"
#include "Assets/protocol/account/PlayerNumber.h"
#include "Assets/protocol/cup/CupClasses.h"
#include "Assets/protocol/cup/CupRules.h"
#include "Assets/protocol/vocabulary/prop.h"
#include "OrvexEngine/Api/ScriptBehaviour.h"

#include <cstdlib>
#include <string>

namespace Game {

// Which of the three fills a row runs; named, since the fill's coroutine frame holds it.
namespace CupRowFill {
// Fills one row of a cup rank list by coroutine. The three public entry points hand their record
// and table to the one template FillRow, with a RowKind that picks the branches where the lists
// differ. MemoryOf finds the class and cup, RankData gives the rank and time kept for them, and
// RankChange turns those into the movement arrow. The texts and icons are written first, then the
// fill waits for the car picture and the flag, and at the end it raises onItemReady and empties
// it, so listeners must subscribe anew for each fill.
enum class RowKind { kBasic, kExpert, kHistory };
}

namespace {

using CupRowFill::RowKind;

using brask::prop;
using Common::Util;
using CupWidgets::SetSprite;
using CupWidgets::SetText;
using CupWidgets::Show;

// The cup number the basic or expert memory keeps the selected class under: its last cup.
template <typename ClassTable>
int32_t SelectedCupOf(const ClassTable* table, int32_t selectClassNo) {
    // Cup number 0 stands for no cup: it comes back when the table is missing, the class is not in
    // it or the class has no cups.
    if (table == nullptr)
        return 0;
    using brask::protocol::CupRules;
    const auto cupClass = CupRules::ClassOf(*table, selectClassNo);
    // The count is tested before LastCup, so an empty class never reaches it.
    return cupClass != nullptr && CupRules::CupCount(*cupClass) > 0 ? CupRules::LastCup(*cupClass).cupNo : 0;
}

// The class and cup a row's rank memory belongs to; false when there is none to keep.
bool MemoryOf(RowKind kind, int32_t& classNo, int32_t& cupNo) {
    // The expert cup keeps its own selected class and class table, so its numbers come from
    // ExpertCupManager and not from the CupManager state used further down.
    if (kind == RowKind::kExpert) {
        ExpertCupManager* expert = ExpertCupManager::get_instance();
        if (expert == nullptr)
            return false;
        classNo = expert->State().mSelectClassNo;
        cupNo = SelectedCupOf(expert->State().m_CupClassInfo.get(), classNo);
        return true;
    }
    CupManager* cups = CupManager::get_instance();
    if (cups == nullptr)
        return false;
    CupManagerState& state = cups->State();
    if (kind == RowKind::kBasic) {
        classNo = state.mSelectClassNo;
        cupNo = SelectedCupOf(state.m_CupClassInfo.get(), classNo);
        return true;
    }
    // A past cup's rows belong to that past cup, never to the class selected on the main screen.
    std::shared_ptr<brask::protocol::player_cup_history_rank_summary_info> entry;
    // The lookup fails when no history is loaded, when the selected history number has no entry or
    // when the entry is null. FillRow then skips the rank memory and compares the row with its own
    // current values.
    if (state.mCupHistoryRankSummaryTable == nullptr ||
        !state.mCupHistoryRankSummaryTable->GetRankTable(static_cast<int16_t>(state.mSelectCupHistoryNo), entry) ||
        entry == nullptr)
        return false;
    classNo = entry->GetPropTable(prop::class_no);
    cupNo = entry->GetPropTable(prop::cup_no);
    return true;
}

// Maps a reward type to the row's icon for it. Any other type gives null, on which FillRow leaves
// the four icons of a basic or expert row as they are.
UISprite* PrizeIconOf(CupDetailScrollItemManager& row, int32_t rewardType) {
    switch (rewardType) {
    case 765:
        return row.m_spPrizeExp;
    case 320:
        return row.m_spPrizeCoupon;
    case 315:
        return row.m_spPrizeCoin;
    case 314:
        return row.m_spPrizeTrophy;
    default:
        return nullptr;
    }
}

// One body serves the three lists, since their record and table types differ but are read through
// the same property calls. The shared pointers are taken by value, so the coroutine frame keeps
// the record and the table alive across the waits.
template <typename Record, typename Table>
Orvex::ManagedCoroutine FillRow(CupDetailScrollItemManager& row, RowKind kind, int32_t rank,
                                std::shared_ptr<Record> rankInfo, std::shared_ptr<Table> rankTable) {
    // Without a record the row stays as it was, and onItemReady is neither raised nor emptied.
    if (rankInfo == nullptr)
        co_return;
    const Record& record = *rankInfo;
    const int64_t playerNo = brask::protocol::PlayerNumber::OfRow(record);
    const int32_t carNo = record.GetPropTable(prop::car_no);
    const int32_t carLv = record.GetPropTable(prop::car_lv);
    const int32_t raceTime = record.GetPropTable(prop::race_time);
    const int32_t rewardCount = record.GetPropTable(prop::reward_count);
    const int32_t rewardType = record.GetPropTable(prop::reward_type_no);
    const OrvexEngine::ScriptBehaviour self(&row);
    // The car number and level are also handed to the component on the same object, narrowed to 16
    // bits; a row without that component is filled all the same.
    if (CarDetailInfoScrollItemTrigger* car = self.GetComponent<CarDetailInfoScrollItemTrigger>()) {
        car->carNo = static_cast<int16_t>(carNo);
        car->carLv = static_cast<int16_t>(carLv);
    }
    row.m_playerNo = playerNo;

    int32_t classNo = 0, cupNo = 0;
    // These start as the current rank and time, so a row with no memory is compared with itself.
    int32_t lastRank = rank, lastRaceTime = raceTime;
    if (MemoryOf(kind, classNo, cupNo)) {
        RankData& memory = *RankData::get_instance();
        // The first RankData call of each pair writes its results here, where they are dropped.
        // Only the InTrack call supplies the last rank and time that RankChange uses.
        int32_t ignoredRank = 0, ignoredTime = 0;
        if (kind == RowKind::kExpert) {
            memory.ExpertCupClassRankData(cupNo, classNo, playerNo, rank, raceTime, ignoredRank, ignoredTime);
            memory.ExpertCupClassRankDataInTrack(cupNo, classNo, playerNo, rank, raceTime, lastRank, lastRaceTime);
        } else {
            memory.CupClassRankData(cupNo, classNo, playerNo, rank, raceTime, ignoredRank, ignoredTime);
            memory.CupClassRankDataInTrack(cupNo, classNo, playerNo, rank, raceTime, lastRank, lastRaceTime);
        }
    }
    // A positive result means the player moved up and a negative one that the player moved down.
    // Without a table there is nothing to compare, so the change is 0 and no arrow shows.
    const int32_t rankChange = rankTable != nullptr ? CupWidgets::RankChange(*rankTable, rank, lastRank, lastRaceTime) : 0;

    // The signed-in player's own row gets the highlighted background; exactly one of the two
    // backgrounds is on.
    const bool own = playerNo == AuthConnector::playerID;
    Show(row.m_spBg, !own);
    Show(row.m_spBgOn, own);

    // The row shows either its rank or its prize. A count below 1 means no prize, so the rank
    // label comes on and the prize count goes off.
    if (rewardCount < 1) {
        Show(row.m_lbRank, true);
        Show(row.m_spPrizeExp, false);
        Show(row.m_spPrizeCoupon, false);
        Show(row.m_spPrizeCnt, false);
        Show(row.m_lbPrizeCnt, false);
    } else {
        if (kind != RowKind::kHistory)
            Show(row.m_lbRank, false);
        UISprite* icon = PrizeIconOf(row, rewardType);
        // A history row switches just the coupon and experience icons, and only for types 320 and
        // 765. With 320 the coupon comes on and the experience icon goes off; another type leaves
        // both as they were.
        if (kind == RowKind::kHistory) {
            if (rewardType == 320 || rewardType == 765) {
                Show(row.m_spPrizeCoupon, rewardType == 320);
                Show(row.m_spPrizeExp, rewardType == 765);
            }
            Show(row.m_lbRank, false);
        } else if (icon != nullptr) {
            // Rows may be filled again with another prize, so the other three icons are turned off
            // along with turning this one on.
            for (UISprite* other : {row.m_spPrizeExp, row.m_spPrizeCoupon, row.m_spPrizeCoin, row.m_spPrizeTrophy})
                Show(other, other == icon);
        }
        Show(row.m_spPrizeCnt, true);
        Show(row.m_lbPrizeCnt, true);
        SetText(row.m_lbPrizeCnt, "x" + std::to_string(rewardCount));
    }

    // An empty race time means there is no result to rank: the rank becomes a dash, the car level
    // and grade are blanked, and the arrow and car picture are hidden. No car texture is requested
    // on this path.
    if (Util::IsEmptyRaceTime(raceTime)) {
        SetText(row.m_lbRank, "-");
        SetText(row.m_lbCarLv, "");
        SetSprite(row.m_spGrade, "");
        Show(row.m_spDiffArrow, false);
        if (kind == RowKind::kBasic) {
            // A basic row waits one fixed update before it hides the car picture, an expert row
            // waits after hiding it, and a history row does not wait.
            co_yield WaitForFixedUpdate();
            Show(row.m_txCarIcon, false);
            SetText(row.m_lbPoint, "0");
        } else {
            Show(row.m_txCarIcon, false);
            if (kind == RowKind::kExpert)
                co_yield WaitForFixedUpdate();
        }
    } else {
        if (rankChange == 0) {
            Show(row.m_spDiffArrow, false);
        } else {
            // The label carries only the size of the move and the sprite its direction: a change
            // of -3 shows "3" with comm_rank_down.
            SetText(row.m_lbDiff, std::to_string(std::abs(rankChange)));
            SetSprite(row.m_spDiffArrow, rankChange >= 1 ? "comm_rank_up" : "comm_rank_down");
            Show(row.m_lbDiff, true);
            Show(row.m_spDiffArrow, true);
        }
        // This is written even when a prize has hidden the label, so the text is right whenever
        // the label is shown again.
        SetText(row.m_lbRank, std::to_string(rank));
        SetText(row.m_lbCarLv, std::to_string(carLv));
        if (kind == RowKind::kBasic) {
            CupManager* cups = CupManager::get_instance();
            // The points depend on the rank and not on the record, and they are 0 while there is
            // no CupManager.
            SetText(row.m_lbPoint, std::to_string(cups != nullptr ? cups->State().GetCurrentClassRankPoint(rank) : 0));
        }
        // The grade is the thousands digit group less one: car 3012 gives 3012 / 1000 = 3, then 2,
        // and so the sprite "cup_list_car_c2".
        SetSprite(row.m_spGrade, "cup_list_car_c" + std::to_string(carNo / 1000 - 1));
        // The fill pauses here until the load ends. The delivery callback turns the picture on,
        // which brings back an icon that an earlier empty fill had hidden; false keeps the
        // widget's own size.
        co_yield CupWidgets::LoadTexture(row, "PartsCar", "parts_car_" + std::to_string(carNo),
                                         CupWidgets::DeliverTextureTo(row.m_txCarIcon, false));
    }

    SetText(row.m_lbRaceTime, Util::RaceTimeToString(raceTime));
    // The nickname is text a player chose, so it goes in with markup off and is drawn as written.
    CupWidgets::SetPlainText(row.m_lbPlayerName, record.GetTextTable(prop::nickname));
    // Each UTF-16 unit is narrowed to one char, which keeps the name intact only for ASCII codes.
    const std::u16string country = record.GetTextTable(prop::country_code);
    co_yield CupWidgets::LoadTexture(row, "NationalFlag", std::string(country.begin(), country.end()),
                                     CupWidgets::DeliverTextureTo(row.m_txFlag, true));

    // Only the basic list has points, so the group is shown there and hidden for the expert list;
    // a history row leaves it alone.
    if (kind == RowKind::kBasic)
        Show(row.m_goPointGroup, true);
    else if (kind == RowKind::kExpert)
        Show(row.m_goPointGroup, false);
    // The list is taken and cleared before the call, so each subscription fires once and a handler
    // that subscribes again during the call is not wiped out afterwards.
    CupItemReady* listeners = row.onItemReady;
    row.onItemReady = nullptr;
    InvokeIfSet(listeners);
}

} // namespace

Orvex::ManagedCoroutine CupDetailScrollItemManager::SetRankInfo(
    int32_t rank, std::shared_ptr<brask::protocol::player_cup_class_rank_info> rankInfo,
    std::shared_ptr<brask::protocol::player_cup_class_rank_table_info> rankTable) {
    return FillRow(*this, RowKind::kBasic, rank, std::move(rankInfo), std::move(rankTable));
}

Orvex::ManagedCoroutine CupDetailScrollItemManager::SetExpertRankInfo(
    int32_t rank, std::shared_ptr<brask::protocol::player_expert_cup_class_rank_info> rankInfo,
    std::shared_ptr<brask::protocol::player_expert_cup_class_rank_table_info> rankTable) {
    return FillRow(*this, RowKind::kExpert, rank, std::move(rankInfo), std::move(rankTable));
}

// The record type is the same as in the basic list, so it is kHistory that makes FillRow look up
// the past cup and use the history prize icons.
Orvex::ManagedCoroutine CupDetailScrollItemManager::SetHistoryRankInfo(
    int32_t rank, std::shared_ptr<brask::protocol::player_cup_class_rank_info> rankInfo,
    std::shared_ptr<brask::protocol::player_cup_history_rank_table_info> rankTable) {
    return FillRow(*this, RowKind::kHistory, rank, std::move(rankInfo), std::move(rankTable));
}

ORVEX_SCRIPT_CLASS(CupDetailScrollItemManager) {
    // The widgets are registered as serialized fields. The plain fields onItemReady and m_playerNo
    // are filled at run time, by the add and remove accessors and by FillRow.
    DefineScriptClass<Self, Orvex::ScriptBehaviourLayout>(image, nameSpace, "CupDetailScrollItemManager")
        ORVEX_SERIALIZED_FIELD(m_goCarInfo)
        ORVEX_SERIALIZED_FIELD(m_spGrade)
        ORVEX_SERIALIZED_FIELD(m_lbCarLv)
        ORVEX_SERIALIZED_FIELD(m_txCarIcon)
        ORVEX_SERIALIZED_FIELD(m_goRankInfo)
        ORVEX_SERIALIZED_FIELD(m_spDiffArrow)
        ORVEX_SERIALIZED_FIELD(m_spPrizeExp)
        ORVEX_SERIALIZED_FIELD(m_spPrizeCoupon)
        ORVEX_SERIALIZED_FIELD(m_spPrizeCoin)
        ORVEX_SERIALIZED_FIELD(m_spPrizeTrophy)
        ORVEX_SERIALIZED_FIELD(m_spPrizeCnt)
        ORVEX_SERIALIZED_FIELD(m_lbRank)
        ORVEX_SERIALIZED_FIELD(m_lbDiff)
        ORVEX_SERIALIZED_FIELD(m_lbPrizeCnt)
        ORVEX_SERIALIZED_FIELD(m_txFlag)
        ORVEX_SERIALIZED_FIELD(m_spBg)
        ORVEX_SERIALIZED_FIELD(m_spBgOn)
        ORVEX_SERIALIZED_FIELD(m_lbPlayerName)
        ORVEX_SERIALIZED_FIELD(m_lbRaceTime)
        ORVEX_SERIALIZED_FIELD(m_lbPoint)
        ORVEX_SERIALIZED_FIELD(m_goPointGroup)
        ORVEX_FIELD(onItemReady)
        ORVEX_FIELD(m_playerNo)
        ORVEX_METHOD(Start)
        ORVEX_METHOD(Update)
        .Method<&Self::add_onItemReady>("add_onItemReady", kScriptProperty)
        .Method<&Self::remove_onItemReady>("remove_onItemReady", kScriptProperty);
}

} // namespace Game
