#include "Assets/race_ui/results/ClanRecordResultHandler.h"

#include "Assets/race_ui/results/ResultWidgets.h"

namespace Game {

using namespace ResultWidgets;

void ClanRecordResultHandler::SetResult(int32_t gainCoinValue, float currentRaceTime, float lastRaceTime) {
    mIsSuccess = ResultFlow::CompareRecord(currentRaceTime, lastRaceTime, m_lbLastRaceTime, m_lbCurrentRaceTime,
                                           m_lbDiffRaceTime, m_spRetryButton);
    ShowHeader(mIsSuccess, m_goHeaderSuccess, m_goHeaderFail);
    m_coinValue = gainCoinValue;
    clickEnable = true;
}

} // namespace Game
