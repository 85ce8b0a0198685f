/*
 * Fills the clan record result page by comparing two race times and registers its class;
 * ClanResultFrame uses the outcome for the sound and the stored coins for the count-up.
 */
#include "Assets/race_ui/results/ClanRecordResultScreen.h"

#include "Assets/kit/ScriptRegistration.h"
#include "Assets/race_ui/results/ResultWidgets.h"

namespace Game {

using namespace ResultWidgets;

void ClanRecordResultHandler::SetResult(int32_t gainCoinValue, float currentRaceTime, float lastRaceTime) {
    // One call gets the labels and the Retry sprite and returns the outcome, which must be stored
    // before StartShakeAnimation picks its sound.
    mIsSuccess = ResultFlow::CompareRecord(currentRaceTime, lastRaceTime, m_lbLastRaceTime, m_lbCurrentRaceTime,
                                           m_lbDiffRaceTime, m_spRetryButton);
    ShowHeader(mIsSuccess, m_goHeaderSuccess, m_goHeaderFail);
    m_coinValue = gainCoinValue;
    clickEnable = true;
}

ORVEX_SCRIPT_CLASS(ClanRecordResultHandler) {
    auto definition =
        DefineScriptClass<Self, Orvex::ScriptBehaviourLayout>(image, nameSpace, "ClanRecordResultHandler");
    definition ORVEX_SERIALIZED_FIELD(m_lbGainCoinValue)
        ORVEX_SERIALIZED_FIELD(m_lbLastRaceTime)
        ORVEX_SERIALIZED_FIELD(m_lbCurrentRaceTime)
        ORVEX_SERIALIZED_FIELD(m_lbDiffRaceTime)
        ORVEX_FIELD(clickEnable);
    DefineClanFrame<Self>(definition);
}

} // namespace Game
