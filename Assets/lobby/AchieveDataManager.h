// Assets/lobby/AchieveDataManager.h
#pragma once
// The player's achievement table on the client: fetched from the lobby, patched entry by entry by
// claims, whose rewards it applies to the player's balances itself. The achievement screen asks it
// for one category's entries and the claimable counts; answers reach the screen only through its
// three events. A plain singleton, made on first access, that the store keeps as its achievement
// manager, so it answers the store's door too.
#include "Assets/data/DataDoors.h"
#include "Assets/kit/Delegate.h"
#include "Assets/kit/ManagedRef.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace brask::protocol {
class gc_ls_player_achieve_ans;
class gc_ls_player_achieve_confirm_ans;
class player_achieve_info;
class player_achieve_table_info;
} // namespace brask::protocol

namespace Game {

struct ErrorResult;
struct PlayerDataManager;

struct AchieveListResultSuccess : Delegate<void()> {};
struct AchieveGetResultSuccess : Delegate<void(int32_t achieveNo, int32_t itemType, int32_t itemCount, int32_t threshold)> {};

// Derived from an entry's keys, never stored.
enum class AchieveEntryState { kInProgress, kClaimable, kClaimed };

using AchieveInfoList = std::vector<std::shared_ptr<brask::protocol::player_achieve_info>>;

class AchieveDataManager : public IAchieveDataManager {
public:
    // Categories as the screen numbers them, in the table's order.
    enum Category : int32_t { kCommon = 1, kGame = 2, kGarage = 3, kShop = 4, kClan = 5 };
    // The entry's keys.
    static constexpr int16_t kAchieveNo = 504;
    static constexpr int16_t kCostNo = 512;
    static constexpr int16_t kCostCount = 513;
    static constexpr int16_t kThreshold = 560;
    static constexpr int16_t kAchieveCount = 561;
    static constexpr int16_t kAchieveCompleted = 563;
    static constexpr int16_t kIndex = 564;
    // A reward of this cost_no is coins; any other is stars.
    static constexpr int32_t kCoin = 315;

    static inline PlayerDataManager* playerMgrInstance = nullptr;

    AchieveDataManager();
    static AchieveDataManager* get_instance();
    // Drops the instance and its door, while the runtime its handlers live in is up; the next
    // access makes a new one.
    static void ReleaseInstance();

    // Empty until the first table answer, so counting, listing and claiming before it work on none.
    const std::shared_ptr<brask::protocol::player_achieve_table_info>& get_playerAchieveTableInfo() const {
        return mPlayerAchieveTableInfo;
    }

    void add_achieveListResultSuccess(AchieveListResultSuccess* value);
    void remove_achieveListResultSuccess(AchieveListResultSuccess* value);
    void add_achieveGetResultSuccess(AchieveGetResultSuccess* value);
    void remove_achieveGetResultSuccess(AchieveGetResultSuccess* value);
    void add_errorResult(ErrorResult* value);
    void remove_errorResult(ErrorResult* value);

    void RequestAchieveTable();
    void ResultAchieveTable(const brask::protocol::gc_ls_player_achieve_ans& ans);
    void RequestGetAchieve(int32_t categoryType, int32_t achieveNo, int32_t threshold);
    void ResultAchieveConfirm(const brask::protocol::gc_ls_player_achieve_confirm_ans& ans);
    void UpdatePlayerAchieveInfo(const brask::protocol::player_achieve_info& info);

    // A new list sharing the table's entries; empty for a number outside 1 to 5.
    AchieveInfoList GetTable(int32_t type) const;
    void CountUnReadAchievement(int32_t& common, int32_t& game, int32_t& garage, int32_t& shop, int32_t& clan) const;
    bool IsUnReadAchieveExist() const;
    static std::string GetStrAchieveIndex(int32_t index);
    static AchieveEntryState GetEntryState(const brask::protocol::player_achieve_info& info);

private:
    PlayerDataManager* PlayerManager();

    std::shared_ptr<brask::protocol::player_achieve_table_info> mPlayerAchieveTableInfo;
    int32_t mCategoryType = 0;
    // Native memory: the handler lists are held through GC handles.
    ManagedRef<AchieveListResultSuccess*> achieveListResultSuccess;
    ManagedRef<AchieveGetResultSuccess*> achieveGetResultSuccess;
    ManagedRef<ErrorResult*> errorResult;
};

} // namespace Game
