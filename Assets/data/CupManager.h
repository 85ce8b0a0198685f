// Assets/data/CupManager.h
#pragma once
// The ordinary cups' manager: one component from the start-up scene on, kept across loads; a later
// copy removes itself and nothing makes one on access. Beside the requests both kinds share, it
// fetches the game-cup table and the rank summary, which carry the expert cups' part as well, and
// keeps the season's point levels.
#include "Assets/data/CupState.h"
#include "Assets/data/ReloadSequence.h"
#include "Assets/kit/NativeHandle.h"
#include "Assets/kit/PersistentSingleton.h"

namespace brask::protocol {
class game_cup_season_info;
} // namespace brask::protocol

namespace Game {

struct CupManagerState : CupState<OrdinaryCups> {
    std::shared_ptr<brask::protocol::game_cup_season_info> m_CupSeasonInfo;
    int32_t m_myPointLv = 0;
    int32_t m_myPoint = 0;
    // The cup coupons gained, as the main event polling reports them.
    int32_t t1CouponAcquireCnt = 0;

    // Both answers hand the expert manager its part.
    void RequestGameCup(ResultCallback OnComplete);
    void RequestCupRankSummary(ResultCallback OnComplete);

    int32_t MyOldPoint() const;
    int32_t MyOldPointLv() const;
    // Gold for every class while the expert tab shows.
    static Orvex::ColorLayout GetClassBgColor(int32_t classNo);
    // The season's point level entry: its points and its reward; 0 without it.
    int32_t GetMyPoint(int32_t lv) const;
    int32_t GetPointRewardType(int32_t lv) const;
    // The season points of the rank in the selected class; 0 without them.
    int32_t GetCurrentClassRankPoint(int32_t rank) const;
    bool IsPointChanged() const;

private:
    // A season whose point tables the game-cup answer carried.
    bool HasSeason() const;
    // The first point level whose points are above the player's; unchanged when none is.
    void UpdatePointLevel();
};

struct CupManager : PersistentSingleton<CupManager> {
    NativeHandle<CupManagerState> m_State;

    // Null before one has woken; never makes one.
    static CupManager* get_instance() { return GetInstance(); }
    CupManagerState& State() { return m_State.Get(); }

    void Awake() { ClaimInstance(); }
    void OnDestroy() {
        if (ReleaseInstance())
            m_State.Release();
    }
    void Finalize() { m_State.Release(); }

    // The game cup, then the rank summary; the first failure ends it with its code.
    Orvex::ManagedCoroutine ReloadCupData(ReloadComplete* OnComplete);
};

} // namespace Game
