// Assets/race_ui/results/ClanAttackResultHandler.h
#pragma once
// The clan match attack race's result: the race time, won or lost, the attack chances left after a
// loss with Retry while one remains, and the coins won counted up.
#include "Assets/race_ui/results/ClanResultFrame.h"
#include "Assets/ui/UILabel.h"
#include "Assets/ui/UISprite.h"
#include "OrvexEngine/Api/GameObject.h"

#include <cstdint>

namespace Game {

struct ClanAttackResultHandler : ClanResultFrame<ClanAttackResultHandler> {
    static constexpr bool kGatedTaps = true;

    UILabel* m_lbGainCoinValue;
    UILabel* m_lbRaceTime;
    UILabel* m_lbChanceCount;
    UISprite* m_spRetryButton;
    UISprite* m_spRetryButtonPressed;
    UISprite* m_spOkButtonPressed;
    OrvexEngine::GameObject m_goHeaderSuccess;
    OrvexEngine::GameObject m_goHeaderFail;
    bool clickEnable;
    int32_t m_coinValue;
    bool mIsSuccess;
    int32_t m_coinAniValue;
    OnBackKeyEvent* m_onBackKey;

    // result 1 is a win; the race time in milliseconds.
    void SetResult(int32_t result, float raceTime, int32_t gainCoinValue, int32_t remainChance);
    bool& Gate() { return clickEnable; }
};

} // namespace Game
