// Assets/race_ui/results/ClanRecordResultHandler.h
#pragma once
// The clan match record race's result: this race's time against the previous record and their
// difference, Retry when it was no faster, and the coins won counted up.
#include "Assets/race_ui/results/ClanResultFrame.h"
#include "Assets/ui/UILabel.h"
#include "Assets/ui/UISprite.h"
#include "OrvexEngine/Api/GameObject.h"

#include <cstdint>

namespace Game {

struct ClanRecordResultHandler : ClanResultFrame<ClanRecordResultHandler> {
    static constexpr bool kGatedTaps = true;

    UILabel* m_lbGainCoinValue;
    UILabel* m_lbLastRaceTime;
    UILabel* m_lbCurrentRaceTime;
    UILabel* m_lbDiffRaceTime;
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

    // Both times in milliseconds, the previous record 0 when there is none.
    void SetResult(int32_t gainCoinValue, float currentRaceTime, float lastRaceTime);
    bool& Gate() { return clickEnable; }
};

} // namespace Game
