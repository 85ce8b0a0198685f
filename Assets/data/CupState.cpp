// Assets/data/CupState.cpp
#include "Assets/data/CupState.h"

#include "Assets/data/DataManager.h"
#include "Assets/data/LocalizedNumber.h"
#include "Assets/data/RecordReading.h"
#include "Assets/net/Common/Util.h"
#include "Assets/net/Components/AuthConnector.h"
#include "Assets/protocol/account/player_answer_info.h"
#include "Assets/protocol/account/player_money_info.h"
#include "Assets/protocol/cup/CupClasses.h"
#include "Assets/protocol/cup/CupRules.h"
#include "Assets/protocol/vocabulary/prop.h"
#include "Assets/ui/Localization.h"

#include <array>

namespace Game {
namespace {

using namespace brask::protocol;
using brask::prop;
using Common::Util;

// One set of template bodies serves both kinds of cup, and these overloads hide the differing
// getter names of their tables. Answers fill the class table, the summaries and the two per-class
// maps; the screens' limits and checks read from them. A join or class ranking takes its cup from
// the stored class table, so TakeClassTable must have run first, and a past-cup ranking likewise
// needs the history summary. Remaining chances are written by the rank summary, joins and retries,
// and the latest write wins.
const auto& ClassesOf(const game_cup_class_table_info& table) { return table.GetClassTable(); }
const auto& ClassesOf(const game_expert_cup_class_table_info& table) { return table.GetExpertClassTable(); }
const auto& CupsOf(const game_cup_class_info& cupClass) { return cupClass.GetCupTable(); }
const auto& CupsOf(const game_expert_cup_class_info& cupClass) { return cupClass.GetExpertCupTable(); }

// The text entry is localized before it is handed out, while key and shield are returned as they
// stand. The rgb parts run from 0 to 255.
struct ClassLook {
    const char* text;
    const char* key;
    const char* shield;
    std::array<int, 3> rgb;
};
constexpr ClassLook kClasses[] = {
    {"CUP_LEVEL_1", "LEVEL_1", "popup_c0", {255, 53, 53}},   {"CUP_LEVEL_2", "LEVEL_2", "popup_c1", {56, 156, 255}},
    {"CUP_LEVEL_3", "LEVEL_3", "popup_c2", {70, 200, 20}},   {"CUP_LEVEL_4", "LEVEL_4", "popup_c3", {253, 47, 213}},
    {"CUP_LEVEL_5", "LEVEL_5", "popup_c4", {255, 142, 21}},
};

// Classes count from 1 and the array from 0, so class 3 gives kClasses[2] with shield popup_c2.
// The range check keeps -1, the value for no selection, from indexing the array.
const ClassLook* LookOf(int32_t classNo) {
    return classNo >= 1 && classNo <= 5 ? &kClasses[classNo - 1] : nullptr;
}

// The old entry goes first, so Set meets no existing key and a repeated class ends up with its
// newest value.
void Upsert(Tovrel::Wave::InsertionOrderedMap<int32_t, int32_t>& map, int32_t key, int32_t value) {
    map.Remove(key);
    map.Set(key, value);
}

// An answer without a money record, or a store not there yet, leaves the balance as it was.
void ApplyMoney(const std::shared_ptr<player_money_info>& money) {
    DataStore* store = DataManager::GetStore();
    if (store != nullptr && money != nullptr)
        store->UpdatePlayerMoneyInfo(money->GetPropTable());
}

// A missing header reads as 0, which the join handler takes as no achievement and the chance map
// as no entries left.
int32_t HeaderValue(const std::shared_ptr<player_answer_info>& header, int16_t key) {
    return header != nullptr ? header->GetPropTable(key) : 0;
}

} // namespace

template <typename Kind>
typename CupState<Kind>::SelectedCup CupState<Kind>::SelectedClassCup() const {
    // The defaults stay when the class is missing. found and cups are kept apart because a class
    // can exist with no cups: the requests test found, the grade limit tests cups.
    SelectedCup selected;
    const auto cupClass = m_CupClassInfo != nullptr ? CupRules::ClassOf(*m_CupClassInfo, mSelectClassNo) : nullptr;
    if (cupClass == nullptr)
        return selected;
    selected.found = true;
    selected.cups = CupRules::CupCount(*cupClass);
    selected.cup = CupRules::LastCup(*cupClass);
    return selected;
}

template <typename Kind>
void CupState<Kind>::RequestCupJoin(ResultCallback OnComplete) {
    const SelectedCup cup = SelectedClassCup();
    if (!cup.found) {
        OnComplete(0);
        return;
    }
    RequestClosure<typename Kind::JoinReq, typename Kind::JoinAns>::SendOnOwnHeader(
        {{prop::class_no, mSelectClassNo},
         {prop::cup_no, cup.cup.cupNo},
         {prop::cup_cost, cup.cup.cupCost},
         {prop::car_grade_limit, cup.cup.carGradeLimit}},
        true,
        [this](const std::shared_ptr<typename Kind::JoinAns>& ans) {
            const int32_t achievement = HeaderValue(ans->GetAnswerInfo(), prop::google_achieve_no);
            // Achievement numbers start at 1; 0 means the join earned none.
            if (achievement >= 1)
                GoogleAchieveManager::SendAchievement(achievement);
            Upsert(dicRemainChance, mSelectClassNo, HeaderValue(ans->GetAnswerInfo(), prop::remain_chance));
            ApplyMoney(ans->GetMoneyInfo());
        },
        std::move(OnComplete));
}

template <typename Kind>
void CupState<Kind>::RequestCupClassRank(TableCallback<typename Kind::ClassRankTable> OnComplete) {
    const SelectedCup cup = SelectedClassCup();
    if (!cup.found) {
        OnComplete(0, nullptr);
        return;
    }
    using Closure = RequestClosure<typename Kind::ClassRankReq, typename Kind::ClassRankAns>;
    // Failed answers reach this handler too, so the result code travels with the table and the
    // caller has to check it.
    Closure::SendOnOwnHeaderEveryResult(
        {{prop::class_no, mSelectClassNo}, {prop::cup_no, cup.cup.cupNo}}, true,
        [OnComplete = std::move(OnComplete)](const std::shared_ptr<typename Kind::ClassRankAns>& ans) {
            OnComplete(Closure::ResultOf(*ans), ans->GetRankTable());
        });
}

template <typename Kind>
void CupState<Kind>::RequestCupHistoryRank(TableCallback<typename Kind::HistoryRankTable> OnComplete) {
    std::shared_ptr<typename Kind::HistorySummaryEntry> entry;
    // The selection is a key into the summary, not a cup number. The class and cup sent below come
    // from the entry found, independent of the class selected on the screen. No summary, no such
    // key and a null entry are treated alike.
    if (mCupHistoryRankSummaryTable == nullptr ||
        !mCupHistoryRankSummaryTable->GetRankTable(static_cast<int16_t>(mSelectCupHistoryNo), entry) ||
        entry == nullptr) {
        OnComplete(0, nullptr);
        return;
    }
    using Closure = RequestClosure<typename Kind::HistoryRankReq, typename Kind::HistoryRankAns>;
    Closure::SendOnOwnHeaderEveryResult(
        {{prop::class_no, entry->GetPropTable(prop::class_no)}, {prop::cup_no, entry->GetPropTable(prop::cup_no)}},
        true, [OnComplete = std::move(OnComplete)](const std::shared_ptr<typename Kind::HistoryRankAns>& ans) {
            OnComplete(Closure::ResultOf(*ans), ans->GetHistoryTable());
        });
}

template <typename Kind>
void CupState<Kind>::RequestCupHistoryRankSummary(TableCallback<typename Kind::HistorySummary> OnComplete) {
    using Closure = RequestClosure<typename Kind::HistorySummaryReq, typename Kind::HistorySummaryAns>;
    Closure::SendOnOwnHeaderEveryResult(
        {}, true,
        [this, OnComplete = std::move(OnComplete)](const std::shared_ptr<typename Kind::HistorySummaryAns>& ans) {
            // The copy is stored before the callback runs, so the callback can ask for a past
            // cup's ranking at once. The callback itself receives the answer's own table.
            mCupHistoryRankSummaryTable = CopyOf(ans->GetHistorySummaryTable());
            OnComplete(Closure::ResultOf(*ans), ans->GetHistorySummaryTable());
        });
}

// The request pair is fixed here rather than taken from Kind, so both kinds of cup send the same
// one. classNo is captured by value, which files the new count under the class the retry was for
// even if the selection has moved since.
template <typename Kind>
void CupState<Kind>::RequestRetry(int32_t classNo, int32_t cupNo, int32_t retryItemType, int32_t retryItemCnt,
                                  RetryCallback OnComplete) {
    using Closure = RequestClosure<gc_ls_player_expert_cup_retry_req, gc_ls_player_expert_cup_retry_ans>;
    Closure::SendOnOwnHeaderEveryResult(
        {{prop::class_no, classNo},
         {prop::cup_no, cupNo},
         {prop::retry_item_no, retryItemType},
         {prop::retry_item_count, retryItemCnt}},
        true,
        [this, classNo, OnComplete = std::move(OnComplete)](const std::shared_ptr<gc_ls_player_expert_cup_retry_ans>& ans) {
            const int32_t result = Closure::ResultOf(*ans);
            int32_t remain = 0;
            // Money and chances are updated before the callback, so a screen refreshing from it
            // already sees the new values.
            if (result == kResultSuccess) {
                remain = HeaderValue(ans->GetAnswerInfo(), prop::remain_chance);
                ApplyMoney(ans->GetMoneyInfo());
                UpdateRemainChance(classNo, remain);
            }
            OnComplete(result, remain);
        });
}

template <typename Kind>
void CupState<Kind>::UpdateRemainChance(int32_t classNo, int32_t remain) {
    Upsert(dicRemainChance, classNo, remain);
}

template <typename Kind>
void CupState<Kind>::TakeClassTable(const std::shared_ptr<typename Kind::ClassTable>& table) {
    m_CupClassInfo = CopyOf(table);
    // Without a table the level limits and the clock offset stay as they were.
    if (m_CupClassInfo == nullptr)
        return;
    for (const auto& [classNo, cupClass] : ClassesOf(*m_CupClassInfo)) {
        if (cupClass == nullptr)
            continue;
        for (const auto& [cupNo, cup] : CupsOf(*cupClass)) {
            if (cup == nullptr)
                continue;
            Util::SetTimeGap(cup->GetPropTable(prop::server_side_time));
            // The limit is written once per cup under the class's number, so the last cup walked
            // decides it: cups with limits 5 and then 8 leave 8.
            Upsert(dicLimitLv, classNo, cup->GetPropTable(prop::level_limit));
        }
    }
}

template <typename Kind>
void CupState<Kind>::TakeRankSummary(int32_t classNo, const std::shared_ptr<typename Kind::RankSummary>& summary) {
    // The class number is taken even when no summary came with it.
    mClassNo = classNo;
    mCupRankSummaryTable = CopyOf(summary);
    if (mCupRankSummaryTable == nullptr)
        return;
    // Just the classes returned for this player are overwritten; other classes keep the count they
    // had.
    for (const auto& [cupClass, remain] : CupRules::RemainChances(*mCupRankSummaryTable, AuthConnector::playerID))
        Upsert(dicRemainChance, cupClass, remain);
}

// The sum is made in unsigned arithmetic, where going past the range wraps instead of being
// undefined, and a negative gap still subtracts correctly.
template <typename Kind>
bool CupState<Kind>::IsCupClosed(int32_t closeTime) const {
    // The server's now as the 32-bit seconds the close times are given in.
    const int32_t serverNow =
        static_cast<int32_t>(static_cast<uint32_t>(Util::GetCurTime()) + static_cast<uint32_t>(Util::timeGap));
    // The closing second itself still counts as open. With a local clock of 1000 and a gap of -20
    // the server's now is 980, so a close time of 980 is open and 979 is closed.
    return serverNow > closeTime;
}

template <typename Kind>
std::string CupState<Kind>::GetTotalChance(int32_t chance) {
    return Localization::Localize("TITLE_TOTAL_CHANCE") + " " + std::to_string(chance);
}

template <typename Kind>
std::string CupState<Kind>::GetRemainChance(int32_t chance) {
    return Localization::Localize("TITLE_REMAIN_CHANCE") + " " + std::to_string(chance);
}

template <typename Kind>
std::string CupState<Kind>::GetRemainTime(int32_t closeTime) {
    const int32_t days = Util::GetCurTimeGapDays(closeTime);
    const int32_t hours = Util::GetCurTimeGapHours(closeTime);
    const int32_t minutes = Util::GetCurTimeGapMinutes(closeTime);
    // The largest unit that reaches 1 is shown alone, so the order of these tests matters. When
    // none does, the seconds label appears without a number.
    if (days >= 1)
        return LocalizeWithNumber("LABEL_REMAIN_DAY", days);
    if (hours >= 1)
        return LocalizeWithNumber("LABEL_REMAIN_HOUR", hours);
    if (minutes >= 1)
        return LocalizeWithNumber("LABEL_REMAIN_MIN", minutes);
    return Localization::Localize("LABEL_REMAIN_SEC");
}

template <typename Kind>
bool CupState<Kind>::IsCarGradeLimitPassed(int32_t carGradeLimit) {
    const DataStore* store = DataManager::GetStore();
    if (store == nullptr)
        return false;
    for (const auto& [carNo, car] : store->playerCarDictionary) {
        const std::string number = std::to_string(carNo);
        // The digit test drops the minus sign of a negative number. Car 30215 matches a limit of
        // 3, while car 40215 does not, although its grade is higher.
        if (number[0] >= '0' && number[0] <= '9' && number[0] - '0' == carGradeLimit)
            return true;
    }
    return false;
}

template <typename Kind>
std::string CupState<Kind>::GetCarGradeString(int32_t carGrade) {
    const std::string label = Localization::Localize("LABEL_LIMIT_GRADE");
    // Grade 1 stands alone, and a higher one is written as a range: 3 gives 1~3 followed by the
    // label.
    return carGrade == 1 ? std::to_string(carGrade) + label : "1~" + std::to_string(carGrade) + label;
}

template <typename Kind>
std::string CupState<Kind>::GetClassString(int32_t classNo) {
    const ClassLook* look = LookOf(classNo);
    return look != nullptr ? Localization::Localize(look->text) : std::string();
}

template <typename Kind>
std::string CupState<Kind>::GetClassLocalizeKey(int32_t classNo) {
    const ClassLook* look = LookOf(classNo);
    return look != nullptr ? look->key : std::string();
}

template <typename Kind>
std::string CupState<Kind>::GetClassShieldName(int32_t classNo) {
    const ClassLook* look = LookOf(classNo);
    return look != nullptr ? look->shield : std::string();
}

template <typename Kind>
Orvex::ColorLayout CupState<Kind>::GetClassColor(int32_t classNo) {
    const ClassLook* look = LookOf(classNo);
    if (look == nullptr)
        return {0.0f, 0.0f, 0.0f, 0.0f};
    // The cast comes before the division, since whole-number division would turn every part below
    // 255 into 0. Class 2 becomes about 0.22, 0.61 and 1.
    return {static_cast<float>(look->rgb[0]) / 255.0f, static_cast<float>(look->rgb[1]) / 255.0f,
            static_cast<float>(look->rgb[2]) / 255.0f, 1.0f};
}

template <typename Kind>
std::string CupState<Kind>::GetEnabledCupClassString(int32_t playerLv) const {
    std::string text;
    if (m_CupClassInfo == nullptr)
        return text;
    for (const auto& [classNo, cupClass] : ClassesOf(*m_CupClassInfo)) {
        if (cupClass == nullptr)
            continue;
        for (const auto& [cupNo, cup] : CupsOf(*cupClass)) {
            // A later match overwrites an earlier one instead of ending the walk. With limits 1,
            // 10 and 20 for classes 1 to 3 in that order, a level 12 player gets class 2's text.
            if (cup != nullptr && cup->GetPropTable(prop::level_limit) <= playerLv)
                text = GetClassString(classNo);
        }
    }
    return text;
}

template <typename Kind>
int32_t CupState<Kind>::GetCarGradeLimit() const {
    const SelectedCup cup = SelectedClassCup();
    // Testing cups rather than found gives a class without cups the same limit of 1 as a missing
    // class.
    return cup.cups > 0 ? cup.cup.carGradeLimit : 1;
}

template <typename Kind>
int32_t CupState<Kind>::GetClassCost() const {
    const SelectedCup cup = SelectedClassCup();
    return cup.cup.cupCost;
}

// The header declares both instantiations extern, so users of the template link against these two.
// A further kind would need its own line here and in the header, and overloads of ClassesOf and
// CupsOf for its tables.
template struct CupState<OrdinaryCups>;
template struct CupState<ExpertCups>;

} // namespace Game
