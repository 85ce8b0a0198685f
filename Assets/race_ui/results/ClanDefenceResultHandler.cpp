/*
 * Fills the clan defence result page and registers its class, leaving sound, coin count-up and
 * buttons to ClanResultFrame.
 */
#include "Assets/race_ui/results/ClanDefenceResultScreen.h"

#include "Assets/kit/ScriptRegistration.h"
#include "Assets/net/Common/Util.h"
#include "Assets/race_ui/results/ResultWidgets.h"

namespace Game {

using namespace ResultWidgets;

void ClanDefenceResultHandler::SetResult(int32_t result, float raceTime, int32_t gainCoinValue) {
    SetLabel(m_lbRaceTime, Common::Util::RaceTimeToString(static_cast<int32_t>(raceTime)));
    mIsSuccess = result == 1;
    // Unlike the attack page, no count of chances limits Retry after a loss.
    ShowWidget(m_spRetryButton, !mIsSuccess);
    ShowHeader(mIsSuccess, m_goHeaderSuccess, m_goHeaderFail);
    // Only stored here; the frame's StartCoinAnimation counts up to it later.
    m_coinValue = gainCoinValue;
    clickEnable = true;
}

ORVEX_SCRIPT_CLASS(ClanDefenceResultHandler) {
    auto definition =
        DefineScriptClass<Self, Orvex::ScriptBehaviourLayout>(image, nameSpace, "ClanDefenceResultHandler");
    definition ORVEX_SERIALIZED_FIELD(m_lbGainCoinValue)
        ORVEX_SERIALIZED_FIELD(m_lbRaceTime)
        ORVEX_FIELD(clickEnable);
    DefineClanFrame<Self>(definition);
}

} // namespace Game
