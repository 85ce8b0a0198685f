// Assets/lobby/AchieveDataManager.cpp
#include "Assets/lobby/AchieveDataManager.h"

#include "Assets/data/DataManager.h"
#include "Assets/data/MissionDataManager.h"
#include "Assets/data/PlayerDataManager.h"
#include "Assets/data/RequestClosure.h"
#include "Assets/protocol/account/gc_ls_player_achieve_ans.h"
#include "Assets/protocol/account/gc_ls_player_achieve_confirm_ans.h"
#include "Assets/protocol/account/gc_ls_player_achieve_confirm_req.h"
#include "Assets/protocol/account/gc_ls_player_achieve_req.h"
#include "Assets/protocol/account/player_achieve_info.h"
#include "Assets/protocol/account/player_achieve_table_info.h"
#include "Assets/protocol/account/player_answer_info.h"
#include "Runtime/Core/Utilities/ModuleInterfaceRegistry.h"

#include <array>

namespace Game {
namespace {

using namespace brask::protocol;

// Turns the lobby's two achievement answers into a table in memory and events for the screen. A
// table answer replaces the whole table. A claim answer first pays its reward into the player
// store, then swaps the one changed entry in the category remembered from the request, and raises
// its event last. A failed answer of either kind raises only the error event and leaves table and
// balances alone. States and counts are worked out from the entries at each call, so they follow
// the table without any refresh.
AchieveDataManager* g_Instance = nullptr;

// The table's array of a category and its setter; a number outside 1 to 4 is the clan's.
struct CategoryArray {
    const AchieveInfoList& (player_achieve_table_info::*get)() const;
    void (player_achieve_table_info::*set)(AchieveInfoList);
};

// The rows must stay in the order of the Category numbers. Type 3 gives row 2, the garage array; 5
// and 0 both give row 4.
const CategoryArray& CategoryArrayOf(int32_t type) {
    using T = player_achieve_table_info;
    static const CategoryArray kArrays[] = {
        {&T::GetCommonTable, &T::SetCommonTable}, {&T::GetGameTable, &T::SetGameTable},
        {&T::GetGarageTable, &T::SetGarageTable}, {&T::GetShopTable, &T::SetShopTable},
        {&T::GetClanTable, &T::SetClanTable},
    };
    const bool named = type >= AchieveDataManager::kCommon && type < AchieveDataManager::kClan;
    return kArrays[named ? type - AchieveDataManager::kCommon : 4];
}

// The event sits behind a GC handle, so its list is taken out, changed and stored back. Without
// the final Reset the handle would still hold the list from before the addition.
template <typename D>
void AddTo(ManagedRef<D*>& event, D* value) {
    D* handlers = event.Get();
    AddHandler(handlers, value);
    event.Reset(handlers);
}

template <typename D>
void RemoveFrom(ManagedRef<D*>& event, const D* value) {
    D* handlers = event.Get();
    RemoveHandler(handlers, value);
    event.Reset(handlers);
}

} // namespace

// Starts with an empty table object rather than null, because the table methods dereference the
// pointer without a check. A missing store is accepted here.
AchieveDataManager::AchieveDataManager() : mPlayerAchieveTableInfo(player_achieve_table_info::New()) {
    if (playerMgrInstance == nullptr) {
        DataManager* store = DataManager::get_instance();
        playerMgrInstance = store != nullptr ? store->GetPlayerManager() : nullptr;
    }
}

AchieveDataManager* AchieveDataManager::get_instance() {
    if (g_Instance == nullptr)
        g_Instance = new AchieveDataManager();
    return g_Instance;
}

void AchieveDataManager::ReleaseInstance() {
    // The registered interface is cleared only while it is this instance, so another
    // implementation installed there stays. This goes before the delete, so that the registry does
    // not keep a pointer to freed memory.
    if (Orvex::FindModuleInterface<IAchieveDataManager>() == g_Instance)
        Orvex::InstallModuleInterface<IAchieveDataManager>(nullptr);
    delete g_Instance;
    g_Instance = nullptr;
    // This pointer is static and would outlive the instance. Once null, it is looked up afresh by
    // the next one.
    playerMgrInstance = nullptr;
}

// A first construction before the store woke found no player store; it is taken when first needed.
PlayerDataManager* AchieveDataManager::PlayerManager() {
    if (playerMgrInstance == nullptr)
        playerMgrInstance = PlayerDataManager::get_instance();
    return playerMgrInstance;
}

void AchieveDataManager::add_achieveListResultSuccess(AchieveListResultSuccess* value) {
    AddTo(achieveListResultSuccess, value);
}
void AchieveDataManager::remove_achieveListResultSuccess(AchieveListResultSuccess* value) {
    RemoveFrom(achieveListResultSuccess, value);
}
void AchieveDataManager::add_achieveGetResultSuccess(AchieveGetResultSuccess* value) {
    AddTo(achieveGetResultSuccess, value);
}
void AchieveDataManager::remove_achieveGetResultSuccess(AchieveGetResultSuccess* value) {
    RemoveFrom(achieveGetResultSuccess, value);
}
void AchieveDataManager::add_errorResult(ErrorResult* value) { AddTo(errorResult, value); }
void AchieveDataManager::remove_errorResult(ErrorResult* value) { RemoveFrom(errorResult, value); }

void AchieveDataManager::RequestAchieveTable() {
    // The callback holds a plain this, so the instance has to be alive when the answer arrives.
    RequestClosure<gc_ls_player_achieve_req, gc_ls_player_achieve_ans>::SendOnOwnHeaderEveryResult(
        {}, true, [this](const std::shared_ptr<gc_ls_player_achieve_ans>& ans) { ResultAchieveTable(*ans); });
}

void AchieveDataManager::ResultAchieveTable(const gc_ls_player_achieve_ans& ans) {
    if (ans.GetResult() != kResultSuccess) {
        InvokeIfSet(errorResult.Get(), static_cast<int32_t>(ans.GetResult()));
        return;
    }
    // The table is copied out of the answer and put in place before the event, so a handler that
    // calls GetTable already reads the new entries.
    mPlayerAchieveTableInfo = std::make_shared<player_achieve_table_info>(*ans.GetAchieveTable());
    InvokeIfSet(achieveListResultSuccess.Get());
}

void AchieveDataManager::RequestGetAchieve(int32_t categoryType, int32_t achieveNo, int32_t threshold) {
    // The answer's handling takes the category from here, not from the answer. One claim may be
    // under way at a time: a second with another category would send the first one's update to the
    // wrong array.
    mCategoryType = categoryType;
    RequestClosure<gc_ls_player_achieve_confirm_req, gc_ls_player_achieve_confirm_ans>::SendOnOwnHeaderEveryResult(
        {{kAchieveNo, achieveNo}, {kThreshold, threshold}}, true,
        [this](const std::shared_ptr<gc_ls_player_achieve_confirm_ans>& ans) { ResultAchieveConfirm(*ans); });
}

// Balances and table are both up to date before the success event, since the screen's handler
// shows the new balances at once. With no player store the payment is skipped, but the entry is
// still updated and the event still raised.
void AchieveDataManager::ResultAchieveConfirm(const gc_ls_player_achieve_confirm_ans& ans) {
    if (ans.GetResult() != kResultSuccess) {
        InvokeIfSet(errorResult.Get(), static_cast<int32_t>(ans.GetResult()));
        return;
    }
    const player_answer_info& header = *ans.GetAnswerInfo();
    const int32_t achieveNo = header.GetPropTable(kAchieveNo);
    const int32_t costNo = header.GetPropTable(kCostNo);
    const int32_t costCount = header.GetPropTable(kCostCount);
    const int32_t threshold = header.GetPropTable(kThreshold);
    if (PlayerDataManager* player = PlayerManager()) {
        if (costNo == kCoin)
            player->AddPlayerCoin(costCount);
        else
            player->AddPlayerStar(costCount);
    }
    UpdatePlayerAchieveInfo(*ans.GetAchieveInfo());
    InvokeIfSet(achieveGetResultSuccess.Get(), achieveNo, costNo, costCount, threshold);
}

// Works on a copy of the category's list and sets it back only after a match. The first entry with
// the same number is replaced; with no match the table stays unchanged.
void AchieveDataManager::UpdatePlayerAchieveInfo(const player_achieve_info& info) {
    const CategoryArray& array = CategoryArrayOf(mCategoryType);
    AchieveInfoList entries = ((*mPlayerAchieveTableInfo).*array.get)();
    const int32_t achieveNo = info.GetPropTable(kAchieveNo);
    for (std::shared_ptr<player_achieve_info>& entry : entries) {
        if (entry->GetPropTable(kAchieveNo) == achieveNo) {
            // A clone gives the table its own entry, apart from the answer's. Lists handed out
            // earlier by GetTable keep the old entry.
            entry = std::static_pointer_cast<player_achieve_info>(info.Clone());
            ((*mPlayerAchieveTableInfo).*array.set)(std::move(entries));
            return;
        }
    }
}

// The range is tested here because CategoryArrayOf would turn a number such as 0 or 9 into the
// clan's list.
AchieveInfoList AchieveDataManager::GetTable(int32_t type) const {
    if (type < kCommon || type > kClan)
        return {};
    return ((*mPlayerAchieveTableInfo).*CategoryArrayOf(type).get)();
}

// Progress is tested first: 7 of 10 is in progress whatever the completed key says. At 10 of 10 a
// completed value of 0 means claimable, any other means claimed.
AchieveEntryState AchieveDataManager::GetEntryState(const player_achieve_info& info) {
    if (info.GetPropTable(kAchieveCount) < info.GetPropTable(kThreshold))
        return AchieveEntryState::kInProgress;
    return info.GetPropTable(kAchieveCompleted) == 0 ? AchieveEntryState::kClaimable : AchieveEntryState::kClaimed;
}

void AchieveDataManager::CountUnReadAchievement(int32_t& common, int32_t& game, int32_t& garage, int32_t& shop,
                                                int32_t& clan) const {
    // The order must match the Category numbers, as type 4 writes to element 3, the shop's count.
    // What the caller had in the five numbers is overwritten.
    const std::array<int32_t*, 5> counts = {&common, &game, &garage, &shop, &clan};
    for (int32_t type = kCommon; type <= kClan; ++type) {
        int32_t& count = *counts[static_cast<size_t>(type - kCommon)];
        count = 0;
        for (const std::shared_ptr<player_achieve_info>& entry : GetTable(type))
            count += GetEntryState(*entry) == AchieveEntryState::kClaimable;
    }
}

bool AchieveDataManager::IsUnReadAchieveExist() const {
    int32_t common = 0, game = 0, garage = 0, shop = 0, clan = 0;
    CountUnReadAchievement(common, game, garage, shop, clan);
    return common + game + garage + shop + clan != 0;
}

// For example 4 gives "IV", while 0 and 11 give an empty string.
std::string AchieveDataManager::GetStrAchieveIndex(int32_t index) {
    static const char* const kNumerals[] = {"I", "II", "III", "IV", "V", "VI", "VII", "VIII", "IX", "X"};
    return index >= 1 && index <= 10 ? kNumerals[index - 1] : "";
}

} // namespace Game
