/*
 * Fills the clan attack result page from a finished race and registers its class; the sound, coin
 * count-up and button handling come from ClanResultFrame, which reads the fields set here.
 */
#include "Assets/race_ui/results/ClanAttackResultScreen.h"

#include "Assets/data/LocalizedNumber.h"
#include "Assets/kit/ScriptRegistration.h"
#include "Assets/net/Common/Util.h"
#include "Assets/race_ui/results/ResultWidgets.h"
#include "Assets/ui/Localization.h"

namespace Game {

using namespace ResultWidgets;

void ClanAttackResultHandler::SetResult(int32_t result, float raceTime, int32_t gainCoinValue,
                                        int32_t remainChance) {
    SetLabel(m_lbRaceTime, Common::Util::RaceTimeToString(static_cast<int32_t>(raceTime)));
    mIsSuccess = result == 1;
    if (mIsSuccess) {
        ShowWidget(m_spRetryButton, false);
        ShowWidget(m_lbChanceCount, false);
    } else {
        // With remainChance 2 the label gives the number 2 and Retry shows; with 0 or less it says
        // no chance is left and Retry is hidden.
        const bool chanceLeft = remainChance >= 1;
        SetLabel(m_lbChanceCount, chanceLeft ? LocalizeWithNumber("RUI_CLAN_ATTACK_CHANCE_REMAINED", remainChance)
                                             : Localization::Localize("RUI_CLAN_ATTACK_NO_CHANCE"));
        ShowWidget(m_spRetryButton, chanceLeft);
        ShowWidget(m_lbChanceCount, true);
    }
    ShowHeader(mIsSuccess, m_goHeaderSuccess, m_goHeaderFail);
    m_coinValue = gainCoinValue;
    // The gate for OK, Retry and the back key opens last, after the page is filled.
    clickEnable = true;
}

ORVEX_SCRIPT_CLASS(ClanAttackResultHandler) {
    auto definition =
        DefineScriptClass<Self, Orvex::ScriptBehaviourLayout>(image, nameSpace, "ClanAttackResultHandler");
    definition ORVEX_SERIALIZED_FIELD(m_lbGainCoinValue)
        ORVEX_SERIALIZED_FIELD(m_lbRaceTime)
        ORVEX_SERIALIZED_FIELD(m_lbChanceCount)
        ORVEX_FIELD(clickEnable);
    // Adds the fields shared by the clan pages, so the list above leaves them out.
    DefineClanFrame<Self>(definition);
}

} // namespace Game
