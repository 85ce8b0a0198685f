// Assets/data/ExpertCupManager.h
#pragma once
// The expert cups' manager: one component from the start-up scene on, kept across loads; a later
// copy removes itself and nothing makes one on access. The ordinary cups' manager hands it its
// part of the two answers that carry both kinds.
#include "Assets/data/CupState.h"
#include "Assets/kit/NativeHandle.h"
#include "Assets/kit/PersistentSingleton.h"

namespace brask::protocol {
class gc_ls_game_expert_cup_v2_ans;
class gc_ls_player_expert_cup_rank_summary_ans;
} // namespace brask::protocol

namespace Game {

using ExpertCupState = CupState<ExpertCups>;

struct ExpertCupManager : PersistentSingleton<ExpertCupManager> {
    // Set by the cup screen: true while its expert tab shows.
    bool isExpertCup;
    NativeHandle<ExpertCupState> m_State;

    // Null before one has woken; never makes one.
    static ExpertCupManager* get_instance() { return GetInstance(); }
    ExpertCupState& State() { return m_State.Get(); }

    void Awake() { ClaimInstance(); }
    void OnDestroy() {
        if (ReleaseInstance())
            m_State.Release();
    }
    void Finalize() { m_State.Release(); }

    void UpdateExpertCupClassInfo(const brask::protocol::gc_ls_game_expert_cup_v2_ans& ans);
    void UpdateExpertRankSummary(const brask::protocol::gc_ls_player_expert_cup_rank_summary_ans& ans);
};

} // namespace Game
