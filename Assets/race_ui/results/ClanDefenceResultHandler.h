// Assets/race_ui/results/ClanDefenceResultHandler.h
#pragma once
// The clan match defence race's result: the race time, won or lost with Retry after a loss, and the
// coins won counted up.
#include "Assets/race_ui/results/ClanResultFrame.h"
#include "Assets/ui/UILabel.h"
#include "Assets/ui/UISprite.h"
#include "OrvexEngine/Api/GameObject.h"

#include <cstdint>

namespace Game {

struct ClanDefenceResultHandler : ClanResultFrame<ClanDefenceResultHandler> {
    static constexpr bool kGatedTaps = true;

    UILabel* m_lbGainCoinValue;
    UILabel* m_lbRaceTime;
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
    void SetResult(int32_t result, float raceTime, int32_t gainCoinValue);
    bool& Gate() { return clickEnable; }
};

} // namespace Game
