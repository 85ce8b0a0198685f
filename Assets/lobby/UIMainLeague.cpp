#include "Assets/lobby/UIMain.h"

namespace Game {

void UIMain::OnLeagueRaceRankSummary(int32_t) {}

void UIMain::ShowErrorResult(int32_t, int32_t) {}

void UIMain::DisplayLeaueTooltip() {}

void UIMain::DisplayLeaueTooltipDefault() {}

void UIMain::DisplayLeaueTooltipDefault2() {}

void UIMain::CarTween() {}

Orvex::ManagedCoroutine UIMain::StartShowRankNumber(float) {
    co_return;
}

void UIMain::OnCarTweenPosFinished(float) {}

void UIMain::RankTween() {}

} // namespace Game
