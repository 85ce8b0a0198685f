/*
 * Fills the clan mission result page with the required and the driven time and registers its
 * class; ClanResultFrame then plays the sound, counts the coins and handles the buttons.
 */
#include "Assets/race_ui/results/ClanMissionResultScreen.h"

#include "Assets/kit/ScriptRegistration.h"
#include "Assets/net/Common/Util.h"
#include "Assets/race_ui/results/ResultWidgets.h"

namespace Game {

using namespace ResultWidgets;

void ClanMissionResultHandler::SetResult(bool success, int32_t coin, int32_t conditionRaceTime,
                                         int32_t resultRaceTime) {
    SetLabel(m_lbConditionRaceTime, Common::Util::RaceTimeToString(conditionRaceTime));
    SetLabel(m_lbCurrentRaceTime, Common::Util::RaceTimeToString(resultRaceTime));
    mIsSuccess = success;
    // Success comes from the caller; the two times are shown but not compared here.
    ShowWidget(m_spRetryButton, !success);
    ShowWidget(m_lbDiffRaceTime, false);
    ShowHeader(success, m_goHeaderSuccess, m_goHeaderFail);
    m_coinValue = coin;
    // With kGatedTaps false, OK and Retry start their press without this gate; in the frame it
    // matters to the back key.
    m_clickEnable = true;
}

ORVEX_SCRIPT_CLASS(ClanMissionResultHandler) {
    auto definition =
        DefineScriptClass<Self, Orvex::ScriptBehaviourLayout>(image, nameSpace, "ClanMissionResultHandler");
    definition ORVEX_SERIALIZED_FIELD(m_lbGainCoinValue)
        ORVEX_SERIALIZED_FIELD(m_lbConditionRaceTime)
        ORVEX_SERIALIZED_FIELD(m_lbCurrentRaceTime)
        ORVEX_SERIALIZED_FIELD(m_lbDiffRaceTime)
        ORVEX_FIELD(m_clickEnable);
    DefineClanFrame<Self>(definition);
}

} // namespace Game
