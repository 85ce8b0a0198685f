/*
 * Gives the main screen's timeline methods empty bodies; the coroutine ends on its first step
 * without waiting.
 */
#include "Assets/lobby/UIMain.h"

namespace Game {

Orvex::ManagedCoroutine UIMain::LoadTimeline() {
    co_return;
}

void UIMain::OnHandleOpen() {}

void UIMain::OnHandleClose() {}

void UIMain::TweenTimeline(bool) {}

void UIMain::OnTimlineOpenFinish() {}

void UIMain::OnTimlineCloseFinish() {}

void UIMain::OnNewTimeLineMessage() {}

} // namespace Game
