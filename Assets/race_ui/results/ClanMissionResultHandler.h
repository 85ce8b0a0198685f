// Assets/race_ui/results/ClanMissionResultHandler.h
#pragma once
// The clan mission race's result: the mission's time condition and the player's time, completed or
// failed with Retry after a failure, and the coins won counted up. OK and Retry take every tap.
#include "Assets/race_ui/results/ClanResultFrame.h"
#include "Assets/ui/UILabel.h"
#include "Assets/ui/UISprite.h"
#include "OrvexEngine/Api/GameObject.h"

#include <cstdint>

namespace Game {

struct ClanMissionResultHandler : ClanResultFrame<ClanMissionResultHandler> {
    static constexpr bool kGatedTaps = false;

    UILabel* m_lbGainCoinValue;
    UILabel* m_lbConditionRaceTime;
    UILabel* m_lbCurrentRaceTime;
    UILabel* m_lbDiffRaceTime;
    UISprite* m_spRetryButton;
    UISprite* m_spRetryButtonPressed;
    UISprite* m_spOkButtonPressed;
    OrvexEngine::GameObject m_goHeaderSuccess;
    OrvexEngine::GameObject m_goHeaderFail;
    bool m_clickEnable;
    int32_t m_coinValue;
    bool mIsSuccess;
    int32_t m_coinAniValue;
    OnBackKeyEvent* m_onBackKey;

    bool get_clickEnable() const { return m_clickEnable; }
    void set_clickEnable(bool value) { m_clickEnable = value; }
    // Both times in milliseconds.
    void SetResult(bool success, int32_t coin, int32_t conditionRaceTime, int32_t resultRaceTime);
    bool& Gate() { return m_clickEnable; }
};

} // namespace Game
