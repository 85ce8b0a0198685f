#include "Assets/race_ui/results/ClanMissionResultHandler.h"

#include "Assets/net/Common/Util.h"
#include "Assets/race_ui/results/ResultWidgets.h"

namespace Game {

using namespace ResultWidgets;

void ClanMissionResultHandler::SetResult(bool success, int32_t coin, int32_t conditionRaceTime,
                                         int32_t resultRaceTime) {
    SetLabel(m_lbConditionRaceTime, Common::Util::RaceTimeToString(conditionRaceTime));
    SetLabel(m_lbCurrentRaceTime, Common::Util::RaceTimeToString(resultRaceTime));
    mIsSuccess = success;
    ShowWidget(m_spRetryButton, !success);
    ShowWidget(m_lbDiffRaceTime, false);
    ShowHeader(success, m_goHeaderSuccess, m_goHeaderFail);
    m_coinValue = coin;
    m_clickEnable = true;
}

} // namespace Game
